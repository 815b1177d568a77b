#pragma once
// The jigsaw run on its own, headless, after the game's own screen fit, for a chosen car or
// motorbike, with the generated pictures (the pieces snap by their real sizes).
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "activities/jigsaw/jig_saw.h"
#include "activities/jigsaw/jigsaw_player.h"
#include "app/globals.h"
#include "app/hint_animation.h"
#include "engine/core/sprite.h"
#include "engine/testing/test_driver.h"
#include "engine/widgets/menu_item.h"
#include "menus/setting_panel.h"
#include "tests/app/game_fixture.h"

namespace brimwash::testing {

struct Vehicle {
  bool isCar;
  int number;
};

inline std::string vehicleName(Vehicle v) {
  return std::string(v.isCar ? "car" : "bike") + std::to_string(v.number);
}

inline void PrintTo(const Vehicle& v, std::ostream* out) { *out << vehicleName(v); }

// Opens the jigsaw for one vehicle, as the router would once the vehicle is chosen.
class JigsawApp : public SceneApp {
 public:
  explicit JigsawApp(Vehicle vehicle)
      : SceneApp([vehicle] {
          isCarLevelScreen = vehicle.isCar;
          (vehicle.isCar ? WhichCar : WhichBike) = vehicle.number;
          WhichLevel = 1;
          return JIgSaw::createScene();
        }) {}
};

inline bw::DriverOptions jigsawOptions(int width = 1300, int height = 768, uint64_t seed = 1) {
  return {
      .surfaceWidth = width, .surfaceHeight = height, .seed = seed, .assetsDir = BW_TEST_ASSETS};
}

// A driver with the jigsaw of `vehicle` launched.
class JigsawRun {
 public:
  explicit JigsawRun(Vehicle vehicle, bw::DriverOptions options = jigsawOptions())
      : driver(
            [vehicle] {
              resetGlobals();
              return std::unique_ptr<bw::Application>(new JigsawApp(vehicle));
            },
            options) {
    driver.launch();
  }

  JIgSaw& screen() const {
    JIgSaw* jigsaw = runningJigsaw(driver);
    if (!jigsaw) ADD_FAILURE() << "the jigsaw is not running";
    return *jigsaw;
  }
  HintAnimation& hint() const { return *screen().hint; }

  // A layer point in world space, where the driver touches.
  bw::Vec2 world(bw::Vec2 layerPoint) const { return screen().localToWorld(layerPoint); }
  // The centre of piece i's thumbnail, in the layer.
  bw::Vec2 thumbCentre(int i) const {
    const bw::Rect box = screen().thumbs[i]->boundingBox();
    return {box.midX(), box.midY()};
  }
  // Waits until the screen takes touches (2 s after creation).
  void waitForTouches() { driver.wait(JIgSaw::kTouchStartDelay + 0.1); }

  void down(int piece, int finger = 0) { driver.touchDown(world(thumbCentre(piece)), finger); }
  // Moves the finger so that the held piece's centre is at `pieceCentre`.
  void movePieceTo(bw::Vec2 pieceCentre, int finger = 0) {
    driver.touchMove(world(pieceCentre - bw::Vec2{0, JIgSaw::kLiftAboveFinger}), finger);
  }
  void up(int finger = 0) { driver.touchUp(world({650, 384}), finger); }

  bw::TestDriver driver;
};

}  // namespace brimwash::testing
