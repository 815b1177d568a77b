#pragma once
// One close-up run on its own, headless, after the game's own screen fit: added to a plain layer
// of a running scene as the repair adds it (z-order 100, tag 100, grown in from scale 0), with
// the generated pictures, for a chosen car or motorbike.
#include <string>
#include <vector>

#include "activities/repair/popup_table.h"
#include "app/effects.h"
#include "app/hint_animation.h"
#include "app/scene_frame.h"
#include "engine/core/sprite.h"
#include "tests/activities/activity_fixture.h"

namespace brimwash::testing {

template <typename Popup>
class PopupRun {
 public:
  explicit PopupRun(Vehicle vehicle = {true, 1}, bw::DriverOptions options = activityOptions())
      : driver(activityApp(vehicle, 2,
                           [] {
                             return sceneWithLayer([](bw::Layer& host) {
                               bw::RefPtr<Popup> opened = makeLayer<Popup>();
                               opened->setScale(0);
                               host.addChild(opened, 100, 100);
                               PopupOpen(opened.get(), {0, 0}, 0);
                             });
                           }),
               std::move(options)) {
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
  bw::Vec2 centreOf(const bw::Node* node) const { return centreInWorld(node); }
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

  int countLogLines(const std::string& line) const { return count(driver.logLines(), line); }

  bw::TestDriver driver;
  bw::RefPtr<Popup> popup;
};

}  // namespace brimwash::testing
