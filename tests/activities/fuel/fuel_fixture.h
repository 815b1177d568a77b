#pragma once
// The filling station run on its own, headless, after the game's own screen fit, for a chosen
// car or motorbike, with the generated pictures (the nozzle and hose reach their targets by
// their real sizes).
#include "activities/fuel/fuel_player.h"
#include "activities/fuel/petrol_view.h"
#include "app/hint_animation.h"
#include "engine/core/sprite.h"
#include "engine/widgets/progress_bar.h"
#include "tests/activities/activity_fixture.h"

namespace brimwash::testing {

// A driver with the station of `vehicle` launched, as the router opens it at step 4, and one
// frame run.
class FuelRun : public ActivityRun<PetrolView, 4> {
 public:
  explicit FuelRun(Vehicle vehicle, bw::DriverOptions options = activityOptions())
      : ActivityRun(vehicle, std::move(options)) {
    driver.advanceFrames(1);
  }

  HintAnimation& hint() const { return *screen().hint; }
  bw::Sprite& pump(int i) const { return *screen().pumps[size_t(i)]; }

  bw::Vec2 cap() const { return screen().tankSprite->position(); }
  bw::Vec2 valve() const { return screen().wheelAirSprite->position(); }
  bw::Vec2 grip(int pump) const { return pumpGrip(this->pump(pump)); }
  void openCap() {
    tap(cap());
    driver.advanceFrames(1);
  }
  // Where the finger brings the nozzle's tip just onto the cap, or the hose's end onto the valve.
  bw::Vec2 nozzleHome() const { return cap() - PetrolView::kNozzleFromFinger - bw::Vec2{10, 10}; }
  bw::Vec2 hoseHome() const { return valve() - PetrolView::kHoseFromFinger - bw::Vec2{60, 0}; }
  // Opens the cap and brings the nozzle onto it (the fuel starts to flow).
  void fuel() {
    openCap();
    down(grip(PetrolView::kPetrolPump));
    move(nozzleHome());
    up(nozzleHome());
  }
  // Waits out the fuel's lock, then brings the hose onto the valve once.
  void inflateOnce() {
    while (screen().isTouchLocked()) driver.advanceFrames(1);
    down(grip(PetrolView::kAirPump));
    move(hoseHome());
    up(hoseHome());
  }
};

}  // namespace brimwash::testing
