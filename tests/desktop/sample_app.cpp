// A stand-in for the game's application until app/ provides createApplication(): one screen
// with a sky-coloured layer and a play button that answers taps with a log line and a sound.
#include <cmath>

#include "desktop/app_entry.h"
#include "engine/audio/audio.h"
#include "engine/core/actions.h"
#include "engine/core/stage.h"
#include "engine/core/layer.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"

namespace brimwash {
namespace {

class SampleScreen : public bw::Layer {
 public:
  static bw::RefPtr<bw::Scene> createScene() {
    auto scene = bw::Scene::create();
    auto layer = bw::makeRef<SampleScreen>();
    if (layer->init()) scene->addChild(layer);
    return scene;
  }

  bool init() override {
    if (!Layer::init()) return false;
    setClassName("SampleScreen");
    addChild(bw::ColorLayer::create({120, 190, 235}, 255));

    // The button is a coloured patch, so it can be tapped even without the generated pictures.
    auto button = bw::ColorLayer::create({250, 160, 40}, 255, 240, 140);
    button->setPosition(650 - 120, 384 - 70);
    button_ = button.get();
    addChild(button, 1);
    auto picture = bw::Sprite::create("MainScreen_Play.png");
    picture->setPosition(120, 70);
    button_->addChild(picture);

    auto touch = bw::TouchListener::create();
    touch->onBegan = [this](const bw::Touch& t) { return touchBegan(t); };
    touch->onEnded = [this](const bw::Touch& t) {
      const bw::Vec2 p = worldToLocal(t.location);
      bw::logf("Vec2(%.0f,%.0f)", p.x, p.y);
    };
    touch->onCancelled = [](const bw::Touch&) { bw::log("touch cancelled"); };
    addTouchListener(touch);
    auto keys = bw::KeyListener::create();
    keys->onKeyReleased = [](bw::KeyCode key) {
      if (key == bw::KeyCode::Back) bw::log("sample: back key");
    };
    addKeyListener(keys);
    return true;
  }

 private:
  bool touchBegan(const bw::Touch& t) {
    if (button_->runningActionCount() > 0) return false;  // still bouncing from the last tap
    if (button_->boundingBox().containsPoint(worldToLocal(t.location))) {
      bw::log("sample: play tapped");
      bw::Audio::shared().playEffect("TapSound.mp3");
      button_->runAction(bw::sequence({bw::scaleTo(0.1f, 1.1f), bw::scaleTo(0.1f, 1.0f)}));
    }
    return true;
  }

  bw::Node* button_ = nullptr;
};

class SampleApp : public bw::Application {
 public:
  bool applicationDidLaunch() override {
    bw::Stage& stage = bw::Stage::instance();
    // Fit the 1300 x 768 design area: by height on wider screens, by width on taller ones.
    const bw::Size view = stage.viewSize();
    const float design = 1300.0f / 768.0f;
    if (view.width / view.height >= design)
      stage.setDesignResolution(768 * view.width / view.height, 768, bw::FitPolicy::FixedHeight);
    else
      stage.setDesignResolution(1300, 768, bw::FitPolicy::FixedWidth);
    bw::Audio::shared().playBackgroundMusic("MUSIC.mp3");
    stage.startScene(SampleScreen::createScene());
    return true;
  }
  void applicationDidEnterBackground() override { bw::Stage::instance().stopFrameLoop(); }
  void applicationWillEnterForeground() override { bw::Stage::instance().startFrameLoop(); }
};

}  // namespace

std::unique_ptr<bw::Application> createApplication() { return std::make_unique<SampleApp>(); }

void addAppScriptCommands(bw::CommandTable&) {}

}  // namespace brimwash
