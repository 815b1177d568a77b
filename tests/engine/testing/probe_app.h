#pragma once
// A small app for the driver's and the script runner's tests. It fits the screen as the game
// does, and its one screen writes a log line for every touch and key it hears:
//   "probe began 650.000,384.000 finger 0 frame 3"   (world design points, engine frame count)
// Tapping the top-right corner (x > 1200, y > 700) plays "probe.mp3" and replaces the scene with
// one whose layer is a `SecondLayer`; the top-left corner (x < 100, y > 700) does the same through
// a 1 s fade.
#include <memory>

#include "engine/audio/audio.h"
#include "engine/core/actions.h"
#include "engine/core/stage.h"
#include "engine/core/layer.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"
#include "engine/platform/application.h"

namespace bw::probe {

inline const char* phaseName(TouchPhase phase) {
  switch (phase) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  return "?";
}

inline void logTouch(TouchPhase phase, const Touch& t) {
  logf("probe %s %.3f,%.3f finger %d frame %llu", phaseName(phase), t.location.x, t.location.y,
       t.id, static_cast<unsigned long long>(Stage::instance().frameCount()));
}

inline RefPtr<Scene> sceneWith(RefPtr<Layer> layer) {
  auto scene = Scene::create();
  if (layer->init()) scene->addChild(layer);
  return scene;
}

class SecondLayer : public Layer {
 public:
  bool init() override {
    if (!Layer::init()) return false;
    setClassName("SecondLayer");
    return true;
  }
};

class ProbeLayer : public Layer {
 public:
  bool init() override {
    if (!Layer::init()) return false;
    setClassName("ProbeLayer");

    // A 40 x 20 picture made in memory, so the probe needs no asset files.
    Image image;
    image.width = 40;
    image.height = 20;
    image.rgba.assign(40 * 20 * 4, 255);
    auto star = Sprite::createWithTexture(Texture::fromImage(std::move(image), "probe_star.png"));
    star->setPosition(100, 200);
    star->setRotation(30);
    star->setScale(2, 0.5f);
    star->setFlipX(true);
    star->setOpacity(128);
    star->setVisible(false);
    star->runAction(repeatForever(rotateBy(1, 90)));
    auto badge = Node::create();
    badge->setClassName("ProbeBadge");
    badge->setTag(9);
    star->addChild(badge);
    addChild(star, 3, 7);

    auto touch = TouchListener::create();
    touch->onBegan = [this](const Touch& t) {
      logTouch(TouchPhase::Began, t);
      if (t.location.x > 1200 && t.location.y > 700) {
        Audio::shared().playEffect("probe.mp3");
        Stage::instance().replaceScene(sceneWith(makeRef<SecondLayer>()));
      } else if (t.location.x < 100 && t.location.y > 700) {
        Stage::instance().replaceScene(sceneWith(makeRef<SecondLayer>()), 1.0f);
      }
      return true;
    };
    touch->onMoved = [](const Touch& t) { logTouch(TouchPhase::Moved, t); };
    touch->onEnded = [](const Touch& t) { logTouch(TouchPhase::Ended, t); };
    touch->onCancelled = [](const Touch& t) { logTouch(TouchPhase::Cancelled, t); };
    addTouchListener(touch);

    auto keys = KeyListener::create();
    keys->onKeyReleased = [](KeyCode key) {
      if (key == KeyCode::Back) log("probe key back");
    };
    addKeyListener(keys);
    return true;
  }
};

class ProbeApp : public Application {
 public:
  bool applicationDidLaunch() override {
    Stage& stage = Stage::instance();
    const Size view = stage.viewSize();
    const float designAspect = 1300.0f / 768.0f;
    const float aspect = view.width / view.height;
    if (aspect >= designAspect)
      stage.setDesignResolution(1300 * aspect / designAspect, 768, FitPolicy::FixedHeight);
    else
      stage.setDesignResolution(1300, 768, FitPolicy::FixedWidth);
    logf("probe launched %.0fx%.0f", view.width, view.height);
    stage.startScene(sceneWith(makeRef<ProbeLayer>()));
    return true;
  }
  void applicationDidEnterBackground() override {
    log("probe background");
    Stage::instance().stopFrameLoop();
  }
  void applicationWillEnterForeground() override {
    log("probe foreground");
    Stage::instance().startFrameLoop();
  }
};

inline std::unique_ptr<Application> makeApp() { return std::make_unique<ProbeApp>(); }

}  // namespace bw::probe
