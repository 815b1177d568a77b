// The web page's own picture: "turn your device", shown over the game while a phone is held
// upright (web/index.html), and gone as soon as it is turned.
#include <algorithm>

#include "tools/artgen/draw.h"
#include "tools/artgen/pictures.h"

namespace artgen {
namespace {

constexpr int kTurnWidth = 600, kTurnHeight = 600;

// A phone of w by h centred on (cx, cy), its screen lit.
void phone(cairo_t* cr, double cx, double cy, double w, double h) {
  roundRectPath(cr, cx - w / 2, cy - h / 2, w, h, std::min(w, h) * 0.14);
  fillShaded(cr, ink::darkGrey, 8);
  const double inset = std::min(w, h) * 0.1;
  roundRectPath(cr, cx - w / 2 + inset, cy - h / 2 + inset, w - 2 * inset, h - 2 * inset,
                inset * 0.6);
  fillShaded(cr, ink::sky, 4);
}

void turnDevice(cairo_t* cr) {
  phone(cr, 170, 250, 150, 260);  // upright, dimmed behind the arrow
  cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
  roundRectPath(cr, 95, 120, 150, 260, 21);
  cairo_fill(cr);
  phone(cr, 420, 300, 260, 150);  // turned
  // The arrow from the one to the other.
  thickLine(cr, {{215, 95}, {300, 70}, {380, 110}, {420, 170}}, 22, ink::orange, 6);
  roundedPolygonPath(cr, {{385, 170}, {455, 170}, {420, 225}}, 6);
  fillShaded(cr, ink::orange, 6);
  outlinedText(cr, "Turn me!", 300, 520, 84, ink::white, 8);
}

}  // namespace

void addWebPictures(std::vector<Picture>& out) {
  out.push_back({"Web_TurnDevice.png", kTurnWidth, kTurnHeight, turnDevice});
}

}  // namespace artgen
