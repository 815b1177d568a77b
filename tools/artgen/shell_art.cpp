// The pictures every screen shares: the hint layer's hand, ring and arrow, the dark veil, and the
// titles of the stand-in screens.
#include <cmath>
#include <string>
#include <utility>

#include "tools/artgen/draw.h"
#include "tools/artgen/pictures.h"

namespace artgen {

namespace {

constexpr Colour kSkin{1.0, 0.82, 0.66};

// A pointing hand whose fingertip is the picture's top-left corner: the tapping hand is
// anchored there, so the fingertip sits on the point it shows.
void hand(cairo_t* cr) {
  const double ow = 6;
  cairo_save(cr);
  // Sleeve cuff.
  roundedPolygonPath(cr, {{78, 118}, {118, 86}, {140, 112}, {102, 146}}, 12);
  fillShaded(cr, ink::blue, ow);
  // Palm with the folded fingers.
  roundedPolygonPath(
      cr, {{40, 66}, {70, 50}, {108, 68}, {120, 100}, {98, 126}, {64, 122}, {42, 100}}, 22);
  fillShaded(cr, kSkin, ow);
  // Thumb.
  roundedPolygonPath(cr, {{36, 86}, {20, 74}, {24, 62}, {46, 70}}, 8);
  fillOutlined(cr, kSkin, ow);
  // The pointing finger, from the knuckle to the corner.
  thickLine(cr, {{64, 70}, {19, 19}}, 26, kSkin, ow);
  // Knuckle creases.
  setColour(cr, withAlpha(ink::outline, 0.6));
  cairo_set_line_width(cr, 3);
  for (double d : {0.0, 14.0}) {
    cairo_move_to(cr, 78 + d, 84 + d * 0.3);
    cairo_line_to(cr, 96 + d * 0.6, 78 + d * 0.8);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
}

void ring(cairo_t* cr) {
  const double c = 100;
  cairo_new_path(cr);
  cairo_arc(cr, c, c, 80, 0, 2 * M_PI);
  setColour(cr, ink::outline);
  cairo_set_line_width(cr, 30);
  cairo_stroke_preserve(cr);
  setColour(cr, ink::yellow);
  cairo_set_line_width(cr, 18);
  cairo_stroke_preserve(cr);
  setColour(cr, withAlpha(ink::white, 0.8));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

// An arrow pointing down at the place to touch.
void arrow(cairo_t* cr) {
  roundedPolygonPath(cr, {{30, 8}, {70, 8}, {70, 60}, {92, 60}, {50, 112}, {8, 60}, {30, 60}}, 8);
  fillShaded(cr, ink::red, 6);
}

// The soft round brush, white with its alpha falling off to the rim. One picture serves three
// screens: the colouring stamp at scales 0.3, 0.5 and 1 (36, 60 and 120 points across), and at
// scale 3 the 360-point working area of the long wash and repair tools. The colouring screen parks
// an unscaled copy just above the top edge of the tallest screen shape, at any size of the picture.
void brush(cairo_t* cr) {
  cairo_pattern_t* soft = cairo_pattern_create_radial(
      kBrushSize / 2.0, kBrushSize / 2.0, 0, kBrushSize / 2.0, kBrushSize / 2.0, kBrushSize / 2.0);
  cairo_pattern_add_color_stop_rgba(soft, 0.0, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(soft, 0.6, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(soft, 1.0, 1, 1, 1, 0);
  cairo_set_source(cr, soft);
  circlePath(cr, kBrushSize / 2.0, kBrushSize / 2.0, kBrushSize / 2.0);
  cairo_fill(cr);
  cairo_pattern_destroy(soft);
}

void veil(cairo_t* cr) {
  cairo_set_source_rgba(cr, 0, 0, 0, 0.63);
  cairo_paint(cr);
}

}  // namespace

void addShellPictures(std::vector<Picture>& out) {
  out.push_back({"Common_Indication_Hand.png", 144, 150, hand});
  out.push_back({"Common_Indication_Round.png", 200, 200, ring});
  out.push_back({"Common_ArrowIndication.png", 100, 120, arrow});
  out.push_back({"R_BlackTransparent.png", kBackgroundWidth, kBackgroundHeight, veil});
  out.push_back({"brush.png", kBrushSize, kBrushSize, brush});
}

Picture placeholderPicture(const brimwash::ChainStep& step) {
  return {brimwash::placeholderPictureName(step.screen), 760, 150,
          [title = std::string(step.title)](cairo_t* cr) {
            outlinedText(cr, title, 380, 75, 100, ink::white, 8);
          }};
}

}  // namespace artgen
