// The draw pass on the GLES 2 backend: small scenes drawn offscreen and checked pixel by pixel.
#include "engine/render/draw_pass.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/stage.h"
#include "engine/core/layer.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/particles/particle_system.h"
#include "engine/render/render_texture.h"
#include "engine/widgets/progress_bar.h"
#include "tests/engine/platform/gles2_test_support.h"

namespace bw::testing {
namespace {

const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};
const Rgba kGreen{0, 255, 0, 255};
const Rgba kBlue{0, 0, 255, 255};

RefPtr<Texture> picture(int width, int height, std::vector<uint8_t> rgba) {
  return Texture::fromImage(Image{width, height, std::move(rgba)});
}

// Left pixel red, right pixel green.
RefPtr<Texture> redGreen() { return picture(2, 1, {255, 0, 0, 255, 0, 255, 0, 255}); }

RefPtr<Texture> plain(Rgba c) {
  return picture(1, 1, {uint8_t(c.r), uint8_t(c.g), uint8_t(c.b), uint8_t(c.a)});
}

// A 64 x 64 view showing a 64 x 64 design area: one point per pixel.
class DrawPassTest : public OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    if (IsSkipped()) return;
    Stage::instance().reset();
    Stage::instance().setViewSize(kSize, kSize);
    Stage::instance().setDesignResolution(kSize, kSize, FitPolicy::FixedHeight);
    pass_ = std::make_unique<DrawPass>(*renderer_);
    pass_->makeActive();
    scene_ = Scene::create();
    Stage::instance().startScene(scene_);
  }

  void TearDown() override {
    Stage::instance().reset();
    scene_ = nullptr;
    pass_.reset();
    OffscreenTest::TearDown();
  }

  // Draws a frame and returns the pixel under world point (x, y).
  Rgba drawnAt(int x, int y) {
    pass_->drawFrame();
    return pixelAt(offscreen_->readPixels(), kSize, kSize, x, y);
  }

  RefPtr<Sprite> addSprite(RefPtr<Texture> texture, Vec2 position, float scale, int z = 0) {
    RefPtr<Sprite> sprite = Sprite::createWithTexture(std::move(texture));
    sprite->setPosition(position);
    sprite->setScale(scale);
    scene_->addChild(sprite, z);
    return sprite;
  }

  std::unique_ptr<DrawPass> pass_;
  RefPtr<Scene> scene_;
};

TEST_F(DrawPassTest, ColourLayerAndSpriteShowAtTheirPlaces) {
  scene_->addChild(ColorLayer::create(Color3{0, 0, 255}, 255, 64, 32));  // lower half blue
  RefPtr<Sprite> sprite = addSprite(plain(kRed), Vec2{48, 48}, 8);       // 8 x 8 around (48, 48)
  EXPECT_TRUE(near(drawnAt(10, 10), kBlue));
  EXPECT_TRUE(near(drawnAt(10, 40), kBlack));
  EXPECT_TRUE(near(drawnAt(48, 48), kRed));
  EXPECT_TRUE(near(drawnAt(45, 45), kRed));
  EXPECT_TRUE(near(drawnAt(53, 48), kBlack));

  sprite->setColor(Color3{255, 255, 0});  // tint multiplies: red stays red
  sprite->setOpacity(128);
  EXPECT_TRUE(near(drawnAt(48, 48), {128, 0, 0, 255}));
}

