// The draw pass on the counting renderer: batching, uploads and their release, without a GPU.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/stage.h"
#include "engine/core/layer.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/render/draw_pass.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_texture.h"

namespace bw {
namespace {

RefPtr<Texture> picture() { return Texture::fromImage(Image{1, 1, {255, 255, 255, 255}}); }

class DrawPassCountsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stage::instance().reset();
    pass_.makeActive();
  }
  void TearDown() override { Stage::instance().reset(); }

  RefPtr<Scene> sceneOf(const std::vector<RefPtr<Texture>>& pictures) {
    RefPtr<Scene> scene = Scene::create();
    for (const RefPtr<Texture>& p : pictures) scene->addChild(Sprite::createWithTexture(p));
    return scene;
  }

  void show(RefPtr<Scene> scene) {
    Stage::instance().replaceScene(std::move(scene));
    Stage::instance().advanceFrames(1);
    pass_.drawFrame();
  }

  NullRenderer renderer_;
  DrawPass pass_{renderer_};
};

TEST_F(DrawPassCountsTest, ConsecutiveSpritesOfOnePictureShareADrawCall) {
  RefPtr<Texture> a = picture(), b = picture();
  struct Case {
    const char* name;
    std::vector<RefPtr<Texture>> pictures;
    int drawCalls;
  };
  const Case cases[] = {
      {"one picture", {a, a, a}, 1},
      {"alternating pictures", {a, b, a}, 3},
      {"grouped pictures", {a, a, b, b}, 2},
  };
  for (const Case& c : cases) {
    show(sceneOf(c.pictures));
    EXPECT_EQ(renderer_.stats().drawCalls, c.drawCalls) << c.name;
    EXPECT_EQ(renderer_.stats().quads, int(c.pictures.size())) << c.name;
  }
  // A colour layer between two sprites of one picture splits them.
  RefPtr<Scene> scene = sceneOf({a});
  scene->addChild(ColorLayer::create(Color3::black(), 255));
  scene->addChild(Sprite::createWithTexture(a));
  show(scene);
  EXPECT_EQ(renderer_.stats().drawCalls, 3);
}

// Quads that would leave no pixel (parked far off screen, shrunk to nothing) cost nothing, so a
// screen's parked pieces and hidden thumbnails are free; one partly on screen is drawn.
TEST_F(DrawPassCountsTest, QuadsThatLeaveNoPixelAreSkipped) {
  RefPtr<Texture> a = picture();
  RefPtr<Scene> scene = Scene::create();
  auto place = [&](Vec2 at, float scale) {
    RefPtr<Sprite> sprite = Sprite::createWithTexture(a);
    sprite->setPosition(at);
    sprite->setScale(scale);
    scene->addChild(sprite);
  };
  place({100000, 100000}, 1);  // parked
  place({650, 384}, 0);        // shrunk to nothing
  place({-0.25f, 384}, 1);     // partly on screen
  place({650, 384}, 1);
  show(scene);
  EXPECT_EQ(renderer_.stats().quads, 2);
  EXPECT_EQ(renderer_.stats().drawCalls, 1);
}

TEST_F(DrawPassCountsTest, PicturesUploadOnceAndGoWhenNoNodeUsesThem) {
  RefPtr<Texture> kept = picture(), dropped = picture(), hidden = picture();
  show(sceneOf({kept, kept, dropped}));
  EXPECT_EQ(renderer_.stats().textureUploads, 2);
  pass_.drawFrame();
  EXPECT_EQ(renderer_.stats().textureUploads, 2);  // not again next frame

  RefPtr<Scene> next = sceneOf({kept});
  RefPtr<Sprite> invisible = Sprite::createWithTexture(hidden);
  invisible->setVisible(false);
  next->addChild(invisible);
  show(next);
  EXPECT_EQ(renderer_.stats().texturesAlive, 1);  // "dropped" released, "kept" held
  EXPECT_EQ(renderer_.stats().textureUploads, 2);

  invisible->setVisible(true);  // uploaded when first drawn
  pass_.drawFrame();
  EXPECT_EQ(renderer_.stats().textureUploads, 3);
  EXPECT_EQ(pass_.uploadedTextureCount(), 2u);
}

// The most textures alive at once, seen at each upload.
class PeakCountingRenderer : public NullRenderer {
 public:
  TextureId createTexture(int width, int height, const uint8_t* rgba) override {
    const TextureId id = NullRenderer::createTexture(width, height, rgba);
    peakAlive = std::max(peakAlive, stats().texturesAlive);
    return id;
  }
  int peakAlive = 0;
};

