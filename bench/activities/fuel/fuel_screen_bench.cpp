// Frames per second of the real filling station at 1920 x 1080, car 1, with the generated
// pictures, at its busiest: the nozzle in the cap and the fuel gauge in sight, filling, and then
// full with the burst over the cap at its thickest. Our draw pass and GLES 2 renderer draw the
// running scene on the offscreen context; each frame is waited for, so the figures include the
// rasteriser's work (llvmpipe on machines without a GPU). Only drawing is timed: the engine does
// not advance between frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "activities/fuel/fuel_player.h"
#include "activities/fuel/petrol_view.h"
#include "app/design_fit.h"
#include "app/globals.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "engine/platform/egl_offscreen.h"
#include "engine/platform/gles2_renderer.h"
#include "engine/render/draw_pass.h"
#include "engine/platform/application.h"
#include "engine/testing/test_driver.h"
#include "engine/widgets/progress_bar.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kCarNumber = 1;

// Seconds after the nozzle reached the cap: the gauge half full; the gauge full and the burst
// 0.3 s old, when it has the most particles out.
enum Moment : int64_t { kFilling = 0, kBurst = 1 };
constexpr double kSecondsAfterNozzle[] = {2.25, 4.3};

class FuelApp : public bw::Application {
 public:
  bool applicationDidLaunch() override {
    brimwash::applyDesignFit();
    brimwash::isCarLevelScreen = true;
    brimwash::WhichCar = kCarNumber;
    brimwash::WhichLevel = 4;
    bw::Stage::instance().startScene(brimwash::PetrolView::createScene());
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

// The station running headless at 1920 x 1080, played by touch to the moment; null (and the
// reason in `why`) when the screen is not what it should be.
std::unique_ptr<bw::TestDriver> openStation(Moment moment, std::string& why) {
  auto driver = std::make_unique<bw::TestDriver>(
      [] {
        brimwash::resetGlobals();
        return std::unique_ptr<bw::Application>(new FuelApp());
      },
      bw::DriverOptions{.surfaceWidth = kWidth, .surfaceHeight = kHeight, .assetsDir = BW_ASSETS});
  driver->launch();
  driver->advanceFrames(1);
  brimwash::PetrolView* station = brimwash::runningPetrolView(*driver);
  if (!station || !station->tankSprite || !station->vehicleSprite->texture()) {
    why = "the station did not open with its pictures (build the assets target)";
    return nullptr;
  }
  const bw::Rect cap = station->tankSprite->boundingBox();
  driver->tap(station->localToWorld({cap.midX(), cap.midY()}));
  driver->wait(0.3);
  why = brimwash::dragPumpHome(*driver, brimwash::PetrolView::kPetrolPump, 0.5);
  if (!why.empty()) return nullptr;
  driver->wait(kSecondsAfterNozzle[moment]);
  if (driver->findByType("ParticleSystem").empty() != (moment == kFilling)) {
    why = "the burst is not where it should be";
    return nullptr;
  }
  return driver;
}

void stationFrame(benchmark::State& state) {
  std::string why;
  auto offscreen = bw::EglOffscreen::create(kWidth, kHeight, &why);
  if (!offscreen) {
    state.SkipWithError(("EGL cannot start: " + why).c_str());
    return;
  }
  auto renderer = bw::Gles2Renderer::create();
  if (!renderer) {
    state.SkipWithError("the GLES 2 renderer cannot start");
    return;
  }
  bw::DrawPass pass(*renderer);
  pass.makeActive();
  std::unique_ptr<bw::TestDriver> driver = openStation(Moment(state.range(0)), why);
  if (!driver) {
    state.SkipWithError(why.c_str());
    return;
  }
  pass.drawFrame();  // uploads the pictures
  offscreen->finish();

  for (auto _ : state) {
    pass.drawFrame();
    offscreen->finish();
  }
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = renderer->stats().drawCalls;
  state.counters["quads"] = renderer->stats().quads;
  state.counters["pictures"] = renderer->stats().texturesAlive;
}
BENCHMARK(stationFrame)
    ->ArgName("burst")
    ->Arg(kFilling)
    ->Arg(kBurst)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
