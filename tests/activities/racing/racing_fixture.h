#pragma once
// The race run on its own, headless, after the game's own screen fit, for a chosen car or
// motorbike, with the generated pictures (the tiles' height and the vehicle's box come from
// them).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "activities/racing/racing_player.h"
#include "activities/racing/racing_table.h"
#include "activities/racing/racing_view.h"
#include "app/hint_animation.h"
#include "app/design_fit.h"
#include "app/globals.h"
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

inline std::vector<Vehicle> allVehicles() {
  std::vector<Vehicle> all;
  for (const RacingVehicleRow& row : kRacingVehicles) all.push_back({row.isCar, row.number});
  return all;
}

// Opens the race for one vehicle, as the router would at the end of the chain.
class RacingApp : public bw::Application {
 public:
  explicit RacingApp(Vehicle vehicle) : vehicle_(vehicle) {}
  bool applicationDidLaunch() override {
    applyDesignFit();
    isCarLevelScreen = vehicle_.isCar;
    (vehicle_.isCar ? WhichCar : WhichBike) = vehicle_.number;
    WhichLevel = 6;
    bw::Stage::instance().startScene(RacingView::createScene());
    return true;
  }
  void applicationDidEnterBackground() override { bw::Stage::instance().stopFrameLoop(); }
  void applicationWillEnterForeground() override { bw::Stage::instance().startFrameLoop(); }

 private:
  Vehicle vehicle_;
};

inline bw::DriverOptions racingOptions(int width = 1300, int height = 768) {
  return {.surfaceWidth = width, .surfaceHeight = height, .assetsDir = BW_TEST_ASSETS};
}

// When the run starts: 0.5 s + 4 × 1.1 s after the screen is made.
inline constexpr double kRunStart = 4.9;

// A driver with the race of `vehicle` launched.
class RacingRun {
 public:
  explicit RacingRun(Vehicle vehicle = {true, 1}, bw::DriverOptions options = racingOptions())
      : driver(
            [vehicle] {
              resetGlobals();
              return std::unique_ptr<bw::Application>(new RacingApp(vehicle));
            },
            options) {
    driver.launch();
  }

  RacingView& screen() const {
    RacingView* race = runningRacing(driver);
    if (!race) ADD_FAILURE() << "the race is not running";
    return *race;
  }
  float trackY() const { return screen().trackLayer->positionY(); }
  float vehicleX() const { return screen().vehicleSprite->positionX(); }

  // Just past the countdown: the road moves and touches are taken.
  void startRun() { driver.wait(kRunStart + 0.1); }
  // A layer point in world space, where the driver touches.
  bw::Vec2 world(bw::Vec2 layerPoint) const { return screen().localToWorld(layerPoint); }
  void tap(bw::Vec2 layerPoint) { driver.tap(world(layerPoint)); }
  // Puts a road object (in the track layer) level with the vehicle's centre, in `lane`.
  void putUnderVehicle(bw::Sprite* object, int lane) const {
    const RacingView& race = screen();
    object->setPosition(kRacingLaneX[lane],
                        race.vehicleSprite->positionY() - race.trackLayer->positionY());
  }
  int count(const char* picture) const { return int(driver.findByImage(picture).size()); }
  int effectCount(const std::string& file) const {
    int n = 0;
    for (const std::string& e : driver.effectsStarted()) n += e == file;
    return n;
  }

  bw::TestDriver driver;
};

}  // namespace brimwash::testing