// A 2 x 1 picture (red | green) scaled up; where its red half lands.
TEST_F(DrawPassTest, AnchorScaleRotationAndMirroringPlaceThePicture) {
  struct Case {
    const char* name;
    Vec2 anchor;
    float rotation;
    bool flipX;
    Vec2 redAt, greenAt;
  };
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, 0, false, {26, 32}, {38, 32}},
      {"bottom-left anchor", {0, 0}, 0, false, {36, 36}, {48, 36}},
      {"mirrored", {0.5f, 0.5f}, 0, true, {38, 32}, {26, 32}},
      {"turned 90 degrees clockwise", {0.5f, 0.5f}, 90, false, {32, 38}, {32, 26}},
      {"turned and mirrored", {0.5f, 0.5f}, 90, true, {32, 26}, {32, 38}},
  };
  RefPtr<Sprite> sprite = addSprite(redGreen(), Vec2{32, 32}, 10);  // 20 x 10 points
  for (const Case& c : cases) {
    sprite->setAnchorPoint(c.anchor);
    sprite->setRotation(c.rotation);
    sprite->setFlipX(c.flipX);
    EXPECT_TRUE(near(drawnAt(int(c.redAt.x), int(c.redAt.y)), kRed)) << c.name;
    EXPECT_TRUE(near(drawnAt(int(c.greenAt.x), int(c.greenAt.y)), kGreen)) << c.name;
  }
}

// A 32 x 8 red bar centred on (32, 32): at 50 % it covers the half its fill starts from.
TEST_F(DrawPassTest, AProgressBarAtHalfCoversHalfItsPicture) {
  struct Case {
    const char* name;
    Vec2 midpoint, rate;
    Vec2 redAt, blackAt;
  };
  const Case cases[] = {
      {"from the left", {0, 0.5f}, {1, 0}, {20, 32}, {44, 32}},
      {"from the bottom", {0.5f, 0}, {0, 1}, {32, 29}, {32, 35}},
  };
  RefPtr<Texture> white = picture(32, 8, std::vector<uint8_t>(32 * 8 * 4, 255));
  RefPtr<ProgressBar> bar = ProgressBar::create(Sprite::createWithTexture(white));
  bar->setColor(Color3{255, 0, 0});
  bar->setPosition(32, 32);
  scene_->addChild(bar);
  for (const Case& c : cases) {
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(50);
    EXPECT_TRUE(near(drawnAt(int(c.redAt.x), int(c.redAt.y)), kRed)) << c.name;
    EXPECT_TRUE(near(drawnAt(int(c.blackAt.x), int(c.blackAt.y)), kBlack)) << c.name;
  }
  bar->setPercentage(100);
  EXPECT_TRUE(near(drawnAt(44, 32), kRed));
}

TEST_F(DrawPassTest, TreeOrderDecidesWhatIsOnTop) {
  RefPtr<Sprite> parent = addSprite(plain(kRed), Vec2{32, 32}, 20);
  // Children sit in the parent's content space (1 x 1, scaled 20): 0.5 is its centre.
  RefPtr<Sprite> below = Sprite::createWithTexture(plain(kBlue));
  below->setPosition(0.5f, 0.5f);
  below->setScale(2);  // twice the parent's size, but drawn before it
  parent->addChild(below, -1);
  RefPtr<Sprite> above = Sprite::createWithTexture(plain(kGreen));
  above->setPosition(0.25f, 0.25f);
  above->setScale(0.3f);
  parent->addChild(above, 1);
  RefPtr<Sprite> hidden = Sprite::createWithTexture(plain(kBlack));
  hidden->setPosition(0.5f, 0.5f);
  hidden->setVisible(false);
  parent->addChild(hidden, 5);

  EXPECT_TRUE(near(drawnAt(38, 38), kRed));    // parent over its negative-z child
  EXPECT_TRUE(near(drawnAt(24, 24), kGreen));  // positive-z child over the parent
  EXPECT_TRUE(near(drawnAt(50, 50), kBlue));   // the child's part outside the parent
  // A later sibling with the same z covers an earlier one; a lower z goes under.
  addSprite(plain(kGreen), Vec2{32, 32}, 4);
  EXPECT_TRUE(near(drawnAt(32, 32), kGreen));
  addSprite(plain(kBlue), Vec2{32, 32}, 4, -5);
  EXPECT_TRUE(near(drawnAt(32, 32), kGreen));
}

