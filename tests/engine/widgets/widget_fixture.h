#pragma once
// A fresh engine with a folder of small pictures, a layer underneath that records the touches
// that reach it, and a renderer that keeps the quads and clips it is given.
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/files.h"
#include "engine/image/png.h"
#include "engine/render/draw_pass.h"
#include "engine/render/null_renderer.h"
#include "tests/engine/core/engine_fixture.h"

namespace bw {

class WidgetTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    root = std::filesystem::path(testing::TempDir()) / ("bw_widgets_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    setAssetDirs({root.string()});
    for (const char* name : {"normal.png", "pressed.png", "disabled.png", "other.png"})
      picture(name, 100, 50);

    below = Layer::create();
    scene->addChild(below);
    RefPtr<TouchListener> l = TouchListener::create();
    l->onBegan = [this](const Touch&) {
      ++touchesBelow;
      return true;
    };
    below->addTouchListener(l);
  }
  void TearDown() override {
    setAssetDirs({});
    std::filesystem::remove_all(root);
    EngineTest::TearDown();
  }

  // Writes a picture of w x h pixels into the asset folder.
  void picture(const std::string& name, int w, int h) {
    Image image{w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4, 200)};
    ASSERT_TRUE(savePngRgba((root / name).string(), image));
  }

  int logsNaming(const std::string& text) const {
    int n = 0;
    for (const auto& line : logs) n += line.find(text) != std::string::npos;
    return n;
  }

  std::filesystem::path root;
  RefPtr<Layer> below;   // under everything the tests add to the scene
  int touchesBelow = 0;  // touches that began and reached it
};

// Keeps what the draw pass hands over (counting like the "none" renderer otherwise).
class RecordingRenderer : public NullRenderer {
 public:
  void drawQuad(const Quad& quad, TextureId texture, BlendState blend) override {
    quads.push_back(quad);
    NullRenderer::drawQuad(quad, texture, blend);
  }
  void pushClip(const RenderRect& world) override {
    clips.push_back(world);
    NullRenderer::pushClip(world);
  }

  std::vector<Quad> quads;
  std::vector<RenderRect> clips;
};

}  // namespace bw
