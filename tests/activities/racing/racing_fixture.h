#pragma once
// The race run on its own, headless, after the game's own screen fit, for a chosen car or
// motorbike, with the generated pictures (the tiles' height and the vehicle's box come from
// them).
#include "activities/racing/racing_player.h"
#include "activities/racing/racing_table.h"
#include "activities/racing/racing_view.h"
#include "app/hint_animation.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "tests/activities/activity_fixture.h"

namespace brimwash::testing {

// When the run starts: 0.5 s + 4 × 1.1 s after the screen is made.
inline constexpr double kRunStart = 4.9;

// A driver with the race of `vehicle` launched, as the router opens it at the end of the chain.
class RacingRun : public ActivityRun<RacingView, 6> {
 public:
  explicit RacingRun(Vehicle vehicle = {true, 1}, bw::DriverOptions options = activityOptions())
      : ActivityRun(vehicle, std::move(options)) {}

  float trackY() const { return screen().trackLayer->positionY(); }
  float vehicleX() const { return screen().vehicleSprite->positionX(); }

  // Just past the countdown: the road moves and touches are taken.
  void startRun() { driver.wait(kRunStart + 0.1); }
  // Puts a road object (in the track layer) level with the vehicle's centre, in `lane`.
  void putUnderVehicle(bw::Sprite* object, int lane) const {
    const RacingView& race = screen();
    object->setPosition(kRacingLaneX[lane],
                        race.vehicleSprite->positionY() - race.trackLayer->positionY());
  }
  int count(const char* picture) const { return int(driver.findByImage(picture).size()); }
  int effectCount(const std::string& file) const {
    return testing::count(driver.effectsStarted(), file);
  }
};

}  // namespace brimwash::testing