TEST_F(DrawPassTest, FadeVeilDarkensTheSceneThroughTheTransition) {
  scene_->addChild(ColorLayer::create(Color3{255, 255, 255}, 255));
  RefPtr<Scene> next = Scene::create();
  next->addChild(ColorLayer::create(Color3{0, 255, 0}, 255));
  Stage::instance().replaceScene(next, 1.0f);
  EXPECT_TRUE(near(drawnAt(5, 5), {255, 255, 255, 255}));
  Stage::instance().advanceFrames(15);  // a quarter: half dark
  EXPECT_TRUE(near(drawnAt(5, 5), {128, 128, 128, 255}, 8));
  Stage::instance().advanceFrames(45);  // the end: the new scene in full
  EXPECT_TRUE(near(drawnAt(5, 5), kGreen));
}

TEST_F(DrawPassTest, RenderTextureIsDrawnIntoReadBackAndShown) {
  RefPtr<RenderTexture> canvas = RenderTexture::create(16, 8);
  RefPtr<Sprite> stamp = Sprite::createWithTexture(plain(kRed));
  stamp->setAnchorPoint(Vec2{0, 0});
  stamp->setPosition(0, 4);
  stamp->setScale(16, 4);  // the upper half
  canvas->beginWithClear(0, 0, 1, 1);
  canvas->drawNode(*stamp);
  canvas->end();

  Image pixels;
  ASSERT_TRUE(canvas->readPixels(pixels));
  ASSERT_EQ(pixels.width, 16);
  EXPECT_TRUE(near(pixelAt(pixels.rgba, 16, 8, 8, 6), kRed));  // rows top-down
  EXPECT_TRUE(near(pixelAt(pixels.rgba, 16, 8, 8, 1), kBlue));

  canvas->setPosition(32, 32);  // centred there: covers (24, 28)-(40, 36)
  scene_->addChild(canvas);
  EXPECT_TRUE(near(drawnAt(32, 34), kRed));
  EXPECT_TRUE(near(drawnAt(32, 29), kBlue));
  EXPECT_TRUE(near(drawnAt(20, 32), kBlack));
}

// The colouring canvas: a copy of what lies beneath, erased by brush stamps blended with
// source zero / destination one minus source colour, so the colour underneath shows through.
TEST_F(DrawPassTest, BrushStampsUncoverTheColourUnderTheCanvas) {
  scene_->addChild(ColorLayer::create(Color3{255, 0, 0}, 255), 1);  // the current colour
  RefPtr<RenderTexture> canvas = RenderTexture::create(kSize, kSize);
  canvas->setPosition(32, 32);
  scene_->addChild(canvas, 3);
  canvas->beginWithClear(1, 1, 1, 1);  // white paper
  canvas->end();
  EXPECT_TRUE(near(drawnAt(10, 10), {255, 255, 255, 255}));

  RefPtr<Sprite> brush = Sprite::createWithTexture(plain({255, 255, 255, 255}));
  brush->setBlendFunc(BlendFunc{BlendFactor::Zero, BlendFactor::OneMinusSrcColor});
  brush->setScale(6);
  canvas->begin();
  for (float x : {10.0f, 14.0f, 18.0f}) {
    brush->setPosition(x, 10);
    canvas->drawNode(*brush);
  }
  canvas->end();
  EXPECT_TRUE(near(drawnAt(8, 10), kRed));
  EXPECT_TRUE(near(drawnAt(20, 10), kRed));
  EXPECT_TRUE(near(drawnAt(30, 10), {255, 255, 255, 255}));
  EXPECT_TRUE(near(drawnAt(14, 20), {255, 255, 255, 255}));
}

TEST_F(DrawPassTest, CapturedFrameMatchesTheFrameTopDown) {
  scene_->addChild(ColorLayer::create(Color3{0, 0, 255}, 255, 64, 16));  // bottom quarter
  Image shot;
  ASSERT_TRUE(pass_->captureFrame(shot));
  ASSERT_EQ(shot.width, kSize);
  ASSERT_EQ(shot.height, kSize);
  EXPECT_TRUE(near(pixelAt(shot.rgba, kSize, kSize, 5, 5), kBlue));
  EXPECT_TRUE(near(pixelAt(shot.rgba, kSize, kSize, 5, 40), kBlack));
  pass_->drawFrame();
  EXPECT_EQ(shot.rgba, offscreen_->readPixels());
}

