#pragma once
// The full-screen backgrounds. Each is kBackgroundWidth by kBackgroundHeight and is drawn
// centred on the design area, so it covers the widest and the tallest screens the game fits.
// Draw a background in design points (y up, the design area 0 to 1300 by 0 to 768) through
// backgroundPixel(), so that it lines up with what the screen places over it; the design area's
// surroundings reach 270 points to each side and 207 above the top (4:3), and are visible on
// some screen shapes only, so nothing a child needs stands there.
#include <cairo.h>

#include "tools/artgen/draw.h"
#include "tools/artgen/pictures.h"

namespace artgen {

enum class Scene {
  Meadow,    // the title: sky, sun, hills and soap bubbles
  Garage,    // the category and vehicle selection: a bright showroom
  Roadside,  // the loading screen: the road from the wash house to the loading car
  Workshop,  // the activity board: a tiled wall and a floor
};

void drawBackground(cairo_t* cr, Scene scene);

// The design area's offset inside a background picture.
inline constexpr double kDesignLeft = (kBackgroundWidth - 1300) / 2.0;
inline constexpr double kDesignTop = (kBackgroundHeight - 768) / 2.0;

// The pixel of a background picture (y down) that shows design point (x, y) (y up).
constexpr Pt backgroundPixel(double x, double y) { return {kDesignLeft + x, kDesignTop + 768 - y}; }

}  // namespace artgen
