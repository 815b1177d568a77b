#pragma once
// Helpers for the application shell's tests: the real game launched headless, or any one
// scene run after the game's own screen fit, with fresh globals and engine either way.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/design_fit.h"
#include "app/globals.h"
#include "desktop/app_entry.h"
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

// Runs one scene, fitted to the surface as the game fits it.
class SceneApp : public bw::Application {
 public:
  explicit SceneApp(SceneMaker make) : make_(std::move(make)) {}
  bool applicationDidLaunch() override {
    applyDesignFit();
    bw::Stage::instance().startScene(make_());
    return true;
  }
  void applicationDidEnterBackground() override { bw::Stage::instance().stopFrameLoop(); }
  void applicationWillEnterForeground() override { bw::Stage::instance().startFrameLoop(); }

 private:
  SceneMaker make_;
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
inline std::vector<std::string> hostCalls(const bw::TestDriver& driver) {
  std::vector<std::string> calls;
  for (const std::string& line : driver.logLines())
    if (line.starts_with("host: ")) calls.push_back(line.substr(6));
  return calls;
}

inline const std::string kBannerTop = "com/sdk/adbloom/AdbloomStagekit.bannerAdTop ()V []";
inline const std::string kRectangleHide =
    "com/sdk/adbloom/AdbloomStagekit.rectangleBannerHide ()V []";

}  // namespace brimwash::testing
