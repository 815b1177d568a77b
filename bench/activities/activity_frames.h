#pragma once
// What the activities' benchmarks share: the GLES 2 renderer drawing offscreen at 1920 x 1080
// (bench/engine/render/offscreen_frames.h), made before the screen so its render textures hold
// real pixels, and the activity's screen opened headless for one car, as the router opens it,
// with the generated pictures (BW_ASSETS). A benchmark brings the screen to its busiest moment
// through touches and times whole frames there (timeStillFrames, or timeFrames with what moves
// between frames).
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "app/design_fit.h"
#include "app/globals.h"
#include "bench/engine/render/offscreen_frames.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/platform/application.h"
#include "engine/testing/test_driver.h"

namespace brimwash::bench {

// The frame budget is set at this size.
inline constexpr int kWidth = 1920, kHeight = 1080;

using SceneMaker = bw::RefPtr<bw::Scene> (*)();

// Opens the screen `make` makes for car `car`, as the router opens step `chainIndex` of the chain
// once the car is chosen, after the game's screen fit.
class ActivityApp : public bw::Application {
 public:
  ActivityApp(int car, int chainIndex, SceneMaker make)
      : car_(car), chainIndex_(chainIndex), make_(make) {}
  bool applicationDidLaunch() override {
    applyDesignFit();
    isCarLevelScreen = true;
    WhichCar = car_;
    WhichLevel = chainIndex_;
    bw::Stage::instance().startScene(make_());
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}

 private:
  int car_, chainIndex_;
  SceneMaker make_;
};

// A driver with that screen launched headless at 1920 x 1080, with the generated pictures.
inline std::unique_ptr<bw::TestDriver> launchActivity(int car, int chainIndex, SceneMaker make) {
  auto driver = std::make_unique<bw::TestDriver>(
      [=] {
        resetGlobals();
        return std::unique_ptr<bw::Application>(new ActivityApp(car, chainIndex, make));
      },
      bw::DriverOptions{.surfaceWidth = kWidth, .surfaceHeight = kHeight, .assetsDir = BW_ASSETS});
  driver->launch();
  return driver;
}

// Brings a launched screen to the moment to draw; null, and the reason in `why`, when the screen
// is not what it should be.
using OpenActivity = std::function<std::unique_ptr<bw::TestDriver>(std::string& why)>;

// The offscreen drawing and, made after it, the screen at its moment (the driver goes first).
struct ActivityFrames {
  std::unique_ptr<bw::OffscreenDrawing> drawing;
  std::unique_ptr<bw::TestDriver> driver;
};

// Starts the drawing, then opens the screen; false (and the benchmark skipped with the reason)
// when either cannot.
inline bool startActivity(benchmark::State& state, ActivityFrames& frames,
                          const OpenActivity& open) {
  frames.drawing = bw::bench::startDrawing(state, kWidth, kHeight);
  if (!frames.drawing) return false;
  std::string why;
  frames.driver = open(why);
  if (!frames.driver) {
    state.SkipWithError(why.c_str());
    return false;
  }
  return true;
}

// The screen at its moment drawn again and again with the engine still: frames per second, and
// the last frame's draw calls, quads and pictures.
inline void timeStillFrames(benchmark::State& state, const OpenActivity& open) {
  ActivityFrames frames;
  if (!startActivity(state, frames, open)) return;
  bw::bench::timeFrames(state, *frames.drawing);
  bw::bench::countQuadsAndPictures(state, *frames.drawing);
}

}  // namespace brimwash::bench
