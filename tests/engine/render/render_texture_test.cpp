// A render texture on the counting renderer: what an opaque one hides when shown.
#include "engine/render/render_texture.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "engine/render/draw_pass.h"
#include "engine/render/null_renderer.h"

namespace bw {
namespace {

// An opaque 10 x 10 picture at (50, 50) under a 40 x 40 render texture centred on it.
TEST(RenderTextureCounts, AnOpaqueOneHidesWhatLiesUnderItUntilDrawnIntoAgain) {
  Stage::instance().reset();
  NullRenderer renderer;
  DrawPass pass(renderer);
  pass.makeActive();
  RefPtr<Scene> scene = Scene::create();
  RefPtr<Sprite> under = Sprite::createWithTexture(
      Texture::fromImage(Image{10, 10, std::vector<uint8_t>(400, 255)}));
  under->setPosition(50, 50);
  scene->addChild(under);
  RefPtr<RenderTexture> canvas = RenderTexture::create(40, 40);
  canvas->setPosition(50, 50);
  scene->addChild(canvas);
  Stage::instance().replaceScene(scene);
  Stage::instance().advanceFrames(1);

  struct Case {
    const char* name;
    bool opaque;
    uint8_t opacity;
    bool drawnIntoAfter;
    bool hidden;
  };
  const Case cases[] = {
      {"not said to be opaque", false, 255, false, false},
      {"said to be opaque", true, 255, false, true},
      {"opaque but shown translucent", true, 254, false, false},
      {"drawn into since", true, 255, true, false},
  };
  for (const Case& c : cases) {
    canvas->setOpaque(c.opaque);
    canvas->setOpacity(c.opacity);
    if (c.drawnIntoAfter) {
      canvas->begin();
      canvas->end();
    }
    EXPECT_EQ(canvas->isOpaque(), c.opaque && !c.drawnIntoAfter) << c.name;
    const uint64_t before = pass.hiddenQuadCount();
    pass.drawFrame();
    EXPECT_EQ(pass.hiddenQuadCount() - before, c.hidden ? 1u : 0u) << c.name;
    EXPECT_EQ(renderer.stats().quads, c.hidden ? 1 : 2) << c.name;
  }
  Stage::instance().reset();
}

}  // namespace
}  // namespace bw