// A 200 x 160 picture of changing colours: an opaque core, a translucent ring four pixels wide
// round it and transparent margins of different widths.
RefPtr<Texture> framedPicture() {
  constexpr int kW = 200, kH = 160, kLeft = 7, kTop = 9, kRight = 13, kBottom = 16;
  Image image{kW, kH, std::vector<uint8_t>(kW * kH * 4)};
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const int out = std::max(
          {kLeft - x, x - (kW - 1 - kRight), kTop - y, y - (kH - 1 - kBottom)});
      uint8_t* p = &image.rgba[size_t(y * kW + x) * 4];
      p[0] = uint8_t(x * 7), p[1] = uint8_t(y * 5), p[2] = uint8_t(x ^ y);
      p[3] = out <= 0 ? 255 : out <= 4 ? uint8_t(255 - 50 * out) : 0;
    }
  return Texture::fromImage(std::move(image));
}

// Drawn at 1.39 view pixels a point, from places between pixels, mirrored and shrunk: the
// opaque insides go unblended and the frame is the plain draw's to the last bit.
TEST_F(DrawPassTest, AnOpaqueInsideDrawnUnblendedLeavesThePlainDrawsPicture) {
  Stage::instance().setViewSize(333, 250);
  Stage::instance().setDesignResolution(240, 180, FitPolicy::FixedHeight);
  scene_->addChild(ColorLayer::create(Color3{30, 160, 60}, 255));
  RefPtr<Texture> framed = framedPicture();
  addSprite(framed, {101.3f, 88.6f}, 1);
  RefPtr<Sprite> mirrored = addSprite(framed, {150.45f, 95.2f}, 0.83f);
  mirrored->setFlipX(true);
  addSprite(framed, {120.7f, 70.1f}, 0.91f)->setColor(Color3{250, 180, 90});
  Image saved, plain;
  const uint64_t cutBefore = pass_->cutQuadCount();
  const RenderStats before = renderer_->stats();
  ASSERT_TRUE(pass_->captureFrame(saved));
  EXPECT_EQ(pass_->cutQuadCount() - cutBefore, 3u);
  const RenderStats savedStats = renderer_->stats();
  pass_->setSavingPixels(false);
  ASSERT_TRUE(pass_->captureFrame(plain));
  const RenderStats& plainStats = renderer_->stats();
  EXPECT_EQ(saved.rgba, plain.rgba);
  // The plain draw blends every sprite; the cut one fills most of each unblended.
  const int64_t blendedSaved = savedStats.blendedPixels - before.blendedPixels;
  const int64_t blendedPlain = plainStats.blendedPixels - savedStats.blendedPixels;
  EXPECT_LT(blendedSaved * 4, blendedPlain);
  EXPECT_NEAR(double(blendedSaved + savedStats.unblendedPixels - before.unblendedPixels),
              double(blendedPlain + plainStats.unblendedPixels - savedStats.unblendedPixels),
              0.001 * double(blendedPlain));
}

TEST_F(DrawPassTest, APictureTooBigToUploadIsLoggedOnceAndDrawsNothing) {
  std::vector<uint8_t> pixels((1 << 15) * 4, 255);
  pixels[0] = 0;  // not one colour, which would go up as one pixel
  RefPtr<Texture> huge = Texture::fromImage(Image{1 << 15, 1, std::move(pixels)}, "huge.png");
  addSprite(huge, Vec2{32, 32}, 0.002f);
  std::vector<std::string> lines;
  setLogSink([&](std::string_view line) { lines.emplace_back(line); });
  for (int frame = 0; frame < 3; ++frame) EXPECT_TRUE(near(drawnAt(32, 32), kBlack));
  setLogSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("\"huge.png\""), std::string::npos);
}

