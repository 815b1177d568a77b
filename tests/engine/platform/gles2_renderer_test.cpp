#include "engine/platform/gles2_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/platform/gles2_test_support.h"

namespace bw::testing {
namespace {

const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};
const Rgba kWhite{255, 255, 255, 255};
const BlendState kNormal{};
const BlendState kBrush{blend::Zero, blend::OneMinusSrcColor};

using Gles2RendererTest = OffscreenTest;

TEST_F(Gles2RendererTest, PlainQuadFillsItsRectangleOnly) {
  renderer_->drawQuad(rectQuad(16, 16, 32, 16, kRed), kPlainTexture, kNormal);
  EXPECT_TRUE(near(frameAt(32, 24), kRed));
  EXPECT_TRUE(near(frameAt(16, 16), kRed));    // first pixel inside
  EXPECT_TRUE(near(frameAt(15, 24), kBlack));  // left of it
  EXPECT_TRUE(near(frameAt(32, 32), kBlack));  // just above it (y up)
}

// A picture's texel times the vertex tint, faded by opacity over the black background.
TEST_F(Gles2RendererTest, TintAndOpacityModulateThePicture) {
  struct Case {
    Rgba texel;
    Rgba tint;  // a is the opacity
    Rgba expected;
  };
  const Case cases[] = {
      {{200, 200, 200, 255}, {255, 255, 255, 255}, {200, 200, 200, 255}},
      {{200, 200, 200, 255}, {255, 128, 0, 255}, {200, 100, 0, 255}},
      {{255, 255, 255, 255}, {255, 255, 255, 128}, {128, 128, 128, 255}},
      {{255, 0, 0, 128}, {255, 255, 255, 255}, {128, 0, 0, 255}},  // straight alpha in the picture
      {{255, 0, 0, 128}, {255, 255, 255, 128}, {64, 0, 0, 255}},
      {{0, 255, 0, 255}, {255, 255, 255, 0}, {0, 0, 0, 255}},  // opacity 0 draws nothing
  };
  for (const Case& c : cases) {
    renderer_->clear(0, 0, 0, 1);
    TextureId picture = texture(
        1, 1, {uint8_t(c.texel.r), uint8_t(c.texel.g), uint8_t(c.texel.b), uint8_t(c.texel.a)});
    renderer_->drawQuad(rectQuad(0, 0, kSize, kSize, c.tint), picture, kNormal);
    EXPECT_TRUE(near(frameAt(32, 32), c.expected)) << "texel " << c.texel << " tint " << c.tint;
  }
}

// Texel values times tints, each in steps of four, land on the rounded product as exact
// arithmetic gives it: a shader working in half floats (what a software GL makes of mediump)
// misses it by one step on some of these pixels. One-texel pictures, so filtering adds nothing.
TEST_F(Gles2RendererTest, TintTimesTexelRoundsLikeExactArithmetic) {
  const BlendState replace{blend::One, blend::Zero};
  for (int y = 0; y < kSize; ++y) {
    const uint8_t t = uint8_t(y * 4);
    TextureId picture = texture(1, 1, {t, uint8_t(t + 1), uint8_t(t + 2), 255});
    for (int x = 0; x < kSize; ++x) {
      const uint8_t tint = uint8_t(255 - x * 4);
      renderer_->drawQuad(rectQuad(float(x), float(y), 1, 1, {tint, tint, tint, 255}), picture,
                          replace);
    }
  }
  renderer_->flush();
  const std::vector<uint8_t> frame = offscreen_->readPixels();
  int misses = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const int tint = 255 - x * 4;
      auto product = [&](int texel) { return int(std::lround(texel * tint / 255.0)); };
      const Rgba expected{product(y * 4), product(y * 4 + 1), product(y * 4 + 2), 255};
      const Rgba got = pixelAt(frame, kSize, kSize, x, y);
      if (!near(got, expected, 0) && ++misses <= 5)
        ADD_FAILURE() << "texel " << y * 4 << " tint " << tint << ": got " << got << ", expected "
                      << expected;
    }
  EXPECT_EQ(misses, 0);
}

