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
  for (auto [dx, dy, r] : {std::tuple{0.0, 0.0, 1.0}, {0.9, 0.25, 0.75}, {-0.9, 0.25, 0.7}, {0.35, -0.45, 0.7}})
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

void hill(cairo_t* cr, double baseY, double height, double phase, Colour c) {
  cairo_new_path(cr);
  cairo_move_to(cr, 0, H);
  for (int x = 0; x <= W; x += 20)
    cairo_line_to(cr, x, baseY - height * (0.5 + 0.5 * std::sin(x / 260.0 + phase)));
  cairo_line_to(cr, W, H);
  cairo_close_path(cr);
  setColour(cr, c);
  cairo_fill_preserve(cr);
  setColour(cr, withAlpha(tint(c, -0.3), 0.8));
  cairo_set_line_width(cr, 5);
  cairo_stroke(cr);
}

void meadow(cairo_t* cr) {
  verticalGradient(cr, 0, H, Colour{0.38, 0.74, 1.0}, Colour{0.78, 0.93, 1.0});
  circlePath(cr, 1500, 190, 110);
  setColour(cr, withAlpha(ink::yellow, 0.35));
  cairo_fill(cr);
  circlePath(cr, 1500, 190, 80);
  fillOutlined(cr, ink::yellow, 6);
  Scatter s{7};
  for (int i = 0; i < 7; ++i) cloud(cr, s.next() * W, 90 + s.next() * 260, 38 + s.next() * 30);
  hill(cr, 720, 110, 0.3, Colour{0.55, 0.85, 0.4});
  hill(cr, 820, 70, 2.1, Colour{0.36, 0.74, 0.32});
  for (int i = 0; i < 26; ++i) bubble(cr, s.next() * W, 80 + s.next() * 820, 14 + s.next() * 34);
}

void garage(cairo_t* cr) {
  verticalGradient(cr, 0, 700, Colour{0.56, 0.5, 0.95}, Colour{0.8, 0.76, 1.0});
  // Big soft windows on the back wall.
  for (int i = 0; i < 6; ++i) {
    roundRectPath(cr, 60 + i * 300, 140, 220, 300, 30);
    setColour(cr, withAlpha(ink::white, 0.22));
    cairo_fill(cr);
  }
  verticalGradient(cr, 700, H, Colour{0.95, 0.78, 0.45}, Colour{0.85, 0.6, 0.3});
  cairo_rectangle(cr, 0, 692, W, 16);
  setColour(cr, ink::outline);
  cairo_fill(cr);
  // A round stage where the vehicle stands.
  cairo_save(cr);
  cairo_translate(cr, kDesignLeft + 690, kDesignTop + 768 - 100);
  cairo_scale(cr, 1, 0.18);
  circlePath(cr, 0, 0, 470);
  cairo_restore(cr);
  fillOutlined(cr, Colour{1.0, 0.88, 0.6}, 6);
  Scatter s{11};
  for (int i = 0; i < 14; ++i) {
    starPath(cr, s.next() * W, 40 + s.next() * 560, 18, 8, 5);
    setColour(cr, withAlpha(ink::yellow, 0.8));
    cairo_fill(cr);
  }
}

void sunshine(cairo_t* cr) {
  cairo_set_source_rgb(cr, 1.0, 0.8, 0.3);
  cairo_paint(cr);
  cairo_save(cr);
  cairo_translate(cr, W / 2, H / 2);
  for (int i = 0; i < 24; i += 2) {
    cairo_new_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_arc(cr, 0, 0, 1400, i * M_PI / 12, (i + 1) * M_PI / 12);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 0.92, 0.5, 0.55);
    cairo_fill(cr);
  }
  cairo_restore(cr);
  Scatter s{23};
  for (int i = 0; i < 20; ++i) bubble(cr, s.next() * W, s.next() * H, 12 + s.next() * 30);
}

void workshop(cairo_t* cr) {
  verticalGradient(cr, 0, 760, Colour{0.62, 0.84, 0.98}, Colour{0.78, 0.92, 1.0});
  cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
  cairo_set_line_width(cr, 3);
  for (double x = 0; x <= W; x += 90) cairo_move_to(cr, x, 0), cairo_line_to(cr, x, 760);
  for (double y = 0; y <= 760; y += 90) cairo_move_to(cr, 0, y), cairo_line_to(cr, W, y);
  cairo_stroke(cr);
  verticalGradient(cr, 760, H, Colour{0.55, 0.58, 0.66}, Colour{0.42, 0.45, 0.52});
  cairo_rectangle(cr, 0, 752, W, 16);
  setColour(cr, ink::outline);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
  for (double x = -200; x < W; x += 160) {
    cairo_move_to(cr, x, H), cairo_line_to(cr, x + 120, 768);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
  }
}

}  // namespace

void drawBackground(cairo_t* cr, Scene scene) {
  cairo_save(cr);
  switch (scene) {
    case Scene::Meadow: meadow(cr); break;
    case Scene::Garage: garage(cr); break;
    case Scene::Sunshine: sunshine(cr); break;
    case Scene::Workshop: workshop(cr); break;
  }
  cairo_restore(cr);
}

}  // namespace artgen
