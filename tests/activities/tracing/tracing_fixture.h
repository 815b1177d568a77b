#pragma once
// The colouring screen run on its own, headless, after the game's own screen fit, for a chosen
// car or motorbike, with the generated pictures; optionally with real pixels (the offscreen
// GLES 2 backend made before the app, so the canvas holds a real picture).
#include "activities/tracing/tracing_player.h"
#include "activities/tracing/v1_tracing.h"
#include "engine/core/sprite.h"
#include "tests/activities/activity_fixture.h"

namespace brimwash::testing {

// A driver with the colouring screen of `vehicle` launched, as the router opens it at step 5.
class TracingRun : public ActivityRun<V1Tracing, 5> {
 public:
  using ActivityRun::ActivityRun;

  // Waits until the screen takes touches (2 s after creation).
  void waitForTouches() { driver.wait(V1Tracing::kTouchStartDelay + 0.1); }
  // A tap on tool k, and the wait for its dip to end.
  void tool(int k) {
    driver.tap(centreOf(screen().toolItems[size_t(k)]));
    driver.wait(0.3);
  }
  // A lift over the vehicle's middle (after a one-frame touch).
  void liftOverVehicle() { driver.tap(world({650, 304})); }
};

}  // namespace brimwash::testing
