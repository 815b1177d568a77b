#pragma once
// Helpers for the game's tests (the application shell's, the menus', the activities'): the real
// game launched headless, or any one scene run after the game's own screen fit, with fresh
// globals and engine either way.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/brimwash_app.h"
#include "app/design_fit.h"
#include "app/globals.h"
#include "desktop/app_entry.h"
#include "app/headless_host.h"
#include "engine/core/stage.h"
#include "engine/image/png.h"
#include "engine/core/layer.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/platform/application.h"
#include "engine/testing/test_driver.h"

namespace brimwash::testing {

using SceneMaker = std::function<bw::RefPtr<bw::Scene>()>;

// Runs one scene as the game runs its screens: fitted to the surface as the game fits it, with
// the desktop host as the Java side, and the game's own background and foreground (the frame
// loop stops and starts). `make` runs after the globals are reset and the screen is fitted, so it
// may set globals the screen reads.
class SceneApp : public BrimwashApp {
 public:
  explicit SceneApp(SceneMaker make) : make_(std::move(make)) {}
  bool applicationDidLaunch() override {
    host_ = std::make_unique<HeadlessHost>();
    applyDesignFit();
    bw::Stage::instance().startScene(make_());
    return true;
  }

 private:
  SceneMaker make_;
  std::unique_ptr<HeadlessHost> host_;
};

inline bw::ApplicationFactory sceneApp(SceneMaker make) {
  return [make] {
    resetGlobals();
    return std::unique_ptr<bw::Application>(new SceneApp(make));
  };
}

// A scene holding one plain layer, with the layer handed to `build` first.
inline bw::RefPtr<bw::Scene> sceneWithLayer(const std::function<void(bw::Layer&)>& build) {
  auto scene = bw::Scene::create();
  auto layer = bw::Layer::create();
  layer->setClassName("TestLayer");
  build(*layer);
  scene->addChild(layer);
  return scene;
}

// A plain white picture of the given size, made in memory (the tests run without assets).
inline bw::RefPtr<bw::Sprite> boxSprite(int width, int height) {
  bw::Image image;
  image.width = width;
  image.height = height;
  image.rgba.assign(size_t(width) * size_t(height) * 4, 255);
  return bw::Sprite::createWithTexture(bw::Texture::fromImage(std::move(image), "box.png"));
}

// The host calls the desktop host logged, without the "host: " prefix.
inline std::vector<std::string> hostCallLines(const bw::TestDriver& driver) {
  std::vector<std::string> calls;
  for (const std::string& line : driver.logLines())
    if (line.starts_with("host: ")) calls.push_back(line.substr(6));
  return calls;
}

inline const std::string kBannerTop = "com/sdk/adbloom/AdbloomStagekit.bannerAdTop ()V []";
inline const std::string kRectangleHide =
    "com/sdk/adbloom/AdbloomStagekit.rectangleBannerHide ()V []";

}  // namespace brimwash::testing
