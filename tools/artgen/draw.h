#pragma once
// The cartoon style every generated picture shares: flat bright colours with a soft shade, thick
// dark outlines and rounded shapes. Shapes are paths in the caller's coordinates; the helpers
// fill and outline them. Also used for the particle textures.
#include <cairo.h>

#include <string>
#include <vector>

namespace artgen {

struct Colour {
  double r = 0, g = 0, b = 0, a = 1;
};

struct Pt {
  double x = 0, y = 0;
};

// The palette: a few strong colours a small child names at once.
namespace ink {
inline constexpr Colour outline{0.16, 0.13, 0.22};
inline constexpr Colour white{1.0, 1.0, 1.0};
inline constexpr Colour cream{1.0, 0.97, 0.88};
inline constexpr Colour red{0.93, 0.24, 0.24};
inline constexpr Colour orange{1.0, 0.56, 0.14};
inline constexpr Colour yellow{1.0, 0.82, 0.16};
inline constexpr Colour lime{0.62, 0.86, 0.2};
inline constexpr Colour green{0.26, 0.74, 0.36};
inline constexpr Colour teal{0.1, 0.7, 0.72};
inline constexpr Colour sky{0.45, 0.78, 1.0};
inline constexpr Colour blue{0.2, 0.5, 0.94};
inline constexpr Colour purple{0.6, 0.4, 0.88};
inline constexpr Colour pink{0.98, 0.48, 0.7};
inline constexpr Colour grey{0.62, 0.65, 0.7};
inline constexpr Colour darkGrey{0.3, 0.31, 0.36};
inline constexpr Colour tyre{0.2, 0.2, 0.24};
inline constexpr Colour glass{0.62, 0.88, 1.0};
inline constexpr Colour lamp{1.0, 0.95, 0.55};
}  // namespace ink

// Mixes a colour with white (amount > 0) or with black (amount < 0).
Colour tint(Colour c, double amount);
Colour withAlpha(Colour c, double a);
void setColour(cairo_t* cr, Colour c);

// Paths (they replace the current path).
void roundedPolygonPath(cairo_t* cr, const std::vector<Pt>& pts, double radius);
void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void circlePath(cairo_t* cr, double cx, double cy, double radius);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points);

// Fills the current path flat, adds a soft shade towards the side of lowY (the bottom when y is
// up) and a light gloss on the other side, then outlines it. The path is consumed.
void fillShaded(cairo_t* cr, Colour fill, double outlineWidth, bool yUp = false);
// Fills the current path flat and outlines it.
void fillOutlined(cairo_t* cr, Colour fill, double outlineWidth);
// Strokes a thick line with round ends in the outline colour, then the colour inside it.
void thickLine(cairo_t* cr, const std::vector<Pt>& pts, double width, Colour c,
               double outlineWidth);
// The soft shadow a vehicle stands on, filling a canvas of w by h.
void groundShadow(cairo_t* cr, double w, double h);

// The bold font of every text, without hinting so the pixels do not depend on the machine's
// font settings.
void setBoldFont(cairo_t* cr, double size);
// Frees the font caches cairo and fontconfig keep for the whole process (so leak checkers stay
// quiet). Call only when no cairo object is left.
void releaseFontCaches();
// Bold text centred on (cx, cy), deterministic (no hinting), with a dark outline.
void outlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                  Colour fill, double outlineWidth);

// Symbols drawn inside a circle of the given radius around (cx, cy), in a y-down canvas.
enum class Symbol {
  Play,
  SoundOn,
  SoundOff,
  Cog,
  Menu,
  Next,
  MoreApps,
  Yes,
  No,
  Close,
  Video,
  Lock
};
void drawSymbol(cairo_t* cr, Symbol s, double cx, double cy, double radius, Colour c,
                double outlineWidth);

// A round button: a coloured disc with a rim and the symbol in white.
void roundButton(cairo_t* cr, double cx, double cy, double radius, Colour c, Symbol s);

}  // namespace artgen
