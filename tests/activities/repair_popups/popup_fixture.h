#pragma once
// One close-up run on its own, headless, after the game's own screen fit: added to a plain layer
// of a running scene as the repair adds it (z-order 100, tag 100, grown in from scale 0), with
// the generated pictures, for a chosen car or motorbike.
#include <gtest/gtest.h>

#include <string>

#include "activities/repair/popup_table.h"
#include "app/effects.h"
#include "app/globals.h"
#include "app/hint_animation.h"
#include "app/scene_frame.h"
#include "engine/core/sprite.h"
#include "engine/testing/test_driver.h"
#include "tests/app/game_fixture.h"

namespace brimwash::testing {

struct Screen {
  int width, height;
};

inline bw::DriverOptions popupOptions(Screen s = {1300, 768}) {
  return {.surfaceWidth = s.width, .surfaceHeight = s.height, .assetsDir = BW_TEST_ASSETS};
}

inline std::string screenName(Screen s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

// Beginnings of the engine's lines for a missing file.
inline bool isMissingFileLine(const std::string& line) {
  for (const char* start : {"cannot load image \"", "cannot decode image \"",
                            "cannot load particle file \"", "audio: no length for \""})
    if (line.starts_with(start)) return true;
  return false;
}

template <typename Popup>
class PopupRun {
 public:
  explicit PopupRun(bool isCar = true, int number = 1, bw::DriverOptions options = popupOptions())
      : driver(sceneApp([isCar, number] {
                 isCarLevelScreen = isCar;
                 (isCar ? WhichCar : WhichBike) = number;
                 WhichLevel = 2;
                 return sceneWithLayer([](bw::Layer& host) {
                   bw::RefPtr<Popup> popup = makeLayer<Popup>();
                   popup->setScale(0);
                   host.addChild(popup, 100, 100);
                   PopupOpen(popup.get(), {0, 0}, 0);
                 });
               }),
               options) {
    driver.launch();
    popup = dynamic_cast<Popup*>(driver.firstByTag(100));
    if (!popup) ADD_FAILURE() << "the close-up is not open";
  }

  // Lets the close-up grow in.
  void open() { driver.wait(0.6); }
  bool isOpen() const { return popup->parent() != nullptr; }

  // A point of the close-up's own space in the world, where the driver touches.
  bw::Vec2 world(bw::Vec2 p) const { return popup->localToWorld(p); }
  bw::Vec2 world(PopupPoint p) const { return world(bw::Vec2{p.x, p.y}); }
  // The centre of a sprite's box (on the close-up or inside one of its sprites), in the world.
  bw::Vec2 centreOf(const bw::Node* node) const {
    const bw::Rect box = node->boundingBox();
    return node->parent()->localToWorld({box.midX(), box.midY()});
  }
  void down(bw::Vec2 p) { driver.touchDown(world(p)); }
  void move(bw::Vec2 p) {
    driver.advanceFrames(1);
    driver.touchMove(world(p));
  }
  void up(bw::Vec2 p) {
    driver.advanceFrames(1);
    driver.touchUp(world(p));
  }
  void tap(bw::Vec2 p) { driver.tap(world(p)); }

  int countLogLines(const std::string& line) const {
    int n = 0;
    for (const std::string& l : driver.logLines()) n += l == line;
    return n;
  }
  std::vector<std::string> missingFiles() const {
    std::vector<std::string> missing;
    for (const std::string& l : driver.logLines())
      if (isMissingFileLine(l)) missing.push_back(l);
    return missing;
  }

  bw::TestDriver driver;
  bw::RefPtr<Popup> popup;
};

}  // namespace brimwash::testing