// The sizes of the pictures uploaded, in order.
class SizeRecordingRenderer : public NullRenderer {
 public:
  TextureId createTexture(int width, int height, const uint8_t* rgba) override {
    sizes.push_back({width, height});
    return NullRenderer::createTexture(width, height, rgba);
  }
  std::vector<std::pair<int, int>> sizes;
};

// A picture of one colour goes up as a single pixel, which samples the same; any other whole.
TEST(DrawPassUploads, APictureOfOneColourGoesUpAsOnePixel) {
  Stage::instance().reset();
  SizeRecordingRenderer renderer;
  DrawPass pass(renderer);
  pass.makeActive();
  std::vector<uint8_t> veil(40 * 30 * 4);
  for (size_t i = 0; i < veil.size(); i += 4) veil[i + 3] = 128;  // half-transparent black
  std::vector<uint8_t> marked = veil;
  marked[marked.size() - 1] = 127;  // the last pixel differs
  RefPtr<Scene> scene = Scene::create();
  for (const std::vector<uint8_t>* pixels : {&veil, &marked})
    scene->addChild(Sprite::createWithTexture(Texture::fromImage(Image{40, 30, *pixels})));
  Stage::instance().replaceScene(scene);
  Stage::instance().advanceFrames(1);
  pass.drawFrame();
  EXPECT_EQ(renderer.sizes, (std::vector<std::pair<int, int>>{{1, 1}, {40, 30}}));
  Stage::instance().reset();
}

TEST(DrawPassSceneChange, TheOldScenesPicturesGoBeforeTheNewScenesAreUploaded) {
  Stage::instance().reset();
  PeakCountingRenderer renderer;
  DrawPass pass(renderer);
  pass.makeActive();
  RefPtr<Texture> shared = picture();
  auto show = [&](std::vector<RefPtr<Texture>> pictures) {
    RefPtr<Scene> scene = Scene::create();
    for (const RefPtr<Texture>& p : pictures) scene->addChild(Sprite::createWithTexture(p));
    Stage::instance().replaceScene(scene);
    Stage::instance().advanceFrames(1);
    pass.drawFrame();
  };
  show({shared, picture(), picture(), picture()});
  renderer.peakAlive = 0;
  show({shared, picture(), picture()});
  EXPECT_EQ(renderer.peakAlive, 3);  // never the old scene's three beside the new two
  EXPECT_EQ(renderer.stats().texturesAlive, 3);
  EXPECT_EQ(renderer.stats().textureUploads, 6);  // the shared picture stayed up
  Stage::instance().reset();
}

TEST_F(DrawPassCountsTest, ChangedPixelsAreUploadedAgain) {
  RefPtr<Texture> texture = picture();
  show(sceneOf({texture}));
  texture->setPixels(Image{2, 2, std::vector<uint8_t>(16, 9)});
  pass_.drawFrame();
  EXPECT_EQ(renderer_.stats().textureUploads, 2);
  EXPECT_EQ(renderer_.stats().texturesAlive, 1);
}

TEST_F(DrawPassCountsTest, EmptyAndBrokenPicturesDrawNothing) {
  RefPtr<Scene> scene = Scene::create();
  scene->addChild(Sprite::create());                                        // no picture
  scene->addChild(Sprite::createWithTexture(Texture::fromImage(Image{})));  // no pixels
  scene->addChild(Sprite::createWithTexture(Texture::fromImage(Image{4, 4, {1, 2}})));  // short
  show(scene);
  EXPECT_EQ(renderer_.stats().quads, 0);
  EXPECT_EQ(renderer_.stats().textureUploads, 0);
}

TEST_F(DrawPassCountsTest, HeadlessCaptureAndRenderTextureHaveTheirShapes) {
  Stage::instance().setViewSize(130, 77);
  show(sceneOf({picture()}));
  Image shot;
  ASSERT_TRUE(pass_.captureFrame(shot));
  EXPECT_EQ(shot.width, 130);
  EXPECT_EQ(shot.rgba.size(), 130u * 77 * 4);

  RefPtr<RenderTexture> canvas = RenderTexture::create(20, 10);
  canvas->beginWithClear(1, 1, 1, 1);
  canvas->drawNode(*Sprite::createWithTexture(picture()));
  canvas->end();
  Image pixels;
  ASSERT_TRUE(canvas->readPixels(pixels));
  EXPECT_EQ(pixels.rgba.size(), 20u * 10 * 4);
}

