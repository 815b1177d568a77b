// The game's own figures, in one run:
//   WholeChain        the whole chain (title to the vehicle selection again) played headless by
//                     the players, every vehicle: game seconds per wall-clock second, and the
//                     process's peak memory once every vehicle has been through (its worst
//                     vehicle's peak is at most that);
//   LaunchToTitle     from nothing to the first drawn frame of the title, offscreen through
//                     the GLES 2 renderer (the surface, the engine, the app, the first frame);
//   WindowToTitle     the same in the window build (SDL's window, its GLES 2 context, the
//                     platform, the app, one step that draws and swaps), on whatever video
//                     driver SDL finds (its offscreen one where there is no display);
//   MenuFrame         the menus' frames at 1920 x 1080 through the GLES 2 renderer, each frame
//                     waited for (the activities' busiest frames are in bench/activities and
//                     bench/engine/render).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>

#include "activities/players.h"
#include "app/chain_table.h"
#include "bench/engine/render/offscreen_frames.h"
#include "desktop/app_entry.h"
#include "desktop/window_game.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "engine/platform/egl_offscreen_drawing.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_pass.h"
#include "engine/testing/test_driver.h"
#include "menus/setting_panel.h"

namespace {

bw::Vec2 worldCentre(const bw::Node& node) {
  const bw::Rect box = node.boundingBox();
  const bw::Vec2 centre{box.midX(), box.midY()};
  return node.parent() ? node.parent()->localToWorld(centre) : centre;
}

bool tapImage(bw::TestDriver& driver, const std::string& image) {
  for (bw::Node* node : driver.findByImage(image)) {
    if (!node->isVisible() || node->opacity() == 0) continue;
    driver.tap(worldCentre(*node));
    return true;
  }
  return false;
}

// Title, category and vehicle selection: on to `car` (cars) or `bike` of the set.
bool chooseVehicle(bw::TestDriver& driver, bool car, int number) {
  driver.wait(1.5);
  if (!tapImage(driver, "MainScreen_Play.png")) return false;
  driver.wait(1.5);
  if (!tapImage(driver, car ? "LS_Main_1.png" : "LS_Main_2.png")) return false;
  driver.wait(1.5);
  const std::string picture = car ? "LS_Car_" + std::to_string(number) + ".png"
                                  : "LS_Bike" + std::to_string(number) + ".png";
  for (int page = 0; page < 12; ++page) {
    if (tapImage(driver, picture)) return true;
    for (bw::Node* node : driver.findByImage("Setting_Next.png")) {
      auto* sprite = dynamic_cast<bw::Sprite*>(node);
      if (sprite && !sprite->flipX() && sprite->opacity() == 255) {
        driver.tap(worldCentre(*node));
        break;
      }
    }
    driver.wait(1.0);
  }
  return false;
}

// Every activity through its player and its next button, back to the vehicle selection; ""
// when it got there, else why not.
std::string playChain(bw::TestDriver& driver) {
  driver.wait(1.5);
  for (int index = 1; index < brimwash::kChainLength; ++index) {
    const brimwash::PlayResult played = brimwash::playRunningScreen(driver);
    if (!played.finished) return driver.sceneName() + ": " + played.failure;
    driver.wait(1.1);
    bw::Node* next = driver.firstByTag(brimwash::SettingPanel::kNextTag);
    if (!next) return driver.sceneName() + ": no next button";
    driver.tap(worldCentre(*next));
    driver.wait(7.7);  // the loading screen, and the new screen's entry
  }
  return driver.sceneName() == "LevelScreen" ? "" : "ended on " + driver.sceneName();
}

long peakRssMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// Argument 0: all 21 vehicles one after another; v in 1 to 21: that one alone (cars 1 to 10,
// then motorbikes 1 to 11), for its own peak memory when run alone in a process.
void WholeChain(benchmark::State& state) {
  double gameSeconds = 0, wallSeconds = 0;
  const int only = int(state.range(0));
  for (auto _ : state) {
    for (int v = only ? only - 1 : 0; v < (only ? only : 21); ++v) {
      const bool car = v < 10;
      const int number = car ? v + 1 : v - 9;
      const auto start = std::chrono::steady_clock::now();
      bw::TestDriver driver(brimwash::createApplication,
                            {.surfaceWidth = 1920, .surfaceHeight = 1080, .assetsDir = BW_ASSETS});
      driver.launch();
      if (!chooseVehicle(driver, car, number)) return state.SkipWithError("no vehicle selection");
      if (std::string why = playChain(driver); !why.empty()) return state.SkipWithError(why.c_str());
      gameSeconds += driver.time();
      wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
  }
  state.counters["game_s_per_s"] = gameSeconds / wallSeconds;
  state.counters["game_s_per_chain"] = gameSeconds / double(state.iterations() * (only ? 1 : 21));
  state.counters["peak_rss_MB"] = double(peakRssMegabytes());
}
BENCHMARK(WholeChain)->DenseRange(0, 21)->Unit(benchmark::kMillisecond)->Iterations(1);

// One launch playing the chain again and again, as a child does in one sitting: the memory after
// the first chain and after the last, so a chain that keeps what it no longer needs shows.
void ChainsInOneLaunch(benchmark::State& state) {
  const int chains = int(state.range(0));
  for (auto _ : state) {
    bw::TestDriver driver(brimwash::createApplication,
                          {.surfaceWidth = 1920, .surfaceHeight = 1080, .assetsDir = BW_ASSETS});
    driver.launch();
    if (!chooseVehicle(driver, true, 1)) return state.SkipWithError("no vehicle selection");
    for (int chain = 0; chain < chains; ++chain) {
      if (std::string why = playChain(driver); !why.empty()) return state.SkipWithError(why.c_str());
      if (chain == 0) state.counters["rss_after_first_MB"] = double(peakRssMegabytes());
      driver.wait(1.5);
      bw::Node* car = driver.firstByImage("LS_Car_1.png");
      if (!car) return state.SkipWithError("not back on the first car");
      driver.tap(worldCentre(*car));
    }
    state.counters["rss_after_last_MB"] = double(peakRssMegabytes());
  }
}
BENCHMARK(ChainsInOneLaunch)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

// Cold start to the first frame of the title drawn and finished, offscreen at 1920 x 1080.
void LaunchToTitle(benchmark::State& state) {
  for (auto _ : state) {
    std::string why;
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<bw::OffscreenDrawing> drawing = bw::OffscreenDrawing::create(1920, 1080, &why);
    if (!drawing) return state.SkipWithError(why.c_str());
    const auto surface = std::chrono::steady_clock::now();
    bw::TestDriver driver(brimwash::createApplication,
                          {.surfaceWidth = 1920, .surfaceHeight = 1080, .assetsDir = BW_ASSETS});
    driver.launch();
    const auto launched = std::chrono::steady_clock::now();
    drawing->pass().drawFrame();
    drawing->surface().present();
    const auto drawn = std::chrono::steady_clock::now();
    using ms = std::chrono::duration<double, std::milli>;
    state.counters["surface_ms"] = ms(surface - start).count();
    state.counters["launch_ms"] = ms(launched - surface).count();
    state.counters["first_frame_ms"] = ms(drawn - launched).count();
    if (driver.sceneName() != "MainScreen") return state.SkipWithError("no title");
  }
}
BENCHMARK(LaunchToTitle)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void WindowToTitle(benchmark::State& state) {
  const std::string data = bw::makeFreshFolder();
  for (auto _ : state) {
    brimwash::WindowGame::Options options;
    options.width = 1920;
    options.height = 1080;
    options.assetsDir = BW_ASSETS;
    options.dataDir = data;
    std::string why;
    const auto start = std::chrono::steady_clock::now();
    std::unique_ptr<brimwash::WindowGame> game =
        brimwash::WindowGame::open(options, brimwash::createApplication, why);
    if (!game) return state.SkipWithError(("no window: " + why).c_str());
    const auto opened = std::chrono::steady_clock::now();
    game->step(0);
    const auto drawn = std::chrono::steady_clock::now();
    state.counters["open_ms"] = std::chrono::duration<double, std::milli>(opened - start).count();
    state.counters["first_frame_ms"] =
        std::chrono::duration<double, std::milli>(drawn - opened).count();
  }
}
BENCHMARK(WindowToTitle)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

// The menus' frames at their busiest: the title, the category, the vehicle selection, and the
// loading screen, each settled.
void MenuFrame(benchmark::State& state) {
  std::unique_ptr<bw::OffscreenDrawing> drawing = bw::bench::startDrawing(state, 1920, 1080);
  if (!drawing) return;
  bw::TestDriver driver(brimwash::createApplication,
                        {.surfaceWidth = 1920, .surfaceHeight = 1080, .assetsDir = BW_ASSETS});
  driver.launch();
  driver.wait(1.5);
  const int screen = int(state.range(0));
  if (screen == 1 || screen == 2) tapImage(driver, "MainScreen_Play.png"), driver.wait(1.5);
  if (screen == 2) tapImage(driver, "LS_Main_1.png"), driver.wait(1.5);
  if (screen == 3) {  // the loading screen, two seconds in
    chooseVehicle(driver, true, 1);
    driver.wait(1.5);
    brimwash::playRunningScreen(driver);
    driver.wait(1.1);
    if (bw::Node* next = driver.firstByTag(brimwash::SettingPanel::kNextTag))
      driver.tap(worldCentre(*next));
    driver.wait(2);
  }
  state.SetLabel(driver.sceneName());
  bw::bench::timeFrames(state, *drawing);
}
BENCHMARK(MenuFrame)->DenseRange(0, 3)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
