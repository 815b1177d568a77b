#include "tools/artgen/backgrounds.h"

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <tuple>

#include "tools/artgen/draw.h"
#include "tools/artgen/pictures.h"

namespace artgen {

namespace {

constexpr double W = kBackgroundWidth, H = kBackgroundHeight;

// A fixed-seed generator, so every run draws the same scatter of clouds and bubbles.
struct Scatter {
  uint32_t state;
  double next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / double(1u << 24);
  }
};

void verticalGradient(cairo_t* cr, double y0, double y1, Colour top, Colour bottom) {
  cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
  cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, top.a);
  cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, bottom.a);
  cairo_set_source(cr, g);
  cairo_rectangle(cr, 0, y0, W, y1 - y0);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void cloud(cairo_t* cr, double x, double y, double s) {
  cairo_new_path(cr);
  for (auto [dx, dy, r] :
       {std::tuple{0.0, 0.0, 1.0}, {0.9, 0.25, 0.75}, {-0.9, 0.25, 0.7}, {0.35, -0.45, 0.7}})
    cairo_new_sub_path(cr), cairo_arc(cr, x + dx * s, y + dy * s, r * s, 0, 2 * M_PI);
  setColour(cr, withAlpha(ink::white, 0.92));
  cairo_fill(cr);
}

void bubble(cairo_t* cr, double x, double y, double r) {
  circlePath(cr, x, y, r);
  setColour(cr, withAlpha(ink::white, 0.22));
  cairo_fill_preserve(cr);
  setColour(cr, withAlpha(ink::white, 0.75));
  cairo_set_line_width(cr, std::max(2.0, r * 0.08));
  cairo_stroke(cr);
  cairo_new_path(cr);
  cairo_arc(cr, x, y, r * 0.68, M_PI * 1.1, M_PI * 1.45);
  cairo_set_line_width(cr, std::max(2.0, r * 0.12));
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// A rolling hill whose crest waves about `crest` design points above the bottom edge.
void hill(cairo_t* cr, double crest, double height, double phase, Colour c) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, H);
  for (int x = 0; x <= W; x += 20)
    cairo_line_to(cr, x,
                  backgroundPixel(0, crest).y - height * (0.5 + 0.5 * std::sin(x / 260.0 + phase)));
  cairo_line_to(cr, W, H);
  cairo_close_path(cr);
  setColour(cr, c);
  cairo_fill_preserve(cr);
  setColour(cr, withAlpha(tint(c, -0.3), 0.8));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

// The title's sun, whole in the sky of every screen shape: a soft bright glow (light on light,
// never yellow over blue, which reads as a muddy green), short rounded rays and the disc.
void sun(cairo_t* cr, Pt at) {
  const Pt c = backgroundPixel(at.x, at.y);
  cairo_pattern_t* glow = cairo_pattern_create_radial(c.x, c.y, 60, c.x, c.y, 190);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 0.92, 0.75);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 0.92, 0);
  cairo_set_source(cr, glow);
  circlePath(cr, c.x, c.y, 190);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6 + M_PI / 12;
    cairo_move_to(cr, c.x + std::cos(a) * 98, c.y + std::sin(a) * 98);
    cairo_line_to(cr, c.x + std::cos(a) * 128, c.y + std::sin(a) * 128);
  }
  setColour(cr, ink::outline);
  cairo_set_line_width(cr, 20);
  cairo_stroke_preserve(cr);
  setColour(cr, ink::yellow);
  cairo_set_line_width(cr, 9);
  cairo_stroke(cr);
  circlePath(cr, c.x, c.y, 78);
  fillShaded(cr, ink::yellow, 6);
}

