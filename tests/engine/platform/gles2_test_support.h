#pragma once
// Shared pieces of the pixel tests: an offscreen GL context with a renderer whose world is one
// point per pixel, quads from rectangles, and pixel look-ups in world coordinates.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/egl_offscreen.h"
#include "engine/platform/gles2_renderer.h"

namespace bw::testing {

struct Rgba {
  int r = 0, g = 0, b = 0, a = 0;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "(" << c.r << "," << c.g << "," << c.b << "," << c.a << ")";
}

// Colours match within a small tolerance: GPUs round blends and filtering differently.
inline ::testing::AssertionResult near(const Rgba& actual, const Rgba& expected,
                                       int tolerance = 3) {
  if (std::abs(actual.r - expected.r) <= tolerance &&
      std::abs(actual.g - expected.g) <= tolerance &&
      std::abs(actual.b - expected.b) <= tolerance && std::abs(actual.a - expected.a) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got " << actual << ", expected " << expected;
}

// The pixel under world point (x, y) of top-down RGBA rows whose world is one point per pixel.
inline Rgba pixelAt(const std::vector<uint8_t>& rgba, int width, int height, int x, int y) {
  const size_t i = (static_cast<size_t>(height - 1 - y) * width + x) * 4;
  return Rgba{rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
}

// A rectangle's quad, uv running over the given part of the texture (v = 0 at its top).
inline Quad rectQuad(float x, float y, float w, float h, Rgba colour = {255, 255, 255, 255},
                     float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1) {
  auto vertex = [&](float vx, float vy, float u, float v) {
    return Vertex{vx,
                  vy,
                  u,
                  v,
                  static_cast<uint8_t>(colour.r),
                  static_cast<uint8_t>(colour.g),
                  static_cast<uint8_t>(colour.b),
                  static_cast<uint8_t>(colour.a)};
  };
  return Quad{{vertex(x, y, u0, v1), vertex(x + w, y, u1, v1), vertex(x + w, y + h, u1, v0),
               vertex(x, y + h, u0, v0)}};
}

// An offscreen frame of kSize x kSize pixels showing the world (0, 0)-(kSize, kSize).
class OffscreenTest : public ::testing::Test {
 protected:
  static constexpr int kSize = 64;

  void SetUp() override {
    std::string why;
    offscreen_ = EglOffscreen::create(kSize, kSize, &why);
    if (!offscreen_) GTEST_SKIP() << "EGL cannot start here: " << why;
    renderer_ = Gles2Renderer::create();
    ASSERT_NE(renderer_, nullptr);
    renderer_->beginFrame(kSize, kSize, world());
    renderer_->clear(0, 0, 0, 1);
  }

  void TearDown() override { renderer_.reset(); }

  static RenderRect world() { return RenderRect{0, 0, kSize, kSize}; }

  // Finishes the frame and returns the pixel under world point (x, y).
  Rgba frameAt(int x, int y) {
    renderer_->flush();
    return pixelAt(offscreen_->readPixels(), kSize, kSize, x, y);
  }

  TextureId texture(int width, int height, const std::vector<uint8_t>& rgba) {
    return renderer_->createTexture(width, height, rgba.data());
  }

  std::unique_ptr<EglOffscreen> offscreen_;
  std::unique_ptr<Gles2Renderer> renderer_;
};

}  // namespace bw::testing
