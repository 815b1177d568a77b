// Pictures decoded ahead of their first draw: premultiplied exactly as the renderer would, with
// the same measured bounds and opacity, and taken only by the picture they fit.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/texture.h"
#include "engine/image/png.h"
#include "tests/engine/testing/colour_ramp.h"

namespace bw {
namespace {

TEST(PremultiplyAlpha, RoundsEveryColourAndAlphaAsTheRendererDoes) {
  // The picture holds one pixel for each pair of colour and alpha, 65536 in all, and the index
  // below relies on alpha changing fastest.
  Image image = testing::everyColourAtEveryAlpha();
  premultiplyAlpha(image);
  for (int colour = 0; colour < 256; ++colour)
    for (int alpha = 0; alpha < 256; ++alpha) {
      const uint8_t* p = &image.rgba[size_t(colour * 256 + alpha) * 4];
      // Adding 127 before the division rounds to the nearest integer instead of down. ASSERT stops
      // at the first wrong pair, which the message names, so one mistake does not print thousands
      // of failures.
      ASSERT_EQ(p[0], (colour * alpha + 127) / 255) << colour << " " << alpha;
      ASSERT_EQ(p[3], alpha);
    }
}

// A 4 x 3 picture, transparent but for a half-transparent pixel and an opaque one.
std::string writePicture(const std::string& name) {
  Image image{4, 3, std::vector<uint8_t>(4 * 3 * 4, 0)};
  const uint8_t half[4] = {200, 100, 50, 128}, opaque[4] = {10, 20, 30, 255};
  // A pixel starts at (y * width + x) * 4, so (1, 1) lies at byte 20 and (2, 2) below at byte 40.
  std::copy(half, half + 4, &image.rgba[(1 * 4 + 1) * 4]);
  std::copy(opaque, opaque + 4, &image.rgba[(2 * 4 + 2) * 4]);
  const std::string path = ::testing::TempDir() + "/" + name;
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function returning a
  // string cannot do.
  EXPECT_TRUE(savePngRgba(path, image));
  return path;
}

TEST(DecodedAhead, MeasuresAsTheTextureAndIsTakenOnlyWhereItFits) {
  const std::string path = writePicture("ahead.png");
  Texture::Decoded decoded = Texture::decodeAhead(path);
  ASSERT_EQ(decoded.premultiplied.width, 4);
  const uint8_t* half = &decoded.premultiplied.rgba[(1 * 4 + 1) * 4];
  // 200 * 128 + 127 is 25727, and divided by 255 that gives 100.
  EXPECT_EQ(half[0], (200 * 128 + 127) / 255);
  EXPECT_EQ(half[3], 128);

  RefPtr<Texture> measured = Texture::fromFile("ahead.png", path);
  // Loading the pixels here gives the reference measures, and it is also why this texture must
  // refuse the decoded picture further down.
  measured->pixels();
  RefPtr<Texture> texture = Texture::fromFile("ahead.png", path);
  ASSERT_TRUE(texture->takeDecoded(decoded));
  EXPECT_FALSE(texture->takeDecoded(decoded)) << "taken twice";
  EXPECT_EQ(texture->visibleBounds(), measured->visibleBounds());
  // (1, 1) and (2, 2) grown by one span 0 to 4 both ways: the corners lie 2 from the centre.
  EXPECT_NEAR(measured->visibleRadius(), std::sqrt(8.0f), 0.02f);
  EXPECT_EQ(texture->visibleRadius(), measured->visibleRadius());
  EXPECT_EQ(texture->isOpaque(), measured->isOpaque());
  ASSERT_NE(texture->premultipliedPixels(), nullptr);
  // The half-transparent pixel has red 200 here but 100 in the premultiplied copy, so handing out
  // the wrong copy would show.
  EXPECT_EQ(texture->pixels().rgba, measured->pixels().rgba) << "pixels() stays straight";
  texture->releasePixels();
  EXPECT_EQ(texture->premultipliedPixels(), nullptr);

  EXPECT_FALSE(measured->takeDecoded(decoded)) << "its pixels are loaded";
  Texture::Decoded other = Texture::decodeAhead(path);
  // Only the width is changed, so the refusal must come from comparing sizes with the file's 4 x
  // 3.
  other.premultiplied.width = 2;  // another picture's
  EXPECT_FALSE(Texture::fromFile("ahead.png", path)->takeDecoded(other));
  EXPECT_TRUE(Texture::decodeAhead(::testing::TempDir() + "/none.png").premultiplied.rgba.empty());
}

// A 12 x 10 picture: transparent but for an opaque core from (2, 3) to (9, 7), with changes.
TEST(TextureMeasures, TheOpaqueInsideIsTheLargestRectangleOfOpaquePixels) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> changed;  // pixels (x, y) whose alpha is swapped 255 <-> 128
    Rect inside;
  };
  // Rect is x, y, width, height, so the core is 8 x 5. With (2, 5) spoiled, dropping the left
  // column keeps 7 x 5 = 35 pixels, while the rows above or below it keep only 8 x 2 = 16. The
  // single pixel at (1, 5) would offer one row of 9, less than the core's 40.
  const Case cases[] = {
      {"the core", {}, Rect{2, 3, 8, 5}},
      {"a pixel of its left edge not quite opaque", {{2, 5}}, Rect{3, 3, 7, 5}},
      {"a pixel of its bottom row not quite opaque", {{6, 7}}, Rect{2, 3, 8, 4}},
      {"an opaque pixel just outside it", {{1, 5}}, Rect{2, 3, 8, 5}},
      {"its right column beside opaque pixels",
       {{10, 3}, {10, 4}, {10, 5}, {10, 6}, {10, 7}},
       Rect{2, 3, 9, 5}},
  };
  for (const Case& c : cases) {
    Image image{12, 10, std::vector<uint8_t>(12 * 10 * 4, 0)};
    auto alpha = [&](int x, int y) -> uint8_t& { return image.rgba[size_t(y * 12 + x) * 4 + 3]; };
    for (int y = 3; y <= 7; ++y)
      for (int x = 2; x <= 9; ++x) alpha(x, y) = 255, image.rgba[size_t(y * 12 + x) * 4] = 40;
    // A pixel outside the core starts at alpha 0, so it takes the second branch and becomes
    // opaque.
    for (auto [x, y] : c.changed) alpha(x, y) = alpha(x, y) == 255 ? 128 : 255;
    const std::string path = ::testing::TempDir() + "/inside.png";
    ASSERT_TRUE(savePngRgba(path, image));
    EXPECT_EQ(Texture::fromImage(image)->opaqueInnerBounds(), c.inside) << c.name;
    EXPECT_EQ(Texture::decodeAhead(path).measures.opaqueInner, c.inside) << c.name << ", ahead";
  }
  EXPECT_EQ(Texture::fromImage(Image{3, 2, std::vector<uint8_t>(24, 255)})->opaqueInnerBounds(),
            (Rect{0, 0, 3, 2}));
  // Alpha 254 is one short of opaque, and that is enough to leave no inside at all.
  EXPECT_TRUE(Texture::fromImage(Image{3, 2, std::vector<uint8_t>(24, 254)})
                  ->opaqueInnerBounds()
                  .isEmpty());
}

}  // namespace
}  // namespace bw