// A picture of one colour and a single pixel of it draw the same bits, turned, stretched, tinted
// and blended over what is beneath: the draw pass uploads such pictures as one pixel.
TEST_F(Gles2RendererTest, APictureOfOneColourDrawsAsOnePixelOfIt) {
  const std::vector<uint8_t> pixel = {90, 30, 60, 150};  // premultiplied by the renderer
  std::vector<uint8_t> picture;
  for (int i = 0; i < 37 * 23; ++i) picture.insert(picture.end(), pixel.begin(), pixel.end());
  const TextureId whole = texture(37, 23, picture), one = texture(1, 1, pixel);
  auto drawOver = [&](TextureId id) {
    renderer_->clear(0, 0, 0, 1);
    for (int stripe = 0; stripe < kSize; stripe += 8)
      renderer_->drawQuad(rectQuad(float(stripe), 0, 4, kSize, {200, 220, 40, 255}), kPlainTexture,
                          {});
    Quad turned = rectQuad(10, 6, 41, 29, {250, 180, 255, 200});
    for (Vertex& v : turned.corners) {  // turned about (30, 20) by about 30 degrees
      const float x = v.x - 30, y = v.y - 20;
      v.x = 30 + 0.866f * x - 0.5f * y, v.y = 20 + 0.5f * x + 0.866f * y;
    }
    renderer_->drawQuad(turned, id, {});
    renderer_->flush();
    return offscreen_->readPixels();
  };
  EXPECT_EQ(drawOver(whole), drawOver(one));
}

// Runs whose quads are all white and opaque go through the untinted program; the same quad in a
// run with a tinted one goes through the tinted program. Both must leave the same bits, over a
// picture filtered at a scale that is not whole and blended over what is beneath.
TEST_F(Gles2RendererTest, UntintedQuadsDrawTheBitsATintedRunDraws) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < 5 * 3; ++i)
    rgba.insert(rgba.end(),
                {uint8_t(i * 17), uint8_t(255 - i * 13), uint8_t(i * i), uint8_t(i * 37 % 256)});
  TextureId picture = texture(5, 3, rgba);
  auto frame = [&](bool withTintedNeighbour) {
    renderer_->clear(0.3f, 0.5f, 0.7f, 1);
    renderer_->drawQuad(rectQuad(1.3f, 2.6f, 57.1f, 41.7f), picture, kNormal);
    if (withTintedNeighbour)  // outside the frame, in the same run
      renderer_->drawQuad(rectQuad(100, 100, 8, 8, {255, 128, 0, 200}), picture, kNormal);
    renderer_->flush();
    return offscreen_->readPixels();
  };
  EXPECT_EQ(frame(false), frame(true));
}

TEST_F(Gles2RendererTest, FlippedUvMirrorsThePicture) {
  // Left half red, right half blue, on the top row; green on the bottom row.
  TextureId picture = texture(2, 2,
                              {255, 0, 0, 255, 0, 0, 255, 255,  //
                               0, 255, 0, 255, 0, 255, 0, 255});
  auto sampleCorners = [&](float u0, float v0, float u1, float v1) {
    renderer_->clear(0, 0, 0, 1);
    renderer_->drawQuad(rectQuad(0, 0, kSize, kSize, kWhite, u0, v0, u1, v1), picture, kNormal);
    return std::pair{frameAt(4, 60), frameAt(60, 60)};  // top-left and top-right pixels
  };
  auto [left, right] = sampleCorners(0, 0, 1, 1);
  EXPECT_TRUE(near(left, kRed));
  EXPECT_TRUE(near(right, kBlue));
  std::tie(left, right) = sampleCorners(1, 0, 0, 1);  // mirrored across x
  EXPECT_TRUE(near(left, kBlue));
  EXPECT_TRUE(near(right, kRed));
  std::tie(left, right) = sampleCorners(0, 1, 1, 0);  // mirrored across y
  EXPECT_TRUE(near(left, kGreen));
  EXPECT_TRUE(near(right, kGreen));
}

