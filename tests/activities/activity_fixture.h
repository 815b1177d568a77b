#pragma once
// What every activity's tests share: the vehicles and screen sizes they play on, one activity
// opened for one vehicle as the router opens it (on the game's own life cycle, SceneApp), and the
// checks of the started sounds and of the log that the activities' tests make alike. Each
// activity's fixture adds only the touches and reads its own screen needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "app/chain_table.h"
#include "app/globals.h"
#include "engine/core/node.h"
#include "engine/core/stage.h"
#include "engine/render/draw_pass.h"
#include "engine/render/null_renderer.h"
#include "engine/testing/test_driver.h"
#include "engine/widgets/menu_item.h"
#include "menus/level_screen.h"
#include "app/setting_panel.h"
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

// The ten cars, then the eleven motorbikes.
inline std::vector<Vehicle> allVehicles() {
  std::vector<Vehicle> all;
  for (int n = 1; n <= LevelScreen::kCarCount; ++n) all.push_back({true, n});
  for (int n = 1; n <= LevelScreen::kBikeCount; ++n) all.push_back({false, n});
  return all;
}

// A surface size in pixels.
struct Screen {
  int width, height;
};

inline std::string screenName(Screen s) {
  return std::to_string(s.width) + "x" + std::to_string(s.height);
}

inline void PrintTo(const Screen& s, std::ostream* out) { *out << screenName(s); }

// The phone, wide and tablet screens every activity is played on.
inline constexpr Screen kScreens[] = {{1300, 768}, {1920, 1080}, {2048, 1536}};

// Every vehicle on every screen, and its case's name ("bike4_1920x1080"), for a test over both.
using VehicleOnScreen = std::tuple<Vehicle, Screen>;

inline auto everyVehicleOnEveryScreen() {
  return ::testing::Combine(::testing::ValuesIn(allVehicles()), ::testing::ValuesIn(kScreens));
}

inline std::string vehicleOnScreenName(const ::testing::TestParamInfo<VehicleOnScreen>& info) {
  return vehicleName(std::get<0>(info.param)) + "_" + screenName(std::get<1>(info.param));
}

// The driver's options for a run at `screen` with the generated pictures (or `assets`).
inline bw::DriverOptions activityOptions(Screen screen = {1300, 768}, uint64_t seed = 1,
                                         std::string assets = BW_TEST_ASSETS) {
  return {.surfaceWidth = screen.width,
          .surfaceHeight = screen.height,
          .seed = seed,
          .assetsDir = std::move(assets)};
}

// The scene `make` makes, opened for one vehicle as the router opens step `chainIndex` of the
// chain (app/chain_table.h) once the vehicle is chosen.
inline bw::ApplicationFactory activityApp(Vehicle vehicle, int chainIndex, SceneMaker make) {
  return sceneApp([vehicle, chainIndex, make] {
    isCarLevelScreen = vehicle.isCar;
    (vehicle.isCar ? WhichCar : WhichBike) = vehicle.number;
    WhichLevel = chainIndex;
    return make();
  });
}

// How many times `file` stands in a list of sounds (started, playing).
inline int count(const std::vector<std::string>& files, const std::string& file) {
  return int(std::count(files.begin(), files.end(), file));
}

// The beginnings of the engine's lines for a picture, particle file or sound it cannot find or
// read.
inline constexpr std::string_view kMissingFileLines[] = {"cannot load", "cannot decode",
                                                         "audio: no length"};

inline bool isMissingFileLine(std::string_view line) {
  for (std::string_view start : kMissingFileLines)
    if (line.starts_with(start)) return true;
  return false;
}

// The log's lines for files that are missing or unreadable; none when every file is there.
inline std::vector<std::string> missingFileLines(const bw::TestDriver& driver) {
  std::vector<std::string> missing;
  for (const std::string& line : driver.logLines())
    if (isMissingFileLine(line)) missing.push_back(line);
  return missing;
}

// Runs `play` with every frame drawn through a pass that draws nothing, as the game's frames
// would be: the pictures the frames need are loaded and uploaded, as in a window.
inline void playDrawn(const std::function<void()>& play) {
  bw::NullRenderer renderer;
  bw::DrawPass pass{renderer};
  pass.makeActive();
  bw::Stage::instance().setDrawCallback([&pass] { pass.drawFrame(); });
  play();
  bw::Stage::instance().setDrawCallback(nullptr);
}

// The centre of a node's box, in world space.
inline bw::Vec2 centreInWorld(const bw::Node* node) {
  const bw::Rect box = node->boundingBox();
  return node->parent()->localToWorld({box.midX(), box.midY()});
}

// The middle of the design area, in the layer: where a finger is lifted when it does not matter.
inline constexpr bw::Vec2 kLayerMiddle{650, 384};

// A driver with one activity launched for `vehicle`: the screen `Activity::createScene()` makes,
// at step `kChainIndex` of the chain, with touches at points of the screen's layer.
template <typename Activity, int kChainIndex>
class ActivityRun {
 public:
  // The app that opens the activity for `vehicle`.
  static bw::ApplicationFactory app(Vehicle vehicle) {
    return activityApp(vehicle, kChainIndex, Activity::createScene);
  }

  explicit ActivityRun(Vehicle vehicle, bw::DriverOptions options = activityOptions())
      : driver(app(vehicle), std::move(options)) {
    driver.launch();
  }

  Activity& screen() const {
    auto* running = dynamic_cast<Activity*>(driver.mainLayer());
    if (!running)
      ADD_FAILURE() << "the " << chainSceneName(kChainIndex) << " screen is not running";
    return *running;
  }

  // A layer point in world space, where the driver touches.
  bw::Vec2 world(bw::Vec2 layerPoint) const { return screen().localToWorld(layerPoint); }
  bw::Vec2 centreOf(const bw::Node* node) const { return centreInWorld(node); }
  void down(bw::Vec2 at, int finger = 0) { driver.touchDown(world(at), finger); }
  void move(bw::Vec2 to, int finger = 0) { driver.touchMove(world(to), finger); }
  void up(bw::Vec2 at = kLayerMiddle, int finger = 0) { driver.touchUp(world(at), finger); }
  void tap(bw::Vec2 at, int finger = 0) { driver.tap(world(at), finger); }

  // The settings panel's next button, in world space.
  bw::Vec2 nextButton() const {
    const bw::Node* next = screen().settingPanel->items[4];
    return next->parent()->localToWorld(next->position());
  }
  // Taps the next button once it takes touches (a second after the panel opens) and waits out
  // the change of scene.
  void tapNext() {
    driver.wait(1.0);
    driver.tap(nextButton());
    driver.wait(1.1);
  }

  bw::TestDriver driver;
};

}  // namespace brimwash::testing
