// Frames per second of the real filling station at 1920 x 1080, car 1, with the generated
// pictures, at its busiest: the nozzle in the cap and the fuel gauge in sight, filling, and then
// full with the burst over the cap at its thickest. Our draw pass and GLES 2 renderer draw the
// running scene on the offscreen context; each frame is waited for, so the figures include the
// rasteriser's work (llvmpipe on machines without a GPU). Only drawing is timed: the engine does
// not advance between frames.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>

#include "activities/fuel/fuel_player.h"
#include "activities/fuel/petrol_view.h"
#include "bench/activities/activity_frames.h"
#include "engine/core/sprite.h"
#include "engine/testing/test_driver.h"
#include "engine/widgets/progress_bar.h"

namespace {

constexpr int kCarNumber = 1;

// Seconds after the nozzle reached the cap: the gauge half full; the gauge full and the burst
// 0.3 s old, when it has the most particles out.
enum Moment : int64_t { kFilling = 0, kBurst = 1 };
constexpr double kSecondsAfterNozzle[] = {2.25, 4.3};

// The station running headless at 1920 x 1080, played by touch to the moment; null (and the
// reason in `why`) when the screen is not what it should be.
std::unique_ptr<bw::TestDriver> openStation(Moment moment, std::string& why) {
  auto driver = brimwash::bench::launchActivity(kCarNumber, 4, brimwash::PetrolView::createScene);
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
  brimwash::bench::timeStillFrames(state, std::bind_front(openStation, Moment(state.range(0))));
}
BENCHMARK(stationFrame)
    ->ArgName("burst")
    ->Arg(kFilling)
    ->Arg(kBurst)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