TEST_F(Gles2RendererTest, BlendFactorsCombineWithWhatIsBeneath) {
  struct Case {
    const char* name;
    BlendState blend;
    Rgba top;  // texel drawn over mid grey
    Rgba expected;
  };
  const Case cases[] = {
      {"normal, opaque", kNormal, {255, 0, 0, 255}, {255, 0, 0, 255}},
      {"normal, transparent", kNormal, {255, 0, 0, 0}, {128, 128, 128, 255}},
      {"additive", {blend::One, blend::One}, {0, 100, 0, 255}, {128, 228, 128, 255}},
      {"straight additive from a particle file",
       premultipliedBlend({blend::SrcAlpha, blend::One}),
       {0, 100, 0, 255},
       {128, 228, 128, 255}},
      {"multiply", {blend::DstColor, blend::Zero}, {255, 0, 255, 255}, {128, 0, 128, 255}},
  };
  for (const Case& c : cases) {
    renderer_->clear(128 / 255.0f, 128 / 255.0f, 128 / 255.0f, 1);
    TextureId picture = texture(
        1, 1, {uint8_t(c.top.r), uint8_t(c.top.g), uint8_t(c.top.b), uint8_t(c.top.a)});
    renderer_->drawQuad(rectQuad(0, 0, kSize, kSize), picture, c.blend);
    EXPECT_TRUE(near(frameAt(32, 32), c.expected)) << c.name;
  }
}

// The colouring canvas: stamping a brush with source zero / destination one minus source colour
// into a target erases it where the brush is bright, so what lies under the canvas shows.
TEST_F(Gles2RendererTest, BrushStampUncoversWhatLiesUnderTheCanvas) {
  TargetId canvas = renderer_->createTarget(kSize, kSize);
  ASSERT_NE(canvas, 0u);
  renderer_->beginTarget(canvas, world());
  renderer_->clear(0, 1, 0, 1);  // the canvas starts as a green picture
  // White brush: opaque on the left quarter, half transparent on the next quarter.
  TextureId brush = texture(2, 1, {255, 255, 255, 255, 255, 255, 255, 128});
  renderer_->drawQuad(rectQuad(0, 0, kSize / 2, kSize), brush, kBrush);
  renderer_->endTarget();

  renderer_->drawQuad(rectQuad(0, 0, kSize, kSize, kRed), kPlainTexture, kNormal);  // beneath
  renderer_->drawQuad(rectQuad(0, 0, kSize, kSize), renderer_->targetTexture(canvas), kNormal);
  EXPECT_TRUE(near(frameAt(2, 32), kRed));                    // fully erased: red shows
  EXPECT_TRUE(near(frameAt(29, 32), {128, 127, 0, 255}, 6));  // half erased: half of each
  EXPECT_TRUE(near(frameAt(48, 32), kGreen));                 // untouched canvas
}

TEST_F(Gles2RendererTest, LaterQuadsCoverEarlierOnesAcrossBatches) {
  TextureId red = texture(1, 1, {255, 0, 0, 255});
  TextureId blue = texture(1, 1, {0, 0, 255, 255});
  renderer_->drawQuad(rectQuad(0, 0, 40, 40), red, kNormal);
  renderer_->drawQuad(rectQuad(20, 20, 40, 40), blue, kNormal);
  renderer_->drawQuad(rectQuad(30, 30, 10, 10), red, kNormal);
  renderer_->drawQuad(rectQuad(10, 10, 5, 5, kGreen), kPlainTexture, kNormal);
  EXPECT_TRUE(near(frameAt(5, 5), kRed));
  EXPECT_TRUE(near(frameAt(25, 25), kBlue));  // blue over the first red
  EXPECT_TRUE(near(frameAt(35, 35), kRed));   // the second red over blue
  EXPECT_TRUE(near(frameAt(12, 12), kGreen));
  EXPECT_TRUE(near(frameAt(50, 50), kBlue));
}

TEST_F(Gles2RendererTest, ConsecutiveQuadsSharingStateGoOutInOneDrawCall) {
  TextureId a = texture(1, 1, {255, 0, 0, 255});
  TextureId b = texture(1, 1, {0, 255, 0, 255});
  struct Case {
    const char* name;
    std::vector<std::pair<TextureId, BlendState>> quads;
    int drawCalls;
  };
  const Case cases[] = {
      {"one texture", {{a, kNormal}, {a, kNormal}, {a, kNormal}}, 1},
      {"alternating textures", {{a, kNormal}, {b, kNormal}, {a, kNormal}}, 3},
      {"same texture, blend changes", {{a, kNormal}, {a, kBrush}, {a, kBrush}}, 2},
      {"plain quads", {{kPlainTexture, kNormal}, {kPlainTexture, kNormal}}, 1},
      {"nothing", {}, 0},
  };
  for (const Case& c : cases) {
    renderer_->beginFrame(kSize, kSize, world());
    for (auto [texture, blend] : c.quads) renderer_->drawQuad(rectQuad(0, 0, 8, 8), texture, blend);
    renderer_->endFrame();
    EXPECT_EQ(renderer_->stats().drawCalls, c.drawCalls) << c.name;
    EXPECT_EQ(renderer_->stats().quads, static_cast<int>(c.quads.size())) << c.name;
  }
}

