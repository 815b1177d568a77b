// The first frame of every screen after a change, at 1920 x 1080 through the GLES 2 renderer
// offscreen (each frame waited for): the frame whose scene is new, from the end of the frame
// before to the end of its own (the new scene's making, its uploads, its drawing).
//
// One run plays the game from its launch: title, category, the vehicle selection, then the chain
// twice. Every first frame is noted in the order played: the first pass is every screen's first
// visit (their pictures asked ahead from the screens' own tables), the second chain's screens
// are second visits (asked ahead from what the first visit learnt, app/screen_pictures.h).
// `prefetch` 0 plays the same with the picture loader off: no prefetch, no decoding side by side
// and none before the launch, every picture decoded by the frame that draws it.
// Only those first frames are drawn, so the frames between cost nothing; the loader's uploads
// still go on in them. A frame is as long as the loader's worker had: the headless frames come
// faster than real time, so the worker is waited for before each screen leaves (as 6 s of a
// loading screen would give it). Likewise the title's pictures, decoded from before the launch
// as the window does while it makes itself and its GL context (130-240 ms), are waited for
// before the launch: launch_cold.sh measures that launch in the window as a whole. What the
// frames between draw into render textures (the colouring's strokes and bakes) is waited for in
// each, as the frame showing it would: else the rasteriser's threads queue it faster than real
// time and the next screen's first frame waits for it (32 ms of the loading screen after the
// colouring).
//
//   build/bench/game/first_frame_bench --benchmark_repetitions=5
//       --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "activities/players.h"
#include "app/chain_table.h"
#include "bench/engine/render/offscreen_frames.h"
#include "bench/game/menu_steps.h"
#include "desktop/app_entry.h"
#include "desktop/node_points.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "engine/render/picture_loader.h"
#include "engine/testing/test_driver.h"
#include "app/setting_panel.h"

namespace {

using brimwash::bench::pickVehicle;
using brimwash::bench::tapImage;

using Clock = std::chrono::steady_clock;

// Draws the first frame of each new scene and notes how long that frame took.
class FirstFrames {
 public:
  explicit FirstFrames(bw::OffscreenDrawing& drawing) : drawing_(drawing) {}
  void install() {
    last_ = Clock::now();
    bw::Stage::instance().setDrawCallback([this] { afterFrame(); });
  }
  struct Noted {
    std::string screen;
    double ms;
  };
  const std::vector<Noted>& noted() const { return noted_; }

 private:
  void afterFrame() {
    const bw::Scene* running = bw::Stage::instance().runningScene();
    if (running != lastScene_) {
      drawing_.pass().drawFrame();
      drawing_.surface().present();
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - last_).count();
      noted_.push_back({bw::sceneNameOf(running), ms});
      lastScene_ = running;
    } else {
      bw::PictureLoader::instance().finishDecoding();  // the real time a frame would give
      drawing_.surface().present();  // the canvases' drawing it asked for, done in it
    }
    last_ = Clock::now();
  }
  bw::OffscreenDrawing& drawing_;
  const bw::Scene* lastScene_ = nullptr;  // compared only
  Clock::time_point last_;
  std::vector<Noted> noted_;
};

// Every activity through its player and its next button, back to the vehicle selection.
bool playChain(bw::TestDriver& driver) {
  driver.wait(1.5);
  for (int index = 1; index < brimwash::kChainLength; ++index) {
    if (!brimwash::playRunningScreen(driver).finished) return false;
    driver.wait(1.1);
    bw::Node* next = driver.firstByTag(brimwash::SettingPanel::kNextTag);
    if (!next) return false;
    driver.tap(brimwash::worldCentre(*next));
    driver.wait(7.7);  // the loading screen, and the new screen's entry
  }
  return driver.sceneName() == "LevelScreen";
}

// Title, category, vehicle, the chain; again the vehicle and the chain. False if the play went
// astray.
bool playTwice(bw::TestDriver& driver, bool car) {
  driver.wait(1.5);
  if (!tapImage(driver, "MainScreen_Play.png")) return false;
  driver.wait(1.5);
  if (!tapImage(driver, car ? "LS_Main_1.png" : "LS_Main_2.png")) return false;
  driver.wait(1.5);
  if (!pickVehicle(driver, car, 1) || !playChain(driver)) return false;
  driver.wait(1.5);
  return pickVehicle(driver, car, 1) && playChain(driver);
}

// Arguments: vehicle (0 car 1, 1 motorbike 1), prefetch (1 on, 0 off). Counters: each first
// frame in milliseconds, in the order played ("00_MainScreen", ..., "16_LevelScreen" the first
// pass, "17_JIgSaw", ..., "30_LevelScreen" the second chain).
void FirstFrame(benchmark::State& state) {
  const bool car = state.range(0) == 0;
  std::unique_ptr<bw::OffscreenDrawing> drawing = bw::bench::startDrawing(state, 1920, 1080);
  if (!drawing) return;
  bw::PictureLoader::instance().setDecodingAhead(state.range(1) != 0);
  std::vector<FirstFrames::Noted> shown;
  for (auto _ : state) {
    bw::PictureLoader& loader = bw::PictureLoader::instance();
    loader.decodeBeforeLaunch(BW_ASSETS, brimwash::createApplication()->firstScreenPictures());
    loader.finishDecoding();  // the time the window's making gives
    bw::TestDriver driver(brimwash::createApplication,
                          {.surfaceWidth = 1920, .surfaceHeight = 1080, .assetsDir = BW_ASSETS});
    driver.launch();
    FirstFrames frames(*drawing);
    frames.install();
    if (!playTwice(driver, car)) {
      state.SkipWithError(("the play went astray at " + driver.sceneName()).c_str());
      break;
    }
    shown = frames.noted();
  }
  bw::PictureLoader::instance().setDecodingAhead(true);
  for (size_t i = 0; i < shown.size(); ++i) {
    const std::string order = (i < 10 ? "0" : "") + std::to_string(i);
    state.counters[order + "_" + shown[i].screen] = shown[i].ms;
  }
  state.SetLabel(std::string(car ? "car 1" : "motorbike 1") +
                 (state.range(1) ? ", prefetch" : ", no prefetch"));
}
BENCHMARK(FirstFrame)
    ->ArgsProduct({{0, 1}, {1, 0}})
    ->ArgNames({"bike", "prefetch"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", [](const std::vector<double>& v) {
      return *std::min_element(v.begin(), v.end());
    });

}  // namespace
