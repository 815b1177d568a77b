// Pictures premultiplied ahead, off the frame, draw exactly as the same pictures uploaded
// straight and premultiplied by the renderer.
#include <gtest/gtest.h>

#include "engine/core/texture.h"
#include "engine/render/renderer.h"
#include "tests/engine/platform/gles2_test_support.h"
#include "tests/engine/testing/colour_ramp.h"

namespace bw::testing {
namespace {

// A backend that knows only straight pixels is handed them back straight: premultiplied again,
// they are the very pixels it was given.
TEST(StraightPixels, PremultiplyBackToTheSamePixels) {
  Image premultiplied = everyColourAtEveryAlpha();
  premultiplyAlpha(premultiplied);
  Image again{256, 256, straightPixels(256, 256, premultiplied.rgba.data())};
  premultiplyAlpha(again);
  EXPECT_EQ(again.rgba, premultiplied.rgba);
}

class Gles2Premultiplied : public OffscreenTest {};

TEST_F(Gles2Premultiplied, DrawsAsTheStraightUploadDoes) {
  Image picture{16, 16, std::vector<uint8_t>(16 * 16 * 4)};
  for (size_t i = 0; i < picture.rgba.size(); i += 4) {
    const uint8_t step = uint8_t(i / 4);
    picture.rgba[i] = step, picture.rgba[i + 1] = uint8_t(255 - step), picture.rgba[i + 2] = 90;
    picture.rgba[i + 3] = uint8_t(step * 7);  // every kind of alpha, 0 and 255 among them
  }
  Image ahead = picture;
  premultiplyAlpha(ahead);
  const TextureId straight = texture(16, 16, picture.rgba);
  const TextureId premultiplied = renderer_->createPremultipliedTexture(16, 16, ahead.rgba.data());
  ASSERT_NE(premultiplied, 0u);
  EXPECT_EQ(renderer_->createPremultipliedTexture(0, 16, ahead.rgba.data()), 0u);

  renderer_->clear(0.2f, 0.4f, 0.6f, 1);
  renderer_->drawQuad(rectQuad(0, 0, 16, 16), straight, BlendState{});
  renderer_->drawQuad(rectQuad(32, 0, 16, 16), premultiplied, BlendState{});
  renderer_->flush();
  const std::vector<uint8_t> pixels = offscreen_->readPixels();
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const Rgba a = pixelAt(pixels, kSize, kSize, x, y),
                 b = pixelAt(pixels, kSize, kSize, x + 32, y);
      ASSERT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a)
          << x << "," << y << ": " << a << " " << b;
    }
}

}  // namespace
}  // namespace bw::testing