// The frame's pixels by blend, as the fill floor's figures need them: each quad's area in view
// pixels, cut to the view and the clip, overlaps counted again, {One, Zero} unblended.
TEST_F(Gles2RendererTest, AFramesPixelsAreCountedByBlendInsideTheViewAndTheClip) {
  const BlendState replace{blend::One, blend::Zero}, add{blend::One, blend::One};
  Quad diamond;  // a square of side 16 * sqrt(2) turned by 45 degrees, its centre at (32, 32)
  const float corners[4][2] = {{32, 16}, {48, 32}, {32, 48}, {16, 32}};
  for (int i = 0; i < 4; ++i)
    diamond.corners[i].x = corners[i][0], diamond.corners[i].y = corners[i][1];
  struct Case {
    const char* name;
    RenderRect world;
    std::optional<RenderRect> clip;
    std::vector<std::pair<Quad, BlendState>> quads;
    double blended, unblended;
  };
  const Case cases[] = {
      {"the view, replacing", world(), {}, {{rectQuad(0, 0, kSize, kSize), replace}}, 0, 4096},
      {"half past the left edge", world(), {}, {{rectQuad(-16, 0, 32, kSize), kNormal}}, 1024, 0},
      {"wholly outside", world(), {}, {{rectQuad(kSize, 0, 8, 8), kNormal}}, 0, 0},
      {"turned", world(), {}, {{diamond, kNormal}}, 512, 0},
      {"two overlapping, one additive",
       world(),
       {},
       {{rectQuad(0, 0, 8, 8), kNormal}, {rectQuad(4, 4, 8, 8), add}},
       128,
       0},
      {"inside a clip",
       world(),
       RenderRect{8, 8, 16, 16},
       {{rectQuad(0, 0, kSize, kSize), kNormal}, {rectQuad(0, 0, 16, 16), replace}},
       256,
       64},
      {"two points a pixel",
       RenderRect{0, 0, 128, 128},
       {},
       {{rectQuad(0, 0, 64, 64), kNormal}},
       1024,
       0},
  };
  for (const Case& c : cases) {
    renderer_->beginFrame(kSize, kSize, c.world);
    if (c.clip) renderer_->pushClip(*c.clip);
    for (const auto& [quad, blend] : c.quads) renderer_->drawQuad(quad, kPlainTexture, blend);
    if (c.clip) renderer_->popClip();
    renderer_->endFrame();
    EXPECT_NEAR(renderer_->stats().blendedPixels, c.blended, 1e-3) << c.name;
    EXPECT_NEAR(renderer_->stats().unblendedPixels, c.unblended, 1e-3) << c.name;
  }
  renderer_->beginFrame(kSize, kSize, world());
  EXPECT_EQ(renderer_->stats().blendedPixels, 0) << "a new frame counts afresh";
}

TEST_F(Gles2RendererTest, AFullBatchSplitsWithoutLosingQuads) {
  for (int i = 0; i < QuadBatch::kMaxQuads + 1; ++i)
    renderer_->drawQuad(rectQuad(0, 0, kSize, kSize, i == QuadBatch::kMaxQuads ? kBlue : kRed),
                        kPlainTexture, kNormal);
  EXPECT_TRUE(near(frameAt(32, 32), kBlue));  // the one quad past the limit still lands on top
  EXPECT_EQ(renderer_->stats().drawCalls, 2);
}

