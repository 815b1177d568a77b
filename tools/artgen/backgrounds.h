#pragma once
// The full-screen backgrounds. Each is kBackgroundWidth by kBackgroundHeight and is drawn
// centred on the design area, so it covers the widest and the tallest screens the game fits.
#include <cairo.h>

namespace artgen {

enum class Scene {
  Meadow,    // the title: sky, sun, hills and soap bubbles
  Garage,    // the category and vehicle selection: a bright showroom
  Sunshine,  // the loading screen: warm stripes
  Workshop,  // the activity board: a tiled wall and a floor
};

void drawBackground(cairo_t* cr, Scene scene);

// The design area's offset inside a background picture.
inline constexpr double kDesignLeft = (1820 - 1300) / 2.0;
inline constexpr double kDesignTop = (1024 - 768) / 2.0;

}  // namespace artgen
