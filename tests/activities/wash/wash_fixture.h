#pragma once
// The wash run on its own, headless, after the game's own screen fit, for a chosen car or
// motorbike, with the generated pictures (the tools' and the vehicle's boxes are the contact
// areas).
#include "activities/wash/cleaning.h"
#include "activities/wash/wash_player.h"
#include "activities/wash/wash_table.h"
#include "app/hint_animation.h"
#include "engine/core/sprite.h"
#include "tests/activities/activity_fixture.h"

namespace brimwash::testing {

// A driver with the wash of `vehicle` launched, as the router opens it at step 3.
class WashRun : public ActivityRun<Cleaning, 3> {
 public:
  using ActivityRun::ActivityRun;

  // Waits (at most `seconds`) until tool `index` can be picked up; false if it never can.
  bool waitForTool(int index, double seconds = 10) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      if (washOffersTool(screen(), index)) return true;
      driver.advanceFrames(1);
    }
    return false;
  }
  // Waits for tool `index` and picks it up.
  void pickUp(int index, int finger = 0) {
    ASSERT_TRUE(waitForTool(index)) << "tool " << index << " is not offered";
    down(washToolGrip(screen(), index), finger);
    ASSERT_TRUE(screen().isToolHeld);
  }
};

// A wash at the start of phase `phase` (1 to 5, its tool offered), the earlier phases played by
// the player.
struct PhaseRun : WashRun {
  explicit PhaseRun(int phase, Vehicle vehicle = {true, 1}) : WashRun(vehicle) {
    for (int p = 1; p < phase; ++p) {
      const std::string why = playWashPhase(driver, p);
      EXPECT_EQ(why, "") << "phase " << p;
    }
    EXPECT_TRUE(waitForTool(phase - 1));
  }
  Cleaning& wash() const { return screen(); }
};

// The finger point that puts the long tools' contact patch on `target`'s middle.
inline bw::Vec2 patchOver(const bw::Sprite& target) {
  const bw::Rect box = target.boundingBox();
  return bw::Vec2{box.midX(), box.midY()} - Cleaning::kPatchOffset;
}

}  // namespace brimwash::testing
