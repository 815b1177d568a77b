// How the generator writes a picture: a palette where it looks the same (every colour when there
// are few, else 256 dithered ones close to the drawing, with its clear and opaque pixels kept
// so), else full colour; and the game's decoder reads each back as the drawing it was.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/image/png.h"
#include "tests/tools/artgen/artgen_fixture.h"
#include "tools/artgen/picture_file.h"

namespace artgen {
namespace {

constexpr int kWidth = 96, kHeight = 64;

// Straight RGBA of a premultiplied cairo pixel, rounded as the writer rounds it.
void straight(uint32_t p, uint8_t out[4]) {
  const unsigned a = p >> 24;
  const unsigned c[3] = {(p >> 16) & 0xff, (p >> 8) & 0xff, p & 0xff};
  for (int i = 0; i < 3; ++i) out[i] = a == 0 ? 0 : uint8_t((c[i] * 255 + a / 2) / a);
  out[3] = uint8_t(a);
}

int premultiplied(int channel, int alpha) { return (channel * alpha + 127) / 255; }

struct Comparison {
  bool sameBytes = true;    // every decoded pixel is the drawn one
  bool sameClasses = true;  // every clear and every opaque pixel stayed so, and no other became so
  double error = 0;         // root mean square of the premultiplied channels, in 8-bit levels
};

Comparison compare(cairo_surface_t* drawn, const bw::Image& decoded) {
  Comparison c;
  const unsigned char* data = cairo_image_surface_get_data(drawn);
  const int stride = cairo_image_surface_get_stride(drawn);
  double sum = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      uint8_t want[4];
      straight(reinterpret_cast<const uint32_t*>(data + y * stride)[x], want);
      const uint8_t* got = &decoded.rgba[(size_t(y) * kWidth + x) * 4];
      for (int i = 0; i < 4; ++i) c.sameBytes = c.sameBytes && want[i] == got[i];
      c.sameClasses = c.sameClasses && (want[3] == 0) == (got[3] == 0) &&
                      (want[3] == 255) == (got[3] == 255);
      for (int i = 0; i < 3; ++i) {
        const double d = premultiplied(want[i], want[3]) - premultiplied(got[i], got[3]);
        sum += d * d;
      }
      sum += (double(want[3]) - got[3]) * (double(want[3]) - got[3]);
    }
  c.error = std::sqrt(sum / (kWidth * kHeight * 4.0));
  return c;
}

// AsDrawn: asked for in full colour, where a palette would do.
enum class Written { ExactPalette, Palette, FullColour, AsDrawn };

struct Case {
  const char* name;
  std::function<void(cairo_t*)> draw;
  Written written;
};

// A few flat shapes over a clear ground, one of them half transparent: 3 colours and clear.
void flatShapes(cairo_t* cr) {
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgb(cr, 0.9, 0.2, 0.1);
  cairo_rectangle(cr, 4, 4, 30, 20);
  cairo_fill(cr);
  cairo_set_source_rgba(cr, 0.1, 0.3, 0.8, 0.5);
  cairo_rectangle(cr, 40, 10, 30, 40);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_rectangle(cr, 10, 40, 20, 20);
  cairo_fill(cr);
}

// A soft glow: colours running across the picture under an opacity that fades from opaque at
// its middle to clear at its rim through every level between, with an antialiased outline, as
// the game's drawings are: thousands of colours, which a palette shows the same.
void softGlow(cairo_t* cr) {
  cairo_pattern_t* colours = cairo_pattern_create_linear(0, 0, kWidth, 0);
  cairo_pattern_add_color_stop_rgb(colours, 0, 1.0, 0.85, 0.2);
  cairo_pattern_add_color_stop_rgb(colours, 0.5, 0.9, 0.3, 0.5);
  cairo_pattern_add_color_stop_rgb(colours, 1, 0.3, 0.6, 0.95);
  cairo_pattern_t* fade = cairo_pattern_create_radial(48, 32, 6, 48, 32, 40);
  cairo_pattern_add_color_stop_rgba(fade, 0, 0, 0, 0, 1);
  cairo_pattern_add_color_stop_rgba(fade, 1, 0, 0, 0, 0);
  cairo_set_source(cr, colours);
  cairo_mask(cr, fade);
  cairo_pattern_destroy(fade);
  cairo_pattern_destroy(colours);
  cairo_set_source_rgb(cr, 0.1, 0.1, 0.15);
  cairo_set_line_width(cr, 2.5);
  cairo_arc(cr, 48, 32, 14, 0, 2 * M_PI);
  cairo_stroke(cr);
}

// Every pixel a colour of its own, at random: no 256 colours come near it.
void noise(cairo_t* cr) {
  cairo_surface_t* target = cairo_get_target(cr);
  cairo_surface_flush(target);
  unsigned char* data = cairo_image_surface_get_data(target);
  const int stride = cairo_image_surface_get_stride(target);
  uint32_t seed = 12345;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      seed = seed * 1664525u + 1013904223u;
      reinterpret_cast<uint32_t*>(data + y * stride)[x] = 0xff000000u | (seed >> 8);
    }
  cairo_surface_mark_dirty(target);
}

TEST(PictureFile, APaletteWhereItLooksTheSameAndTheDecoderReadsTheDrawing) {
  const Case cases[] = {
      {"flat shapes", flatShapes, Written::ExactPalette},
      {"soft glow", softGlow, Written::Palette},
      {"noise", noise, Written::FullColour},
      {"soft glow asked for as drawn", softGlow, Written::AsDrawn},
  };
  const std::filesystem::path dir = testing::freshDir("picture_file");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    cairo_surface_t* drawn = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
    cairo_t* cr = cairo_create(drawn);
    c.draw(cr);
    cairo_destroy(cr);
    cairo_surface_flush(drawn);

    const std::string path = (dir / (name + ".png")).string();
    PictureFileReport report;
    ASSERT_TRUE(writePictureFile(drawn, path, c.written == Written::AsDrawn, &report, true));
    const bool fullColour = c.written == Written::FullColour || c.written == Written::AsDrawn;
    EXPECT_EQ(report.palette, !fullColour);
    EXPECT_EQ(report.exact, c.written == Written::ExactPalette);
    EXPECT_FALSE(std::filesystem::exists(path + ".full")) << "the full-colour file was left";
    EXPECT_GT(report.fullColourBytes, 0u);
    if (report.palette) {
      EXPECT_LT(report.bytes, report.fullColourBytes);
    }

    bw::Image decoded;
    ASSERT_TRUE(bw::decodePng(path, decoded));
    ASSERT_EQ(decoded.width, kWidth);
    ASSERT_EQ(decoded.height, kHeight);
    const Comparison seen = compare(drawn, decoded);
    EXPECT_TRUE(seen.sameClasses);
    if (c.written == Written::Palette) {
      EXPECT_FALSE(seen.sameBytes);
      EXPECT_GT(report.colours, 16);
      EXPECT_NEAR(seen.error, report.error, 1e-9);
      EXPECT_LE(seen.error, kMaxPaletteError);
    } else {
      EXPECT_TRUE(seen.sameBytes);
      // The noise's quantised palette was refused for its error, not taken.
      if (c.written == Written::FullColour) {
        EXPECT_GT(report.error, kMaxPaletteError);
      }
    }
    cairo_surface_destroy(drawn);
  }
}

}  // namespace
}  // namespace artgen