TEST_F(DrawPassCountsTest, RenderTexturesOutliveTheirPassQuietly) {
  RefPtr<RenderTexture> canvas;
  {
    NullRenderer other;
    DrawPass shortLived(other);
    shortLived.makeActive();
    canvas = RenderTexture::create(8, 8);
  }
  canvas->beginWithClear(0, 0, 0, 1);  // nothing to draw into any more
  canvas->end();
  Image pixels;
  EXPECT_FALSE(canvas->readPixels(pixels));
  EXPECT_EQ(&DrawPass::active(), &DrawPass::active());  // a counting pass stands in
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// What an opaque quad drawn above hides, and what it must not: the lower sprite is a 10 x 10
// picture at (50, 50) of the 1300 x 768 default screen; the cover is drawn after it.
TEST_F(DrawPassCountsTest, QuadsWhollyUnderAnOpaqueQuadAboveAreLeftOut) {
  RefPtr<Texture> opaque = Texture::fromImage(Image{10, 10, std::vector<uint8_t>(400, 255)});
  std::vector<uint8_t> halfRgba(400, 255);
  halfRgba[3] = 128;  // one pixel not opaque: the picture is no cover
  RefPtr<Texture> notQuiteOpaque = Texture::fromImage(Image{10, 10, halfRgba});
  // Visible pixels only in the middle 2 x 2: the transparent rest may stick out of a cover.
  std::vector<uint8_t> dotRgba(400, 0);
  for (int y = 4; y < 6; ++y)
    for (int x = 4; x < 6; ++x) dotRgba[(y * 10 + x) * 4 + 3] = 255;
  RefPtr<Texture> dot = Texture::fromImage(Image{10, 10, dotRgba});
  struct Case {
    const char* name;
    RefPtr<Texture> under;
    RefPtr<Texture> cover;
    Vec2 coverAt;
    float coverSize;
    float coverTurn;
    uint8_t coverOpacity;
    bool hidden;
  };
  const Case cases[] = {
      {"inside an opaque cover", opaque, opaque, {50, 50}, 3, 0, 255, true},
      {"inside a cover turned a quarter", opaque, opaque, {50, 50}, 3, 90, 255, true},
      {"sticking out of the cover", opaque, opaque, {58, 50}, 1.5f, 0, 255, false},
      {"only its transparent margin sticks out", dot, opaque, {50, 50}, 0.6f, 0, 255, true},
      {"a cover turned at a slant", opaque, opaque, {50, 50}, 3, 30, 255, false},
      {"a cover not fully opaque", opaque, notQuiteOpaque, {50, 50}, 3, 0, 255, false},
      {"a cover drawn translucent", opaque, opaque, {50, 50}, 3, 0, 254, false},
  };
  for (const Case& c : cases) {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Sprite> under = Sprite::createWithTexture(c.under);
    under->setPosition(50, 50);
    scene->addChild(under);
    RefPtr<Sprite> cover = Sprite::createWithTexture(c.cover);
    cover->setPosition(c.coverAt);
    cover->setScale(c.coverSize);
    cover->setRotation(c.coverTurn);
    cover->setOpacity(c.coverOpacity);
    scene->addChild(cover);
    const uint64_t before = pass_.hiddenQuadCount();
    show(scene);
    EXPECT_EQ(pass_.hiddenQuadCount() - before, c.hidden ? 1u : 0u) << c.name;
    EXPECT_EQ(renderer_.stats().quads, c.hidden ? 1 : 2) << c.name;
    // The plain draw draws them all.
    pass_.setSavingPixels(false);
    pass_.drawFrame();
    EXPECT_EQ(renderer_.stats().quads, 2) << c.name;
    pass_.setSavingPixels(true);
  }
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// A frame is drawn again only when something it shows changed.
TEST_F(DrawPassCountsTest, AFrameLikeTheLastOneIsNotDrawnAgain) {
  RefPtr<Texture> a = picture();
  RefPtr<Scene> scene = sceneOf({a});
  Sprite* sprite = static_cast<Sprite*>(scene->children()[0].get());
  sprite->setPosition(100, 100);
  RefPtr<RenderTexture> canvas = RenderTexture::create(8, 8);
  scene->addChild(canvas);
  Stage::instance().replaceScene(scene);
  Stage::instance().advanceFrames(1);

  struct Case {
    const char* change;
    std::function<void()> make;
    bool drawn;
  };
  const Case cases[] = {
      {"the first frame", [] {}, true},
      {"nothing", [] {}, false},
      {"a sprite moved", [&] { sprite->setPositionX(101); }, true},
      {"nothing again", [] {}, false},
      {"a tint",
       [&] {
         sprite->setColor(Color3{1, 2, 3});
       },
       true},
      {"a picture's pixels",
       [&] {
         a->setPixels(Image{1, 1, {1, 2, 3, 255}});
       },
       true},
      {"a render texture drawn into", [&] { canvas->beginWithClear(1, 0, 0, 1), canvas->end(); },
       true},
      {"moved and back", [&] { sprite->setPositionX(50), sprite->setPositionX(101); }, false},
      {"a new view size", [] { Stage::instance().setViewSize(640, 480); }, true},
  };
  for (const Case& c : cases) {
    c.make();
    EXPECT_EQ(pass_.drawFrameIfChanged(), c.drawn) << c.change;
  }
  pass_.setSavingPixels(false);
  EXPECT_TRUE(pass_.drawFrameIfChanged());  // the plain draw always draws
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

bool covers(const PixelRect& outer, const PixelRect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y &&
         outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

// Into a framebuffer that keeps its picture, a frame redraws only the pixels that can differ
// from the last one, and sends only the quads that reach them.
TEST_F(DrawPassCountsTest, AKeptPictureIsRedrawnOnlyWhereItChanged) {
  pass_.setRedrawingChangesOnly(true);
  Stage::instance().setViewSize(1300, 768);
  RefPtr<Texture> square = Texture::fromImage(Image{10, 10, std::vector<uint8_t>(400, 255)});
  RefPtr<Scene> scene = Scene::create();
  RefPtr<ColorLayer> background = ColorLayer::create(Color3{0, 0, 255}, 255);
  scene->addChild(background);
  auto place = [&](Vec2 at) {
    RefPtr<Sprite> sprite = Sprite::createWithTexture(square);
    sprite->setPosition(at);
    scene->addChild(sprite);
    return sprite;
  };
  RefPtr<Sprite> left = place({100, 100}), right = place({1000, 600});
  RefPtr<RenderTexture> canvas = RenderTexture::create(8, 8);
  canvas->setPosition(600, 100);
  scene->addChild(canvas);
  Stage::instance().replaceScene(scene);
  Stage::instance().advanceFrames(1);

  const PixelRect whole{0, 0, 1300, 768};
  struct Case {
    const char* change;
    std::function<void()> make;
    std::vector<PixelRect> mustCover;  // empty: the whole view is drawn
    int quads;
  };
  const Case cases[] = {
      {"the first frame", [] {}, {}, 4},
      {"the left square moved", [&] { left->setPositionX(104); }, {{95, 95, 14, 10}}, 2},
      {"both squares moved",
       [&] { left->setPositionX(100), right->setPositionY(610); },
       {{95, 95, 14, 10}, {995, 595, 10, 20}},
       4},
      {"a render texture drawn into",
       [&] { canvas->beginWithClear(1, 0, 0, 1), canvas->end(); },
       {{596, 96, 8, 8}},
       2},
      {"the background's colour",
       [&] {
         background->setColor(Color3{0, 255, 0});
       },
       {},
       4},
  };
  for (const Case& c : cases) {
    c.make();
    ASSERT_TRUE(pass_.drawFrameIfChanged()) << c.change;
    const std::vector<PixelRect>& drawn = pass_.redrawnPixels();
    EXPECT_EQ(renderer_.stats().quads, c.quads) << c.change;
    if (c.mustCover.empty()) {
      EXPECT_EQ(drawn, std::vector<PixelRect>{whole}) << c.change;
      continue;
    }
    ASSERT_EQ(drawn.size(), c.mustCover.size()) << c.change;
    for (const PixelRect& changed : c.mustCover) {
      EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const PixelRect& d) {
        return covers(d, changed) && d.width <= changed.width + 4 && d.height <= changed.height + 4;
      })) << c.change;
    }
  }
  // A framebuffer that does not keep its picture is always drawn whole.
  pass_.setRedrawingChangesOnly(false);
  left->setPositionX(130);
  ASSERT_TRUE(pass_.drawFrameIfChanged());
  EXPECT_EQ(pass_.redrawnPixels(), std::vector<PixelRect>{whole});
}

// A round picture turning redraws about its circle's box, not the box of its turned square
// (141 pixels wide at 45 degrees for a picture 100 wide).
TEST_F(DrawPassCountsTest, ATurnedRoundPictureIsRedrawnWithinItsCirclesBox) {
  pass_.setRedrawingChangesOnly(true);
  Stage::instance().setViewSize(1300, 768);
  Image disc{100, 100, std::vector<uint8_t>(100 * 100 * 4, 0)};
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x)
      if ((x - 49.5f) * (x - 49.5f) + (y - 49.5f) * (y - 49.5f) <= 50 * 50)
        std::fill_n(&disc.rgba[size_t(y * 100 + x) * 4], 4, uint8_t(255));
  RefPtr<Sprite> wheel = Sprite::createWithTexture(Texture::fromImage(disc));
  wheel->setPosition(400, 400);
  wheel->setRotation(40);
  RefPtr<Scene> scene = Scene::create();
  scene->addChild(ColorLayer::create(Color3{0, 0, 255}, 255));
  scene->addChild(wheel);
  Stage::instance().replaceScene(scene);
  Stage::instance().advanceFrames(1);
  ASSERT_TRUE(pass_.drawFrameIfChanged());

  wheel->setRotation(45);
  ASSERT_TRUE(pass_.drawFrameIfChanged());
  const std::vector<PixelRect>& drawn = pass_.redrawnPixels();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_TRUE(covers(drawn[0], PixelRect{350, 350, 100, 100}));
  EXPECT_LE(drawn[0].width, 116);
  EXPECT_LE(drawn[0].height, 116);
}

}  // namespace
}  // namespace bw

