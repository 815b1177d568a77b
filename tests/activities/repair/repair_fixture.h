#pragma once
// The repair run on its own, headless, after the game's own screen fit, for a chosen car or
// motorbike, with the generated pictures (the damage is found by the real picture sizes).
#include "activities/repair/repair_player.h"
#include "activities/repair/repairing.h"
#include "app/hint_animation.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "tests/activities/activity_fixture.h"

namespace brimwash::testing {

// A driver with the repair of `vehicle` launched, as the router opens it at step 2.
class RepairRun : public ActivityRun<Repairing, 2> {
 public:
  using ActivityRun::ActivityRun;

  bw::Sprite& tool(int i) const { return *screen().tools[size_t(i)]; }

  // Tool i's centre, in the layer.
  bw::Vec2 toolCentre(int i) const {
    const bw::Rect box = tool(i).boundingBox();
    return screen().worldToLocal(screen().panelLayer->localToWorld({box.midX(), box.midY()}));
  }
  // Waits until the screen takes touches (2 s after creation).
  void waitForTouches() { driver.wait(Repairing::kTouchStartDelay + 0.1); }

  // Makes tool i the offered one, as the phases before it would have left the panel.
  void offer(int i) {
    for (bw::Sprite* t : screen().tools) t->setOpacity(150);
    tool(i).setOpacity(255);
    if (i >= 4) {
      for (int k = 0; k < 7; ++k) tool(k).setScale(k < 4 ? 0 : 1);
    }
  }

  void down(int toolIndex, int finger = 0) { ActivityRun::down(toolCentre(toolIndex), finger); }
  void up(int finger = 0) { ActivityRun::up(kLayerMiddle, finger); }
  // n moves at `at`, alternating 4 points left and right, one frame apart.
  void rub(bw::Vec2 at, int n, int finger = 0) {
    for (int k = 0; k < n; ++k) {
      driver.advanceFrames(1);
      move(at + bw::Vec2{k % 2 ? -4.0f : 4.0f, 0}, finger);
    }
  }
};

}  // namespace brimwash::testing
