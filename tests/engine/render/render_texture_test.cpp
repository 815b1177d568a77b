// A render texture on the counting renderer: what one known opaque hides when shown.
#include "engine/render/render_texture.h"

#include <gtest/gtest.h>

#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "engine/render/draw_pass.h"
#include "engine/render/null_renderer.h"

namespace bw {
namespace {

// An opaque 10 x 10 picture at (50, 50) under a 40 x 40 render texture centred on it: the canvas
// hides it only while the canvas is known opaque everywhere and shown at full opacity.
TEST(RenderTextureCounts, OneKnownOpaqueHidesWhatLiesUnderIt) {
  Stage::instance().reset();
  NullRenderer renderer;
  DrawPass pass(renderer);
  pass.makeActive();
  RefPtr<Scene> scene = Scene::create();
  RefPtr<Texture> square = Texture::fromImage(Image{10, 10, std::vector<uint8_t>(400, 255)});
  RefPtr<Sprite> under = Sprite::createWithTexture(square);
  under->setPosition(50, 50);
  scene->addChild(under);
  RefPtr<RenderTexture> canvas = RenderTexture::create(40, 40);
  canvas->setPosition(50, 50);
  scene->addChild(canvas);
  Stage::instance().replaceScene(scene);
  Stage::instance().advanceFrames(1);

  // An opaque picture drawn over the whole canvas, as the colouring lays its page on its
  // background.
  auto coverWholly = [&] {
    RefPtr<Sprite> cover = Sprite::createWithTexture(square);
    cover->setScale(4);
    cover->setPosition(20, 20);
    canvas->begin();
    canvas->drawNode(*cover);
    canvas->end();
  };
  struct Case {
    const char* name;
    float clearAlpha;
    bool covered;
    uint8_t opacity;
    bool hidden;
  };
  const Case cases[] = {
      {"cleared transparent", 0, false, 255, false},
      {"cleared opaque", 1, false, 255, true},
      {"cleared opaque, shown translucent", 1, false, 254, false},
      {"cleared transparent, then covered by an opaque picture", 0, true, 255, true},
  };
  for (const Case& c : cases) {
    canvas->beginWithClear(0, 0, 0, c.clearAlpha);
    canvas->end();
    if (c.covered) coverWholly();
    canvas->setOpacity(c.opacity);
    const uint64_t before = pass.hiddenQuadCount();
    pass.drawFrame();
    EXPECT_EQ(pass.hiddenQuadCount() - before, c.hidden ? 1u : 0u) << c.name;
  }
  Stage::instance().reset();
}

}  // namespace
}  // namespace bw
