/*
 * Draws a small stage through an offscreen drawing and checks the pixels that come out. The
 * fixture gives the stage and the drawing the same 40x20 size, so one design point is one pixel
 * and pixelAt can look colours up by scene position. One test takes a scene into a PNG and back;
 * the other fills a render texture, then makes a save fail.
 */
#include "engine/platform/egl_offscreen_drawing.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/stage.h"
#include "engine/core/layer.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/render/render_texture.h"
#include "tests/engine/platform/gles2_test_support.h"

namespace bw::testing {
namespace {

class OffscreenDrawingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Stage::instance().reset();
    Stage::instance().setViewSize(40, 20);
    Stage::instance().setDesignResolution(40, 20, FitPolicy::FixedHeight);
    std::string why;
    drawing_ = OffscreenDrawing::create(40, 20, &why);
    if (!drawing_) GTEST_SKIP() << "EGL cannot start here: " << why;
  }
  // Runs after a skipped SetUp too, when drawing_ is null and resetting it does nothing.
  void TearDown() override {
    Stage::instance().reset();
    drawing_.reset();
  }
  std::unique_ptr<OffscreenDrawing> drawing_;
};

TEST_F(OffscreenDrawingTest, ShotIsSavedAsTheScreenShowsIt) {
  RefPtr<Scene> scene = Scene::create();
  scene->addChild(ColorLayer::create(Color3{0, 0, 255}, 255));
  // A brush blend straight onto the frame clears its alpha too; a screen shows black there.
  RefPtr<Sprite> eraser = Sprite::createWithTexture(
      Texture::fromImage(Image{1, 1, {255, 255, 255, 255}}));
  eraser->setBlendFunc(BlendFunc{BlendFactor::Zero, BlendFactor::OneMinusSrcColor});
  // Anchored at its corner, the one-pixel picture scaled by 10 covers (0, 0)-(10, 10): the check
  // at (5, 5) falls inside it, the one at (30, 15) outside.
  eraser->setAnchorPoint(Vec2{0, 0});
  eraser->setScale(10);
  scene->addChild(eraser);
  Stage::instance().startScene(scene);

  const std::string path = std::string(BW_BINARY_DIR) + "/offscreen_drawing_shot.png";
  ASSERT_TRUE(drawing_->saveShot(path));
  Image saved;
  ASSERT_TRUE(decodePng(path, saved));
  std::filesystem::remove(path);
  ASSERT_EQ(saved.width, 40);
  ASSERT_EQ(saved.height, 20);
  EXPECT_TRUE(near(pixelAt(saved.rgba, 40, 20, 30, 15), {0, 0, 255, 255}));
  EXPECT_TRUE(near(pixelAt(saved.rgba, 40, 20, 5, 5), {0, 0, 0, 255}));
}

TEST_F(OffscreenDrawingTest, RenderTexturesDrawThroughItAndAnUnwritableShotIsLogged) {
  RefPtr<RenderTexture> canvas = RenderTexture::create(4, 4);
  canvas->beginWithClear(1, 0, 0, 1);
  canvas->end();
  Image pixels;
  ASSERT_TRUE(canvas->readPixels(pixels));
  EXPECT_TRUE(near(pixelAt(pixels.rgba, 4, 4, 2, 2), {255, 0, 0, 255}));

  std::vector<std::string> lines;
  setLogSink([&](std::string_view line) { lines.emplace_back(line); });
  EXPECT_FALSE(drawing_->saveShot("/nonexistent-directory/shot.png"));
  // The sink holds lines by reference, so it must go before lines does; the EXPECT above lets a
  // failure still reach this.
  setLogSink(nullptr);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("/nonexistent-directory/shot.png"), std::string::npos);
}

}  // namespace
}  // namespace bw::testing
