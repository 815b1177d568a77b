#pragma once
// The filling station run on its own, headless, after the game's own screen fit, for a chosen
// car or motorbike, with the generated pictures (the nozzle and hose reach their targets by
// their real sizes).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "activities/fuel/fuel_player.h"
#include "activities/fuel/petrol_view.h"
#include "app/design_fit.h"
#include "app/globals.h"
#include "app/hint_animation.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "engine/platform/application.h"
#include "engine/testing/test_driver.h"
#include "engine/widgets/menu_item.h"
#include "engine/widgets/progress_bar.h"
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

// Opens the station for one vehicle, as the router would at the fourth step of the chain.
class FuelApp : public bw::Application {
 public:
  explicit FuelApp(Vehicle vehicle) : vehicle_(vehicle) {}
  bool applicationDidLaunch() override {
    applyDesignFit();
    isCarLevelScreen = vehicle_.isCar;
    (vehicle_.isCar ? WhichCar : WhichBike) = vehicle_.number;
    WhichLevel = 4;
    bw::Stage::instance().startScene(PetrolView::createScene());
    return true;
  }
  void applicationDidEnterBackground() override { bw::Stage::instance().stopFrameLoop(); }
  void applicationWillEnterForeground() override { bw::Stage::instance().startFrameLoop(); }

 private:
  Vehicle vehicle_;
};

inline bw::DriverOptions fuelOptions(int width = 1300, int height = 768) {
  return {.surfaceWidth = width, .surfaceHeight = height, .assetsDir = BW_TEST_ASSETS};
}

inline int count(const std::vector<std::string>& files, const std::string& file) {
  return int(std::count(files.begin(), files.end(), file));
}

// A driver with the station of `vehicle` launched, and touches at layer points.
class FuelRun {
 public:
  explicit FuelRun(Vehicle vehicle, bw::DriverOptions options = fuelOptions())
      : driver(
            [vehicle] {
              resetGlobals();
              return std::unique_ptr<bw::Application>(new FuelApp(vehicle));
            },
            options) {
    driver.launch();
    driver.advanceFrames(1);
  }

  PetrolView& screen() const {
    PetrolView* station = runningPetrolView(driver);
    if (!station) ADD_FAILURE() << "the station is not running";
    return *station;
  }
  HintAnimation& hint() const { return *screen().hint; }
  bw::Sprite& pump(int i) const { return *screen().pumps[size_t(i)]; }

  bw::Vec2 world(bw::Vec2 layerPoint) const { return screen().localToWorld(layerPoint); }
  void down(bw::Vec2 p, int finger = 0) { driver.touchDown(world(p), finger); }
  void move(bw::Vec2 p, int finger = 0) { driver.touchMove(world(p), finger); }
  void up(bw::Vec2 p, int finger = 0) { driver.touchUp(world(p), finger); }
  void tap(bw::Vec2 p, int finger = 0) { driver.tap(world(p), finger); }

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

  bw::TestDriver driver;
};

}  // namespace brimwash::testing
