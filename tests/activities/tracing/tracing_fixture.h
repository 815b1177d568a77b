#pragma once
// The colouring screen run on its own, headless, after the game's own screen fit, for a chosen
// car or motorbike, with the generated pictures; optionally with real pixels (the offscreen
// GLES 2 backend made before the app, so the canvas holds a real picture).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "activities/tracing/tracing_player.h"
#include "activities/tracing/v1_tracing.h"
#include "app/design_fit.h"
#include "app/globals.h"
#include "engine/core/stage.h"
#include "engine/core/sprite.h"
#include "engine/platform/application.h"
#include "engine/testing/test_driver.h"

namespace brimwash::testing {

struct Vehicle {
  bool isCar;
  int number;
};

inline std::string vehicleName(Vehicle v) {
  return std::string(v.isCar ? "car" : "bike") + std::to_string(v.number);
}

inline void PrintTo(const Vehicle& v, std::ostream* out) { *out << vehicleName(v); }

struct Screen {
  int width, height;
};

inline std::string screenName(Screen s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

inline void PrintTo(const Screen& s, std::ostream* out) { *out << screenName(s); }

inline constexpr Screen kScreens[] = {{1300, 768}, {1920, 1080}, {2048, 1536}};

// Opens the colouring screen for one vehicle, as the router would at step 5.
class TracingApp : public bw::Application {
 public:
  explicit TracingApp(Vehicle vehicle) : vehicle_(vehicle) {}
  bool applicationDidLaunch() override {
    applyDesignFit();
    isCarLevelScreen = vehicle_.isCar;
    (vehicle_.isCar ? WhichCar : WhichBike) = vehicle_.number;
    WhichLevel = 5;
    bw::Stage::instance().startScene(V1Tracing::createScene());
    return true;
  }
  void applicationDidEnterBackground() override { bw::Stage::instance().stopFrameLoop(); }
  void applicationWillEnterForeground() override { bw::Stage::instance().startFrameLoop(); }

 private:
  Vehicle vehicle_;
};

inline bw::DriverOptions tracingOptions(Screen screen = {1300, 768}, uint64_t seed = 1,
                                        std::string assets = BW_TEST_ASSETS) {
  return {.surfaceWidth = screen.width,
          .surfaceHeight = screen.height,
          .seed = seed,
          .assetsDir = std::move(assets)};
}

// A driver with the colouring screen of `vehicle` launched.
class TracingRun {
 public:
  explicit TracingRun(Vehicle vehicle, bw::DriverOptions options = tracingOptions())
      : driver(
            [vehicle] {
              resetGlobals();
              return std::unique_ptr<bw::Application>(new TracingApp(vehicle));
            },
            options) {
    driver.launch();
  }

  V1Tracing& screen() const {
    V1Tracing* tracing = runningTracing(driver);
    if (!tracing) ADD_FAILURE() << "the colouring screen is not running";
    return *tracing;
  }
  // A layer point in world space, where the driver touches.
  bw::Vec2 world(bw::Vec2 layerPoint) const { return screen().localToWorld(layerPoint); }
  // The centre of a node's box, in world space.
  bw::Vec2 centreOf(const bw::Node* node) const {
    const bw::Rect box = node->boundingBox();
    return node->parent()->localToWorld({box.midX(), box.midY()});
  }
  // Waits until the screen takes touches (2 s after creation).
  void waitForTouches() { driver.wait(V1Tracing::kTouchStartDelay + 0.1); }
  // A tap on tool k, and the wait for its dip to end.
  void tool(int k) {
    driver.tap(centreOf(screen().toolItems[size_t(k)]));
    driver.wait(0.3);
  }
  // A lift over the vehicle's middle (after a one-frame touch).
  void liftOverVehicle() { driver.tap(world({650, 304})); }

  bw::TestDriver driver;
};

}  // namespace brimwash::testing
