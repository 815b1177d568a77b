#pragma once
// The repair run on its own, headless, after the game's own screen fit, for a chosen car or
// motorbike, with the generated pictures (the damage is found by the real picture sizes).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "activities/repair/repair_player.h"
#include "activities/repair/repairing.h"
#include "app/design_fit.h"
#include "app/globals.h"
#include "app/hint_animation.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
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

// Opens the repair for one vehicle, as the router would at step 2 of the chain.
class RepairApp : public bw::Application {
 public:
  explicit RepairApp(Vehicle vehicle) : vehicle_(vehicle) {}
  bool applicationDidLaunch() override {
    applyDesignFit();
    isCarLevelScreen = vehicle_.isCar;
    (vehicle_.isCar ? WhichCar : WhichBike) = vehicle_.number;
    WhichLevel = 2;
    bw::Stage::instance().startScene(Repairing::createScene());
    return true;
  }
  void applicationDidEnterBackground() override { bw::Stage::instance().stopFrameLoop(); }
  void applicationWillEnterForeground() override { bw::Stage::instance().startFrameLoop(); }

 private:
  Vehicle vehicle_;
};

inline bw::DriverOptions repairOptions(int width = 1300, int height = 768, uint64_t seed = 1) {
  return {
      .surfaceWidth = width, .surfaceHeight = height, .seed = seed, .assetsDir = BW_TEST_ASSETS};
}

// A driver with the repair of `vehicle` launched.
class RepairRun {
 public:
  explicit RepairRun(Vehicle vehicle, bw::DriverOptions options = repairOptions())
      : driver(
            [vehicle] {
              resetGlobals();
              return std::unique_ptr<bw::Application>(new RepairApp(vehicle));
            },
            options) {
    driver.launch();
  }

  Repairing& screen() const {
    Repairing* repair = runningRepair(driver);
    if (!repair) ADD_FAILURE() << "the repair is not running";
    return *repair;
  }
  bw::Sprite& tool(int i) const { return *screen().tools[size_t(i)]; }

  // A layer point in world space, where the driver touches.
  bw::Vec2 world(bw::Vec2 layerPoint) const { return screen().localToWorld(layerPoint); }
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

  void down(int toolIndex, int finger = 0) { driver.touchDown(world(toolCentre(toolIndex)), finger); }
  void moveTo(bw::Vec2 layerPoint, int finger = 0) { driver.touchMove(world(layerPoint), finger); }
  void up(int finger = 0) { driver.touchUp(world({650, 384}), finger); }
  // n moves at `at`, alternating 4 points left and right, one frame apart.
  void rub(bw::Vec2 at, int n, int finger = 0) {
    for (int k = 0; k < n; ++k) {
      driver.advanceFrames(1);
      moveTo(at + bw::Vec2{k % 2 ? -4.0f : 4.0f, 0}, finger);
    }
  }

  bw::TestDriver driver;
};

}  // namespace brimwash::testing