void meadow(cairo_t* cr) {
  verticalGradient(cr, 0, H, Colour{0.38, 0.74, 1.0}, Colour{0.78, 0.93, 1.0});
  // Right of the title and above the car, away from every cloud.
  sun(cr, {1130, 600});
  // Clouds clear of the sun; the top row only shows on taller screens.
  for (auto [x, y, size] : {std::tuple{-170.0, 560.0, 40.0},
                            {560.0, 720.0, 42.0},
                            {830.0, 600.0, 34.0},
                            {1460.0, 690.0, 40.0},
                            {250.0, 890.0, 38.0},
                            {980.0, 900.0, 44.0},
                            {1500.0, 930.0, 32.0}}) {
    const Pt p = backgroundPixel(x, y);
    cloud(cr, p.x, p.y, size);
  }
  hill(cr, 176, 110, 0.3, Colour{0.55, 0.85, 0.4});
  hill(cr, 76, 70, 2.1, Colour{0.36, 0.74, 0.32});
  Scatter s{7};
  for (int i = 0; i < 30; ++i)
    bubble(cr, s.next() * W, s.next() * backgroundPixel(0, 60).y, 14 + s.next() * 34);
}

// The showroom: a wall with big soft windows over a warm floor. The category screen shows it
// bare, so it has no stand of its own; the vehicle pages bring theirs.
void garage(cairo_t* cr) {
  const double floorTop = backgroundPixel(0, 196).y;
  verticalGradient(cr, 0, floorTop, Colour{0.52, 0.46, 0.93}, Colour{0.8, 0.76, 1.0});
  for (int i = -4; i < 4; ++i) {
    const Pt topLeft = backgroundPixel(650 + 150 + i * 300 - 110, 740);
    roundRectPath(cr, topLeft.x, topLeft.y, 220, 280, 30);
    setColour(cr, withAlpha(ink::white, 0.22));
    cairo_fill(cr);
  }
  verticalGradient(cr, floorTop, H, Colour{0.95, 0.78, 0.45}, Colour{0.85, 0.6, 0.3});
  // Floorboards running into the room.
  cairo_set_source_rgba(cr, 0.55, 0.35, 0.15, 0.25);
  cairo_set_line_width(cr, 4);
  for (double y = floorTop + 50; y < H; y += 60) cairo_move_to(cr, 0, y), cairo_line_to(cr, W, y);
  cairo_stroke(cr);
  cairo_rectangle(cr, 0, floorTop - 8, W, 16);
  setColour(cr, ink::outline);
  cairo_fill(cr);
  Scatter s{11};
  for (int i = 0; i < 16; ++i) {
    starPath(cr, s.next() * W, s.next() * (floorTop - 60), 18, 8, 5);
    setColour(cr, withAlpha(ink::yellow, 0.8));
    cairo_fill(cr);
  }
}

// --- The loading screen's roadside -------------------------------------------------------------

// A rectangle given in design points (y up) as a path in the background's pixels.
void designRectPath(double x0, double y0, double x1, double y1, double radius, cairo_t* cr) {
  const Pt topLeft = backgroundPixel(x0, y1);
  roundRectPath(cr, topLeft.x, topLeft.y, x1 - x0, y1 - y0, radius);
}

void tree(cairo_t* cr, double x, double ground, double size) {
  designRectPath(x - size * 0.12, ground, x + size * 0.12, ground + size * 0.9, size * 0.08, cr);
  fillShaded(cr, Colour{0.6, 0.4, 0.22}, 4);
  const Pt crown = backgroundPixel(x, ground + size * 1.15);
  cairo_new_path(cr);
  for (auto [dx, dy, r] :
       {std::tuple{0.0, 0.0, 0.55}, {-0.38, 0.22, 0.38}, {0.38, 0.2, 0.4}, {0.0, -0.32, 0.42}})
    cairo_new_sub_path(cr),
        cairo_arc(cr, crown.x + dx * size, crown.y + dy * size, r * size, 0, 2 * M_PI);
  // Outlined round the whole crown, not round each of its puffs.
  setColour(cr, ink::outline);
  cairo_set_line_width(cr, 10);
  cairo_stroke_preserve(cr);
  setColour(cr, Colour{0.3, 0.7, 0.32});
  cairo_fill(cr);
}