TEST_F(Gles2RendererTest, TargetReadsBackTopDownAndDrawsUpright) {
  TargetId target = renderer_->createTarget(16, 8);
  ASSERT_NE(target, 0u);
  // The target covers world (100, 200)-(132, 216): two points per pixel.
  renderer_->beginTarget(target, RenderRect{100, 200, 32, 16});
  renderer_->clear(0, 0, 1, 1);
  renderer_->drawQuad(rectQuad(100, 208, 32, 8, kRed), kPlainTexture, kNormal);  // upper half
  renderer_->endTarget();

  std::vector<uint8_t> rows;
  ASSERT_TRUE(renderer_->readTarget(target, rows));
  ASSERT_EQ(rows.size(), 16u * 8 * 4);
  EXPECT_TRUE(near(pixelAt(rows, 16, 8, 8, 7), kRed));  // top row first...
  EXPECT_TRUE(near(pixelAt(rows, 16, 8, 8, 4), kRed));
  EXPECT_TRUE(near(pixelAt(rows, 16, 8, 8, 3), kBlue));  // ...bottom row last
  EXPECT_TRUE(near(pixelAt(rows, 16, 8, 8, 0), kBlue));

  // Drawn on screen like a picture, its red half stays on top.
  renderer_->drawQuad(rectQuad(0, 0, kSize, kSize), renderer_->targetTexture(target), kNormal);
  EXPECT_TRUE(near(frameAt(32, 60), kRed));
  EXPECT_TRUE(near(frameAt(32, 4), kBlue));
}

TEST_F(Gles2RendererTest, TargetsWorkOutsideAFrameAndDrawingReturnsToTheFrame) {
  renderer_->endFrame();
  TargetId target = renderer_->createTarget(4, 4);
  renderer_->beginTarget(target, RenderRect{0, 0, 4, 4});
  renderer_->drawQuad(rectQuad(0, 0, 4, 4, kGreen), kPlainTexture, kNormal);
  renderer_->endTarget();
  std::vector<uint8_t> rows;
  ASSERT_TRUE(renderer_->readTarget(target, rows));
  EXPECT_TRUE(near(pixelAt(rows, 4, 4, 1, 1), kGreen));

  renderer_->beginFrame(kSize, kSize, world());
  renderer_->beginTarget(target, RenderRect{0, 0, 4, 4});
  renderer_->drawQuad(rectQuad(0, 0, 4, 4, kRed), kPlainTexture, kNormal);
  renderer_->endTarget();
  renderer_->drawQuad(rectQuad(0, 0, 8, 8, kBlue), kPlainTexture, kNormal);
  EXPECT_TRUE(near(frameAt(4, 4), kBlue));     // on the frame, not in the target
  EXPECT_TRUE(near(frameAt(20, 20), kBlack));  // the target's red did not reach the frame
}

TEST_F(Gles2RendererTest, ClipsLimitDrawingAndNest) {
  auto fill = [&] {
    renderer_->drawQuad(rectQuad(0, 0, kSize, kSize, kRed), kPlainTexture, kNormal);
  };
  renderer_->pushClip(RenderRect{10, 10, 30, 30});
  renderer_->pushClip(RenderRect{20, 0, 40, 20});  // inner: only (20..40, 10..20) remains
  fill();
  renderer_->popClip();
  renderer_->drawQuad(rectQuad(0, 30, kSize, 10, kGreen), kPlainTexture, kNormal);
  renderer_->popClip();
  renderer_->drawQuad(rectQuad(0, 60, kSize, 4, kBlue), kPlainTexture, kNormal);

  EXPECT_TRUE(near(frameAt(25, 15), kRed));
  EXPECT_TRUE(near(frameAt(15, 15), kBlack));  // outside the inner clip
  EXPECT_TRUE(near(frameAt(25, 25), kBlack));  // above the inner clip
  EXPECT_TRUE(near(frameAt(15, 35), kGreen));  // the outer clip again after one pop
  EXPECT_TRUE(near(frameAt(45, 35), kBlack));
  EXPECT_TRUE(near(frameAt(50, 62), kBlue));  // no clip after both pops
}

TEST_F(Gles2RendererTest, ClipInsideATargetFollowsItsWorld) {
  TargetId target = renderer_->createTarget(8, 8);
  renderer_->beginTarget(target, RenderRect{0, 0, 8, 8});
  renderer_->pushClip(RenderRect{0, 6, 8, 2});  // the top two rows
  renderer_->drawQuad(rectQuad(0, 0, 8, 8, kRed), kPlainTexture, kNormal);
  renderer_->popClip();
  renderer_->endTarget();
  std::vector<uint8_t> rows;
  ASSERT_TRUE(renderer_->readTarget(target, rows));
  EXPECT_TRUE(near(pixelAt(rows, 8, 8, 4, 7), kRed));
  EXPECT_TRUE(near(pixelAt(rows, 8, 8, 4, 6), kRed));
  EXPECT_TRUE(near(pixelAt(rows, 8, 8, 4, 5), {0, 0, 0, 0}));
}

