#pragma once
// The wash run on its own, headless, after the game's own screen fit, for a chosen car or
// motorbike, with the generated pictures (the tools' and the vehicle's boxes are the contact
// areas).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "activities/wash/cleaning.h"
#include "activities/wash/wash_player.h"
#include "activities/wash/wash_table.h"
#include "app/design_fit.h"
#include "app/globals.h"
#include "app/hint_animation.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "engine/platform/application.h"
#include "engine/testing/test_driver.h"
#include "engine/widgets/menu_item.h"
#include "menus/setting_panel.h"

namespace brimwash::testing {

struct Vehicle {
  bool isCar;
  int number;
};

inline std::string vehicleName(Vehicle v) {
  return std::string(v.isCar ? "car" : "bike") + std::to_string(v.number);
}

inline void PrintTo(const Vehicle& v, std::ostream* out) { *out << vehicleName(v); }

inline std::vector<Vehicle> allVehicles() {
  std::vector<Vehicle> all;
  for (const WheelGrassRow& row : kWheelGrassRows) all.push_back({row.isCar, row.number});
  return all;
}

// Opens the wash for one vehicle, as the router would at the third step of the chain.
class WashApp : public bw::Application {
 public:
  explicit WashApp(Vehicle vehicle) : vehicle_(vehicle) {}
  bool applicationDidLaunch() override {
    applyDesignFit();
    isCarLevelScreen = vehicle_.isCar;
    (vehicle_.isCar ? WhichCar : WhichBike) = vehicle_.number;
    WhichLevel = 3;
    bw::Stage::instance().startScene(Cleaning::createScene());
    return true;
  }
  void applicationDidEnterBackground() override { bw::Stage::instance().stopFrameLoop(); }
  void applicationWillEnterForeground() override { bw::Stage::instance().startFrameLoop(); }

 private:
  Vehicle vehicle_;
};

inline bw::DriverOptions washOptions(int width = 1300, int height = 768, uint64_t seed = 1) {
  return {.surfaceWidth = width, .surfaceHeight = height, .seed = seed, .assetsDir = BW_TEST_ASSETS};
}

// A driver with the wash of `vehicle` launched.
class WashRun {
 public:
  explicit WashRun(Vehicle vehicle, bw::DriverOptions options = washOptions())
      : driver(
            [vehicle] {
              resetGlobals();
              return std::unique_ptr<bw::Application>(new WashApp(vehicle));
            },
            options) {
    driver.launch();
  }

  Cleaning& screen() const {
    Cleaning* wash = runningWash(driver);
    if (!wash) ADD_FAILURE() << "the wash is not running";
    return *wash;
  }

  // A layer point in world space, where the driver touches.
  bw::Vec2 world(bw::Vec2 layerPoint) const { return screen().localToWorld(layerPoint); }
  void down(bw::Vec2 at, int finger = 0) { driver.touchDown(world(at), finger); }
  void move(bw::Vec2 to, int finger = 0) { driver.touchMove(world(to), finger); }
  void up(bw::Vec2 at = {650, 384}, int finger = 0) { driver.touchUp(world(at), finger); }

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

  bw::TestDriver driver;
};

}  // namespace brimwash::testing