// One still particle, 20 points wide, centred on its system.
ParticleConfig oneParticle(ParticleColor color, float spin) {
  ParticleConfig config;
  config.maxParticles = 1;
  config.emissionRate = 100;
  config.life = 100;
  config.startSize = config.endSize = 20;
  config.startSpin = config.endSpin = spin;
  config.startColor = config.endColor = color;
  return config;
}

TEST_F(DrawPassTest, ParticlesAreTurnedTintedSquaresWithTheFilesBlend) {
  RefPtr<ParticleSystem> square = ParticleSystem::createWithConfig(oneParticle({1, 0, 0, 1}, 0));
  square->setPosition(20, 20);
  scene_->addChild(square);
  RefPtr<ParticleSystem> diamond = ParticleSystem::createWithConfig(oneParticle({1, 0, 0, 1}, 45));
  diamond->setPosition(44, 44);
  scene_->addChild(diamond);
  RefPtr<ParticleSystem> turned = ParticleSystem::createWithConfig(oneParticle({1, 1, 1, 1}, 90));
  turned->setTexture(redGreen());
  turned->setPosition(20, 44);
  scene_->addChild(turned);
  Stage::instance().advanceFrames(2);
  EXPECT_TRUE(near(drawnAt(20, 51), kRed));  // a quarter turn clockwise: left goes up
  EXPECT_TRUE(near(drawnAt(20, 37), kGreen));
  EXPECT_TRUE(near(drawnAt(20, 20), kRed));
  EXPECT_TRUE(near(drawnAt(28, 28), kRed));  // a corner of the square
  EXPECT_TRUE(near(drawnAt(32, 20), kBlack));
  EXPECT_TRUE(near(drawnAt(44 + 12, 44), kRed));  // turned 45 degrees: a diamond
  EXPECT_TRUE(near(drawnAt(44 + 8, 44 + 8), kBlack));

  // Straight additive from the file (source alpha, one) adds the particle's colour.
  scene_->removeAllChildren();
  scene_->addChild(ColorLayer::create(Color3{0, 0, 255}, 255));
  ParticleConfig additive = oneParticle({1, 0, 0, 0.5f}, 0);
  additive.blendSource = blend::SrcAlpha;
  additive.blendDestination = blend::One;
  RefPtr<ParticleSystem> glow = ParticleSystem::createWithConfig(additive);
  glow->setPosition(32, 32);
  scene_->addChild(glow);
  Stage::instance().advanceFrames(2);
  EXPECT_TRUE(near(drawnAt(32, 32), {128, 0, 255, 255}));
}

// A node that clips its subtree to its box, as a scroll view does.
class ClippingNode : public Node, public DrawsItself {
 public:
  void drawSelf(DrawPass&, const Transform2D&) override {}
  std::optional<Rect> clipRect() const override { return Rect{0, 0, 16, 16}; }
};

TEST_F(DrawPassTest, ANodeCanClipItsSubtree) {
  RefPtr<ClippingNode> view = makeRef<ClippingNode>();
  view->setPosition(8, 8);
  view->setContentSize(Size{16, 16});
  scene_->addChild(view);
  RefPtr<Sprite> content = Sprite::createWithTexture(plain(kRed));
  content->setScale(40);  // far larger than the view
  content->setPosition(8, 8);
  view->addChild(content);
  addSprite(plain(kBlue), Vec2{50, 50}, 4);  // after the clipped subtree: not clipped
  EXPECT_TRUE(near(drawnAt(10, 10), kRed));
  EXPECT_TRUE(near(drawnAt(23, 23), kRed));
  EXPECT_TRUE(near(drawnAt(25, 12), kBlack));
  EXPECT_TRUE(near(drawnAt(50, 50), kBlue));
}

}  // namespace
}  // namespace bw::testing
