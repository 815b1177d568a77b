/*
 * Draws the small particle pictures with cairo and hands them out as PNG bytes held in memory. One
 * table pairs a file name with a pixel size and a drawing function; the name list is built from
 * that table and a lookup by name searches it, so the two agree. A lookup draws its recipe on a
 * fresh surface and encodes the result, keeping no copy between calls. Most shapes are white,
 * leaving the colour to the particles, while the oil, blast and grey pictures carry their own.
 */
#include "tools/artgen/particles/particle_textures.h"
#include "tools/artgen/file_names.h"

#include <cairo.h>

#include <cmath>
#include <cstdio>
#include <functional>

namespace artgen {
namespace {

constexpr double kPi = 3.14159265358979323846;

struct TextureRecipe {
  std::string fileName;
  int width, height;
  std::function<void(cairo_t*, double w, double h)> draw;
};

// A round spot fading from the centre to the rim, in one colour.
void softDot(cairo_t* cr, double w, double h, double r, double g, double b) {
  // The radius is half the width, so the corners of a square picture lie beyond the last stop.
  // Cairo extends that stop outwards, and its zero alpha keeps them transparent.
  cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
  cairo_pattern_add_color_stop_rgba(glow, 0.0, r, g, b, 1.0);
  cairo_pattern_add_color_stop_rgba(glow, 0.5, r, g, b, 0.7);
  cairo_pattern_add_color_stop_rgba(glow, 1.0, r, g, b, 0.0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
}

// A five-pointed star on a faint glow.
void star(cairo_t* cr, double w, double h) {
  // The glow is drawn into a group so that its whole fade can be scaled to 0.4 at once.
  cairo_push_group(cr);
  softDot(cr, w, h, 1, 1, 1);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.4);
  double cx = w / 2, cy = h / 2, outer = w * 0.48, inner = w * 0.2;
  for (int i = 0; i < 10; ++i) {
    // Steps of 36 degrees starting straight up, since y grows downwards here. At 64 pixels the
    // points lie 30.72 from the centre and the notches 12.8.
    double a = -kPi / 2 + i * kPi / 5;
    double r = i % 2 ? inner : outer;
    cairo_line_to(cr, cx + r * std::cos(a), cy + r * std::sin(a));
  }
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
}

void bubble(cairo_t* cr, double w, double h) {
  // The inset leaves room for the outline: at 64 pixels the radius is 30 and half the 3.2 line
  // adds 1.6, ending just inside the edge at 32.
  double r = w / 2 - 2;
  cairo_arc(cr, w / 2, h / 2, r, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.15);
  cairo_fill_preserve(cr);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_set_line_width(cr, w / 20);
  cairo_stroke(cr);
  // The shine: a small bright spot up and to the left.
  cairo_arc(cr, w * 0.36, h * 0.32, w * 0.09, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.95);
  cairo_fill(cr);
}

// A falling drop, its point upwards, with a highlight; drawn in the given colour.
void drop(cairo_t* cr, double w, double h, double r, double g, double b) {
  // The round end stops one pixel above the bottom edge: at 32 by 48 the radius is 13.44 and the
  // centre 33.56 down, so it reaches 47.
  double cx = w / 2, radius = w * 0.42, cy = h - radius - 1;
  cairo_move_to(cr, cx, 1);
  cairo_curve_to(cr, cx + radius * 0.3, cy - radius * 1.2, cx + radius, cy - radius * 0.6,
                 cx + radius, cy);
  // Increasing angles run clockwise on the picture, so this half circle passes through the bottom
  // and joins the two side curves.
  cairo_arc(cr, cx, cy, radius, 0, kPi);
  cairo_curve_to(cr, cx - radius, cy - radius * 0.6, cx - radius * 0.3, cy - radius * 1.2, cx, 1);
  cairo_close_path(cr);
  cairo_set_source_rgba(cr, r, g, b, 0.9);
  cairo_fill(cr);
  cairo_arc(cr, cx - radius * 0.35, cy - radius * 0.2, radius * 0.22, 0, 2 * kPi);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
  cairo_fill(cr);
}

// A bright core with four thin rays, for sparks and glints.
void spark(cairo_t* cr, double w, double h) {
  softDot(cr, w, h, 1, 1, 1);
  cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
  cairo_set_line_width(cr, w / 16);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_move_to(cr, 2, h / 2);
  cairo_line_to(cr, w - 2, h / 2);
  cairo_move_to(cr, w / 2, 2);
  cairo_line_to(cr, w / 2, h - 2);
  // Both lines go in one stroke, so their crossing is not painted twice and keeps the same 0.9
  // alpha.
  cairo_stroke(cr);
}

void confetti(cairo_t* cr, double w, double h) {
  cairo_rectangle(cr, w * 0.1, h * 0.25, w * 0.8, h * 0.5);
  cairo_set_source_rgba(cr, 1, 1, 1, 1);
  cairo_fill(cr);
  // A faint fold across the paper, so a spinning piece catches the light.
  cairo_rectangle(cr, w * 0.1, h * 0.25, w * 0.8, h * 0.12);
  cairo_set_source_rgba(cr, 0.8, 0.8, 0.8, 1);
  cairo_fill(cr);
}

// A ball of flame: white-hot centre, yellow to orange, fading out at the rim.
void blast(cairo_t* cr, double w, double h) {
  cairo_pattern_t* fire = cairo_pattern_create_radial(w / 2, h / 2, 0, w / 2, h / 2, w / 2);
  cairo_pattern_add_color_stop_rgba(fire, 0.0, 1, 1, 0.9, 1);
  cairo_pattern_add_color_stop_rgba(fire, 0.35, 1, 0.85, 0.3, 0.95);
  cairo_pattern_add_color_stop_rgba(fire, 0.7, 1, 0.45, 0.1, 0.6);
  cairo_pattern_add_color_stop_rgba(fire, 1.0, 0.6, 0.2, 0.1, 0.0);
  cairo_set_source(cr, fire);
  cairo_paint(cr);
  cairo_pattern_destroy(fire);
}

const std::vector<TextureRecipe>& recipes() {
  static const std::vector<TextureRecipe> list = {
      {"particle_dot.png", 32, 32,
       [](cairo_t* cr, double w, double h) { softDot(cr, w, h, 1, 1, 1); }},
      {"particle_star.png", 64, 64, star},
      {"particle_bubble.png", 64, 64, bubble},
      {"particle_droplet.png", 32, 48,
       [](cairo_t* cr, double w, double h) { drop(cr, w, h, 1, 1, 1); }},
      {"particle_spark.png", 32, 32, spark},
      {"particle_confetti.png", 32, 32, confetti},
      {"particle_oil.png", 32, 48,
       [](cairo_t* cr, double w, double h) { drop(cr, w, h, 0.85, 0.6, 0.1); }},
      {"particle_blast.png", 64, 64, blast},
      // The water pour draws the same stream with this picture: a pale grey-blue spot.
      {"Greydot.png", 32, 32,
       [](cairo_t* cr, double w, double h) { softDot(cr, w, h, 0.72, 0.78, 0.85); }},
  };
  return list;
}

// Cairo may deliver the PNG in several pieces, so each is added to the end of the vector passed as
// closure.
cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<std::vector<unsigned char>*>(closure);
  out->insert(out->end(), data, data + length);
  return CAIRO_STATUS_SUCCESS;
}

std::vector<unsigned char> drawPng(const TextureRecipe& recipe) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, recipe.width,
                                                        recipe.height);
  cairo_t* cr = cairo_create(surface);
  recipe.draw(cr, recipe.width, recipe.height);
  cairo_destroy(cr);
  std::vector<unsigned char> png;
  // A surface that could not be created also ends up here, as cairo carries its error status
  // along.
  if (cairo_surface_write_to_png_stream(surface, appendBytes, &png) != CAIRO_STATUS_SUCCESS) {
    std::fprintf(stderr, "artgen: could not encode the particle texture \"%s\"\n",
                 recipe.fileName.c_str());
    // Drops any bytes already received, so callers see an empty result and not a truncated
    // picture.
    png.clear();
  }
  cairo_surface_destroy(surface);
  return png;
}

}  // namespace

const std::vector<std::string>& particleTextureNames() {
  static const std::vector<std::string> names = fileNamesOf(recipes());
  return names;
}

std::vector<unsigned char> particleTexturePng(const std::string& fileName) {
  for (const TextureRecipe& recipe : recipes())
    if (recipe.fileName == fileName) return drawPng(recipe);
  // An unknown name gives an empty vector, the same result as a failed encoding, but without a
  // message here.
  return {};
}

}  // namespace artgen
