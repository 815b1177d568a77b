/*
 * Builds the shared drawing helpers on cairo in layers: path functions replace the context's
 * current path, fill functions paint that path and use it up, and symbols and buttons combine the
 * two. The cairo context is the state they share, so a path has to be built right before the fill
 * meant for it. Colours, line widths, caps and joins set here stay on the context afterwards,
 * except where a function saves and restores it.
 */
#include "tools/artgen/draw.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>

namespace artgen {

// The sign picks white or black and the size says how far to go: a channel of 0.2 becomes 0.4 at
// amount 0.25 and 0.13 at -0.35. Alpha is kept.
Colour tint(Colour c, double amount) {
  const double target = amount > 0 ? 1.0 : 0.0;
  const double t = std::fabs(amount);
  return {c.r + (target - c.r) * t, c.g + (target - c.g) * t, c.b + (target - c.b) * t, c.a};
}

Colour withAlpha(Colour c, double a) {
  c.a = a;
  return c;
}

void setColour(cairo_t* cr, Colour c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }

void roundedPolygonPath(cairo_t* cr, const std::vector<Pt>& pts, double radius) {
  cairo_new_path(cr);
  const size_t n = pts.size();
  // With fewer than three points the path stays empty, so a fill after it draws nothing.
  if (n < 3) return;
  // Each corner becomes a curve from a point on the edge before it to a point on the edge after
  // it, with the corner itself as the control point.
  auto along = [](Pt from, Pt to, double dist) {
    const double len = std::hypot(to.x - from.x, to.y - from.y);
    // Stopping at half the edge keeps the curves of neighbouring corners from overlapping: a
    // radius of 30 on an edge 40 long uses 20. Two equal points in a row would divide by zero, so
    // there the corner itself is used.
    const double t = len > 0 ? std::min(dist / len, 0.5) : 0.0;
    return Pt{from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t};
  };
  for (size_t i = 0; i < n; ++i) {
    const Pt prev = pts[(i + n - 1) % n], cur = pts[i], next = pts[(i + 1) % n];
    const Pt a = along(cur, prev, radius), b = along(cur, next, radius);
    if (i == 0)
      cairo_move_to(cr, a.x, a.y);
    else
      cairo_line_to(cr, a.x, a.y);
    // Cairo has only cubic curves, so the one control point is turned into two, each two thirds of
    // the way from an end to the corner.
    cairo_curve_to(cr, (a.x + 2 * cur.x) / 3, (a.y + 2 * cur.y) / 3, (b.x + 2 * cur.x) / 3,
                   (b.y + 2 * cur.y) / 3, b.x, b.y);
  }
  cairo_close_path(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
  roundedPolygonPath(cr, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, radius);
}

void circlePath(cairo_t* cr, double cx, double cy, double radius) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
  std::vector<Pt> pts;
  for (int i = 0; i < 2 * points; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    // Starts at the top of a y-down canvas and alternates outer and inner points: a five-pointed
    // star has ten, 36 degrees apart.
    const double a = -M_PI / 2 + i * M_PI / points;
    pts.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
  }
  roundedPolygonPath(cr, pts, inner * 0.15);
}

void fillShaded(cairo_t* cr, Colour fill, double outlineWidth, bool yUp) {
  double x0, y0, x1, y1;
  cairo_path_extents(cr, &x0, &y0, &x1, &y1);
  // The outline at the end follows this copy of the path.
  cairo_path_t* path = cairo_copy_path(cr);
  setColour(cr, fill);
  cairo_fill_preserve(cr);
  cairo_save(cr);
  // The clip keeps the shade inside the shape. It has to be gone again before the outline is
  // stroked, or the outer half of that line would be cut off.
  cairo_clip_preserve(cr);
  // A soft darker band along the bottom and a gloss along the top.
  const double top = yUp ? y1 : y0, bottom = yUp ? y0 : y1;
  // The gradient runs over the shape's own height, so the bands scale with it: on a shape from y 0
  // to 100 the gloss fades out at 30 and the shade begins at 62. With yUp the two ends swap.
  cairo_pattern_t* shade = cairo_pattern_create_linear(0, top, 0, bottom);
  cairo_pattern_add_color_stop_rgba(shade, 0.0, 1, 1, 1, 0.28);
  cairo_pattern_add_color_stop_rgba(shade, 0.3, 1, 1, 1, 0.0);
  cairo_pattern_add_color_stop_rgba(shade, 0.62, 0, 0, 0, 0.0);
  cairo_pattern_add_color_stop_rgba(shade, 1.0, 0, 0, 0, 0.2);
  cairo_set_source(cr, shade);
  cairo_paint(cr);
  cairo_pattern_destroy(shade);
  cairo_restore(cr);
  cairo_new_path(cr);
  cairo_append_path(cr, path);
  cairo_path_destroy(path);
  setColour(cr, ink::outline);
  cairo_set_line_width(cr, outlineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

void fillOutlined(cairo_t* cr, Colour fill, double outlineWidth) {
  setColour(cr, fill);
  // The outline comes after the fill because it is centred on the edge: half its width lies over
  // the fill and half outside the shape.
  cairo_fill_preserve(cr);
  setColour(cr, ink::outline);
  cairo_set_line_width(cr, outlineWidth);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke(cr);
}

static void polylinePath(cairo_t* cr, const std::vector<Pt>& pts) {
  cairo_new_path(cr);
  for (size_t i = 0; i < pts.size(); ++i) {
    if (i == 0)
      cairo_move_to(cr, pts[i].x, pts[i].y);
    else
      cairo_line_to(cr, pts[i].x, pts[i].y);
  }
}

void thickLine(cairo_t* cr, const std::vector<Pt>& pts, double width, Colour c,
               double outlineWidth) {
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  polylinePath(cr, pts);
  setColour(cr, ink::outline);
  // The wide stroke goes first and shows as a border round the second: width 10 with outline 3
  // gives 16 below and 10 on top. Stroking uses the path up, so it is built again in between.
  cairo_set_line_width(cr, width + 2 * outlineWidth);
  cairo_stroke(cr);
  polylinePath(cr, pts);
  setColour(cr, c);
  cairo_set_line_width(cr, width);
  cairo_stroke(cr);
  cairo_new_path(cr);
}

void groundShadow(cairo_t* cr, double w, double h) {
  cairo_save(cr);
  cairo_translate(cr, w / 2, h / 2);
  // A unit circle stretched to the canvas turns the round gradient into an ellipse that fades to
  // nothing at the edges. Both w and h must be above zero, since cairo rejects a scale of zero.
  cairo_scale(cr, w / 2, h / 2);
  cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0.45);
  cairo_pattern_add_color_stop_rgba(g, 0.7, 0, 0, 0, 0.3);
  cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
  cairo_set_source(cr, g);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
  cairo_restore(cr);
}

void setBoldFont(cairo_t* cr, double size) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  cairo_set_font_options(cr, options);
  cairo_font_options_destroy(options);
  cairo_set_font_size(cr, size);
}

void releaseFontCaches() {
  // Cairo's font caches hold fontconfig objects, so they are dropped before fontconfig itself is
  // shut down.
  cairo_debug_reset_static_data();
  FcFini();
}

void outlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size,
                  Colour fill, double outlineWidth) {
  cairo_save(cr);
  setBoldFont(cr, size);
  cairo_text_extents_t ext;
  cairo_text_extents(cr, text.c_str(), &ext);
  cairo_new_path(cr);
  // Centres the ink and not the advance width, by taking the bearings off the origin: ink 40 wide
  // with a bearing of 2, centred on 100, starts its origin at 78 and covers 80 to 120.
  cairo_move_to(cr, cx - ext.width / 2 - ext.x_bearing, cy - ext.height / 2 - ext.y_bearing);
  cairo_text_path(cr, text.c_str());
  setColour(cr, ink::outline);
  // The fill then covers the inner half of this stroke, so doubling it leaves outlineWidth visible
  // outside the letters.
  cairo_set_line_width(cr, outlineWidth * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  setColour(cr, fill);
  cairo_fill(cr);
  cairo_restore(cr);
}

// Symbols are drawn on a unit grid (-1..1 across the circle) and filled white with an outline.
namespace {

// Turns unit coordinates into canvas ones. Line widths and corner rounding passed to its methods
// are also in units of r, but ow is in canvas units and does not grow with the symbol.
struct SymbolPen {
  cairo_t* cr;
  double cx, cy, r, ow;
  Colour c;
  Pt at(double x, double y) const { return {cx + x * r, cy + y * r}; }
  void poly(std::vector<Pt> unitPts, double round) const {
    for (Pt& p : unitPts) p = at(p.x, p.y);
    roundedPolygonPath(cr, unitPts, round * r);
    fillOutlined(cr, c, ow);
  }
  void line(std::vector<Pt> unitPts, double width) const {
    for (Pt& p : unitPts) p = at(p.x, p.y);
    thickLine(cr, unitPts, width * r, c, ow);
  }
  void disc(double x, double y, double radius) const {
    circlePath(cr, cx + x * r, cy + y * r, radius * r);
    fillOutlined(cr, c, ow);
  }
};

// Ends just right of the centre, which leaves the right side free for the waves or the cross.
void speaker(const SymbolPen& p) {
  p.poly(
      {{-0.75, -0.28}, {-0.38, -0.28}, {0.05, -0.68}, {0.05, 0.68}, {-0.38, 0.28}, {-0.75, 0.28}},
      0.08);
}

void cog(const SymbolPen& p) {
  std::vector<Pt> pts;
  const int teeth = 8;
  for (int i = 0; i < teeth * 4; ++i) {
    const double a = i * 2 * M_PI / (teeth * 4) - M_PI / 2;
    // Each tooth takes four points: the middle two stand out at 0.82 and the outer two stay at
    // 0.6, so eight teeth make 32 points.
    const double rad = (i % 4 == 1 || i % 4 == 2) ? 0.82 : 0.6;
    pts.push_back({std::cos(a) * rad, std::sin(a) * rad});
  }
  p.poly(pts, 0.05);
  // The hub is a dark disc painted over the cog, not a hole, so the background does not show
  // through it.
  circlePath(p.cr, p.cx, p.cy, 0.24 * p.r);
  fillOutlined(p.cr, ink::darkGrey, p.ow);
}

}  // namespace

void drawSymbol(cairo_t* cr, Symbol s, double cx, double cy, double radius, Colour c, double ow) {
  const SymbolPen p{cr, cx, cy, radius, ow, c};
  switch (s) {
    case Symbol::Play: p.poly({{-0.38, -0.62}, {0.66, 0.0}, {-0.38, 0.62}}, 0.14); break;
    case Symbol::SoundOn:
      speaker(p);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      for (double wave : {0.38, 0.66}) {
        cairo_new_path(cr);
        // The arcs are centred on the speaker's right edge and open about 46 degrees above and
        // below the horizontal. Each is kept after its outline stroke so that the colour can
        // follow the same path.
        cairo_arc(cr, cx + 0.05 * radius, cy, wave * radius, -0.8, 0.8);
        setColour(cr, ink::outline);
        cairo_set_line_width(cr, 0.14 * radius + 2 * ow);
        cairo_stroke_preserve(cr);
        setColour(cr, c);
        cairo_set_line_width(cr, 0.14 * radius);
        cairo_stroke(cr);
      }
      break;
    case Symbol::SoundOff:
      speaker(p);
      p.line({{0.3, -0.3}, {0.8, 0.3}}, 0.16);
      p.line({{0.3, 0.3}, {0.8, -0.3}}, 0.16);
      break;
    case Symbol::Cog: cog(p); break;
    case Symbol::Menu:
      for (double y : {-0.42, 0.0, 0.42}) p.line({{-0.5, y}, {0.5, y}}, 0.2);
      break;
    case Symbol::Next:
      p.poly({{-0.65, -0.2},
              {0.05, -0.2},
              {0.05, -0.55},
              {0.7, 0.0},
              {0.05, 0.55},
              {0.05, 0.2},
              {-0.65, 0.2}},
             0.08);
      break;
    case Symbol::MoreApps:
      for (double x : {-0.3, 0.3})
        for (double y : {-0.3, 0.3}) {
          // Squares 0.44 wide centred at 0.3 either side of the middle leave a gap of 0.16 between
          // them, less what the outlines take.
          roundRectPath(cr, cx + (x - 0.22) * radius, cy + (y - 0.22) * radius, 0.44 * radius,
                        0.44 * radius, 0.12 * radius);
          fillOutlined(cr, c, ow);
        }
      break;
    case Symbol::Yes: p.line({{-0.5, 0.02}, {-0.15, 0.4}, {0.55, -0.42}}, 0.26); break;
    case Symbol::No:
    case Symbol::Close:
      p.line({{-0.42, -0.42}, {0.42, 0.42}}, 0.26);
      p.line({{-0.42, 0.42}, {0.42, -0.42}}, 0.26);
      break;
    case Symbol::Video:
      p.poly({{-0.75, -0.45}, {0.35, -0.45}, {0.35, 0.45}, {-0.75, 0.45}}, 0.12);
      p.poly({{0.35, -0.1}, {0.78, -0.38}, {0.78, 0.38}, {0.35, 0.1}}, 0.04);
      // The small triangle reuses the Play symbol, centred on the camera's body, which runs from
      // -0.75 to 0.35. Its outline is thinned to suit the smaller size.
      drawSymbol(cr, Symbol::Play, cx - 0.2 * radius, cy, 0.32 * radius, ink::red, ow * 0.6);
      break;
    case Symbol::Lock:
      cairo_new_path(cr);
      // In a y-down canvas these angles give the upper half of the circle. Its ends lie on the top
      // edge of the body, which is drawn afterwards and covers them.
      cairo_arc(cr, cx, cy - 0.2 * radius, 0.36 * radius, M_PI, 2 * M_PI);
      setColour(cr, ink::outline);
      cairo_set_line_width(cr, 0.18 * radius + 2 * ow);
      cairo_stroke_preserve(cr);
      setColour(cr, ink::grey);
      cairo_set_line_width(cr, 0.18 * radius);
      cairo_stroke(cr);
      p.poly({{-0.6, -0.2}, {0.6, -0.2}, {0.6, 0.75}, {-0.6, 0.75}}, 0.15);
      circlePath(cr, cx, cy + 0.22 * radius, 0.12 * radius);
      setColour(cr, ink::outline);
      cairo_fill(cr);
      break;
  }
}

void roundButton(cairo_t* cr, double cx, double cy, double radius, Colour c, Symbol s) {
  // Small buttons keep a readable outline: a radius of 40 would give 2.8 and gets 3, while 100
  // gets 7.
  const double ow = std::max(3.0, radius * 0.07);
  // A darker rim under the disc gives the button a pressable edge.
  circlePath(cr, cx, cy + radius * 0.06, radius - ow);
  fillOutlined(cr, tint(c, -0.35), ow);
  // The face is smaller than the rim and sits higher, so most of the rim shows below: at radius
  // 100, before outlines, 18 points below the face and 2 above it.
  circlePath(cr, cx, cy - radius * 0.02, radius * 0.9 - ow);
  fillShaded(cr, c, ow);
  // The symbol shares the face's upward shift, so it stays centred on the face and not on the rim.
  drawSymbol(cr, s, cx, cy - radius * 0.02, radius * 0.58, ink::white, ow * 0.8);
}

}  // namespace artgen