TEST_F(Gles2RendererTest, ClearIgnoresClips) {
  renderer_->pushClip(RenderRect{0, 0, 4, 4});
  renderer_->clear(0, 0, 1, 1);
  renderer_->popClip();
  EXPECT_TRUE(near(frameAt(40, 40), kBlue));
}

TEST_F(Gles2RendererTest, TexturesAreCountedAndReleased) {
  const std::vector<uint8_t> pixel{1, 2, 3, 4};
  const RenderStats before = renderer_->stats();
  TextureId a = texture(1, 1, pixel);
  TextureId b = texture(1, 1, pixel);
  EXPECT_NE(a, b);
  EXPECT_EQ(renderer_->stats().textureUploads, before.textureUploads + 2);
  EXPECT_EQ(renderer_->stats().texturesAlive, before.texturesAlive + 2);

  // A texture freed while its quads wait still draws them first.
  TextureId red = texture(1, 1, {255, 0, 0, 255});
  renderer_->drawQuad(rectQuad(0, 0, kSize, kSize), red, kNormal);
  renderer_->destroyTexture(red);
  renderer_->destroyTexture(a);
  renderer_->destroyTexture(a);  // twice is harmless
  EXPECT_EQ(renderer_->stats().texturesAlive, before.texturesAlive + 1);
  EXPECT_TRUE(near(frameAt(32, 32), kRed));

  // Targets' textures are not pictures: freeing one by texture id does nothing.
  TargetId target = renderer_->createTarget(2, 2);
  renderer_->destroyTexture(renderer_->targetTexture(target));
  EXPECT_NE(renderer_->targetTexture(target), 0u);
  std::vector<uint8_t> rows;
  EXPECT_TRUE(renderer_->readTarget(target, rows));
  renderer_->destroyTarget(target);
  EXPECT_FALSE(renderer_->readTarget(target, rows));
  EXPECT_EQ(renderer_->targetTexture(target), 0u);
}

TEST_F(Gles2RendererTest, BadRequestsGiveNothingAndMisuseIsLogged) {
  std::vector<std::string> lines;
  setLogSink([&](std::string_view line) { lines.emplace_back(line); });
  const uint8_t pixel[4] = {};
  EXPECT_EQ(renderer_->createTexture(0, 4, pixel), 0u);
  EXPECT_EQ(renderer_->createTexture(4, 4, nullptr), 0u);
  EXPECT_EQ(renderer_->createTexture(1 << 20, 1, pixel), 0u);
  EXPECT_EQ(renderer_->createTarget(-1, 4), 0u);
  renderer_->beginTarget(12345, world());  // unknown target: drawing stays on the frame
  renderer_->endTarget();
  renderer_->popClip();
  setLogSink(nullptr);
  EXPECT_EQ(lines.size(), 3u);  // the unknown target, the unmatched end and pop

  renderer_->drawQuad(rectQuad(0, 0, 8, 8, kGreen), 999, kNormal);  // unknown texture: plain
  EXPECT_TRUE(near(frameAt(4, 4), kGreen));
}

TEST(EglOffscreenTest, ResizesAndKeepsItsSizeWhenAskedTheImpossible) {
  std::string why;
  auto offscreen = EglOffscreen::create(8, 4, &why);
  if (!offscreen) GTEST_SKIP() << "EGL cannot start here: " << why;
  EXPECT_EQ(offscreen->readPixels().size(), 8u * 4 * 4);
  EXPECT_NE(offscreen->rendererName(), "");
  ASSERT_TRUE(offscreen->resize(20, 10));
  EXPECT_EQ(offscreen->readPixels().size(), 20u * 10 * 4);
  setLogSink([](std::string_view) {});
  EXPECT_FALSE(offscreen->resize(0, 10));
  setLogSink(nullptr);
  EXPECT_EQ(offscreen->width(), 20);
  EXPECT_EQ(offscreen->readPixels().size(), 20u * 10 * 4);
}

}  // namespace
}  // namespace bw::testing