namespace bw {
namespace {

// A 140 x 140 picture, opaque but for a transparent rim (5 pixels wide, and `bottomRim` at the
// bottom), at one point per pixel: its opaque inside, one texel in from the core's edge, covers
// 128 x (133 - bottomRim) pixel centres.
RefPtr<Texture> framedPicture(int bottomRim = 5) {
  Image image{140, 140, std::vector<uint8_t>(140 * 140 * 4, 0)};
  for (int y = 5; y < 140 - bottomRim; ++y)
    for (int x = 5; x < 135; ++x) std::fill_n(&image.rgba[size_t(y * 140 + x) * 4], 4, 255);
  return Texture::fromImage(std::move(image));
}

// A large sprite with an opaque inside is drawn five times, each held to a part: the inside
// without blending, the rim's four sides blended. Only an upright one at full opacity with the
// normal blend whose inside is at least 128 x 128 pixels is cut.
TEST_F(DrawPassCountsTest, OnlyALargeUprightOpaqueInsideAtFullOpacityIsDrawnUnblended) {
  Stage::instance().setViewSize(1300, 768);
  struct Case {
    const char* name;
    int bottomRim;
    float turn;
    uint8_t opacity;
    Color3 tint;
    BlendFunc blend;
    bool cut;
  };
  const Color3 white{255, 255, 255};
  const BlendFunc normal{}, added = BlendFunc::additive();
  const Case cases[] = {
      {"upright, an inside of 128 x 128", 5, 0, 255, white, normal, true},
      {"an inside of 128 x 127", 6, 0, 255, white, normal, false},
      {"tinted: the tint keeps its alpha", 5, 0, 255, Color3{200, 100, 50}, normal, true},
      {"translucent", 5, 0, 254, white, normal, false},
      {"turned", 5, 30, 255, white, normal, false},
      {"a quarter turn", 5, 90, 255, white, normal, false},
      {"added light", 5, 0, 255, white, added, false},
  };
  for (const Case& c : cases) {
    RefPtr<Scene> scene = Scene::create();
    scene->addChild(ColorLayer::create(Color3{0, 0, 255}, 255));
    RefPtr<Sprite> sprite = Sprite::createWithTexture(framedPicture(c.bottomRim));
    sprite->setPosition(400, 400);
    sprite->setRotation(c.turn);
    sprite->setOpacity(c.opacity);
    sprite->setColor(c.tint);
    sprite->setBlendFunc(c.blend);
    scene->addChild(sprite);
    const uint64_t before = pass_.cutQuadCount();
    show(scene);
    EXPECT_EQ(pass_.cutQuadCount() - before, c.cut ? 1u : 0u) << c.name;
    EXPECT_EQ(renderer_.stats().quads, c.cut ? 6 : 2) << c.name;
  }
}

// The opaque inside hides what lies under it as an opaque quad would, and its rim does not.
TEST_F(DrawPassCountsTest, AQuadUnderAnOpaqueInsideIsLeftOut) {
  Stage::instance().setViewSize(1300, 768);
  RefPtr<Texture> square = Texture::fromImage(Image{10, 10, std::vector<uint8_t>(400, 255)});
  for (const auto& [x, hidden] : {std::pair{400.0f, true}, std::pair{337.0f, false}}) {
    RefPtr<Scene> scene = Scene::create();
    RefPtr<Sprite> under = Sprite::createWithTexture(square);
    under->setPosition(x, 400);
    scene->addChild(under);
    RefPtr<Sprite> framed = Sprite::createWithTexture(framedPicture());
    framed->setPosition(400, 400);
    scene->addChild(framed);
    const uint64_t before = pass_.hiddenQuadCount();
    show(scene);
    EXPECT_EQ(pass_.hiddenQuadCount() - before, hidden ? 1u : 0u) << x;
  }
}

// A change under an opaque inside is redrawn from that picture on: what lies under it is not
// drawn again there.
TEST_F(DrawPassCountsTest, AChangeUnderAnOpaqueInsideIsRedrawnFromThatPictureOn) {
  pass_.setRedrawingChangesOnly(true);
  Stage::instance().setViewSize(1300, 768);
  auto translucent = [](int width, int height) {
    std::vector<uint8_t> rgba(size_t(width) * height * 4, 128);
    return Texture::fromImage(Image{width, height, std::move(rgba)});
  };
  RefPtr<Scene> scene = Scene::create();
  scene->addChild(ColorLayer::create(Color3{0, 0, 255}, 255));
  RefPtr<Sprite> bar = Sprite::createWithTexture(translucent(200, 20));  // across the picture
  bar->setPosition(400, 400);
  scene->addChild(bar);
  RefPtr<Sprite> framed = Sprite::createWithTexture(framedPicture());
  framed->setPosition(400, 400);
  scene->addChild(framed);
  RefPtr<Sprite> moving = Sprite::createWithTexture(translucent(10, 10));
  moving->setPosition(400, 420);
  scene->addChild(moving);
  Stage::instance().replaceScene(scene);
  Stage::instance().advanceFrames(1);
  ASSERT_TRUE(pass_.drawFrameIfChanged());
  EXPECT_EQ(renderer_.stats().quads, 1 + 1 + 5 + 1);  // the picture in five parts

  moving->setPositionX(404);
  ASSERT_TRUE(pass_.drawFrameIfChanged());
  ASSERT_EQ(pass_.redrawnPixels().size(), 1u);
  EXPECT_EQ(renderer_.stats().quads, 5 + 1) << "the background and the bar are not drawn";
}

// A render texture cleared opaque is shown as an opaque quad, hiding what lies under it, until a
// brush that takes alpha away is drawn into it: then only the part away from the stroke is.
TEST_F(DrawPassCountsTest, ARenderTextureKnownOpaqueHidesWhatLiesUnderItUntilABrushErasesIt) {
  Stage::instance().setViewSize(1300, 768);
  RefPtr<Texture> square = Texture::fromImage(Image{10, 10, std::vector<uint8_t>(400, 255)});
  RefPtr<Scene> scene = Scene::create();
  RefPtr<Sprite> under = Sprite::createWithTexture(square);
  under->setPosition(100, 100);
  scene->addChild(under);
  RefPtr<RenderTexture> canvas = RenderTexture::create(400, 300);
  canvas->setPosition(200, 150);  // from (0, 0) to (400, 300)
  scene->addChild(canvas);
  canvas->beginWithClear(1, 1, 1, 1);
  canvas->end();
  const struct {
    const char* name;
    Vec2 stroke;  // in the canvas
    bool hidden;
  } steps[] = {{"cleared opaque", {-100, -100}, true},
               {"erased far from the square", {350, 250}, true},
               {"erased over the square", {100, 100}, false}};
  for (const auto& step : steps) {
    RefPtr<Sprite> brush = Sprite::createWithTexture(square);
    brush->setBlendFunc(BlendFunc{BlendFactor::Zero, BlendFactor::OneMinusSrcColor});
    brush->setPosition(step.stroke);
    canvas->begin();
    canvas->drawNode(*brush);
    canvas->end();
    const uint64_t before = pass_.hiddenQuadCount();
    show(scene);
    EXPECT_EQ(pass_.hiddenQuadCount() - before, step.hidden ? 1u : 0u) << step.name;
  }
}

}  // namespace
}  // namespace bw