// The wash house the car has just left: a bright hall on the far side of the road with its big
// doorway open onto it, the brush rollers and the curtain inside, foam at its foot.
void washHouse(cairo_t* cr, double left, double right, double ground) {
  const double mid = (left + right) / 2, top = ground + 270;
  designRectPath(left, ground - 4, right, top, 18, cr);
  fillShaded(cr, ink::cream, 6);
  // The roof and the round sign on it: a drop over a wave.
  designRectPath(left - 34, top - 12, right + 34, top + 52, 26, cr);
  fillShaded(cr, ink::blue, 6);
  const Pt sign = backgroundPixel(mid, top + 112);
  circlePath(cr, sign.x, sign.y, 62);
  fillShaded(cr, ink::white, 6);
  cairo_new_path(cr);
  cairo_move_to(cr, sign.x, sign.y - 40);
  cairo_curve_to(cr, sign.x + 30, sign.y - 4, sign.x + 26, sign.y + 26, sign.x, sign.y + 26);
  cairo_curve_to(cr, sign.x - 26, sign.y + 26, sign.x - 30, sign.y - 4, sign.x, sign.y - 40);
  fillShaded(cr, ink::sky, 4);
  // The doorway: a dark hall, the curtain's strips and a roller on each side.
  const double doorLeft = mid - 120, doorRight = mid + 120, doorTop = ground + 180;
  designRectPath(doorLeft, ground - 4, doorRight, doorTop, 30, cr);
  fillOutlined(cr, Colour{0.2, 0.27, 0.42}, 6);
  for (int i = 0; i < 6; ++i) {
    const double x = doorLeft + 62 + i * 20;
    designRectPath(x, ground + 60, x + 14, doorTop - 10, 6, cr);
    setColour(cr, withAlpha(i % 2 ? ink::teal : ink::sky, 0.85));
    cairo_fill(cr);
  }
  for (auto [x, c] : {std::pair{doorLeft + 32, ink::red}, std::pair{doorRight - 32, ink::blue}}) {
    designRectPath(x - 22, ground + 6, x + 22, doorTop - 14, 20, cr);
    fillShaded(cr, c, 4);
    setColour(cr, withAlpha(ink::white, 0.55));
    cairo_set_line_width(cr, 3);
    for (double y = ground + 26; y < doorTop - 24; y += 16) {
      const Pt a = backgroundPixel(x - 14, y), b = backgroundPixel(x + 14, y + 6);
      cairo_move_to(cr, a.x, a.y), cairo_line_to(cr, b.x, b.y);
    }
    cairo_stroke(cr);
  }
  // Round windows either side of the door.
  for (double x : {(left + doorLeft) / 2, (doorRight + right) / 2}) {
    const Pt w = backgroundPixel(x, ground + 150);
    circlePath(cr, w.x, w.y, 30);
    fillOutlined(cr, tint(ink::glass, 0.2), 5);
  }
  // Foam spilling out of the door onto the road.
  Scatter s{5};
  for (int i = 0; i < 14; ++i) {
    const Pt p = backgroundPixel(doorLeft + 10 + s.next() * 230, ground - 2 + s.next() * 26);
    circlePath(cr, p.x, p.y, 14 + s.next() * 16);
    setColour(cr, ink::white);
    cairo_fill_preserve(cr);
    setColour(cr, withAlpha(ink::sky, 0.7));
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
}

// The loading screen: a sunny roadside. The car (at x 817 to 982) drives away to the right from
// the wash house on the left along the road its strip of tarmac (y 239) belongs to; the bar and
// the words stand on the verge below. Nothing of it lies behind the car.
void roadside(cairo_t* cr) {
  const double roadTop = 262, roadBottom = 218;
  verticalGradient(cr, 0, backgroundPixel(0, 300).y, Colour{0.38, 0.72, 1.0},
                   Colour{0.8, 0.93, 1.0});
  sun(cr, {640, 610});
  for (auto [x, y, size] : {std::tuple{-150.0, 600.0, 36.0},
                            {250.0, 720.0, 40.0},
                            {900.0, 640.0, 42.0},
                            {1330.0, 700.0, 38.0},
                            {1520.0, 560.0, 30.0},
                            {60.0, 900.0, 40.0},
                            {700.0, 920.0, 36.0},
                            {1200.0, 900.0, 44.0}}) {
    const Pt p = backgroundPixel(x, y);
    cloud(cr, p.x, p.y, size);
  }
  hill(cr, 380, 70, 1.2, Colour{0.6, 0.86, 0.45});
  hill(cr, 320, 40, 3.0, Colour{0.45, 0.79, 0.38});
  for (auto [x, size] : {std::pair{-210.0, 150.0},
                         {-60.0, 120.0},
                         {640.0, 110.0},
                         {1230.0, 130.0},
                         {1390.0, 160.0},
                         {1540.0, 120.0}})
    tree(cr, x, roadTop - 4, size);
  washHouse(cr, 70, 500, roadTop);
  // The road, with its middle line, and the verge in front of it.
  designRectPath(-400, roadBottom, 1700, roadTop, 0, cr);
  fillOutlined(cr, Colour{0.42, 0.43, 0.48}, 5);
  setColour(cr, withAlpha(ink::white, 0.85));
  for (double x = -260; x < 1600; x += 90) {
    designRectPath(x, (roadTop + roadBottom) / 2 - 3, x + 46, (roadTop + roadBottom) / 2 + 3, 3,
                   cr);
    cairo_fill(cr);
  }
  const double verge = backgroundPixel(0, roadBottom - 3).y;
  verticalGradient(cr, verge, H, Colour{0.45, 0.8, 0.36}, Colour{0.34, 0.66, 0.3});
  // Bubbles from the wash house drifting up over the left of the screen.
  Scatter s{23};
  for (int i = 0; i < 18; ++i) {
    const double x = -220 + s.next() * 900, y = 300 + s.next() * 640, r = 10 + s.next() * 26;
    const Pt p = backgroundPixel(x, y);
    bubble(cr, p.x, p.y, r);
  }
}

void workshop(cairo_t* cr) {
  const double floorTop = backgroundPixel(0, 136).y;
  verticalGradient(cr, 0, floorTop, Colour{0.58, 0.81, 0.97}, Colour{0.78, 0.92, 1.0});
  // Tiles lined up on the design area, so a tile edge runs down its middle.
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_set_line_width(cr, 3);
  const double x0 = std::fmod(backgroundPixel(650, 0).x, 90), y0 = std::fmod(floorTop, 90);
  for (double x = x0; x <= W; x += 90) cairo_move_to(cr, x, 0), cairo_line_to(cr, x, floorTop);
  for (double y = y0; y <= floorTop; y += 90) cairo_move_to(cr, 0, y), cairo_line_to(cr, W, y);
  cairo_stroke(cr);
  verticalGradient(cr, floorTop, H, Colour{0.55, 0.58, 0.66}, Colour{0.42, 0.45, 0.52});
  cairo_rectangle(cr, 0, floorTop - 8, W, 16);
  setColour(cr, ink::outline);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  cairo_set_line_width(cr, 6);
  for (double x = -200; x < W; x += 160) {
    cairo_move_to(cr, x, H), cairo_line_to(cr, x + 120, floorTop + 8);
    cairo_stroke(cr);
  }
}

}  // namespace

void drawBackground(cairo_t* cr, Scene scene) {
  cairo_save(cr);
  switch (scene) {
    case Scene::Meadow: meadow(cr); break;
    case Scene::Garage: garage(cr); break;
    case Scene::Roadside: roadside(cr); break;
    case Scene::Workshop: workshop(cr); break;
  }
  cairo_restore(cr);
}

}  // namespace artgen
