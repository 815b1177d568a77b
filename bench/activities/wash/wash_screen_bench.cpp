// Frames per second of the wash's busiest moment at 1920 x 1080: car 1 in the foam phase, the
// grass cut, the six tyre-foam spots full, all 27 body-foam spots showing, and the foam tool
// held over the body with its soap bubbles running. Phases 1 and 2 and the foaming are played
// through touches by the wash's player, so the frame is the game's own.
//
// Our draw pass and GLES 2 renderer draw the running scene on the offscreen context; each frame
// is waited for, so the figures include the rasteriser's work (llvmpipe on machines without a
// GPU). Two ways: the frame drawn again and again with the engine still ("still"), and one
// engine frame advanced before each draw, so the bubbles move and the emitter keeps emitting
// ("running").
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "activities/wash/cleaning.h"
#include "activities/wash/wash_player.h"
#include "bench/activities/activity_frames.h"
#include "engine/core/sprite.h"
#include "engine/testing/test_driver.h"

namespace {

// Foam steps taken before the frame is drawn: every spot half showing.
constexpr int kFoamSteps = 128;

enum Engine : int64_t { kStill = 0, kRunning = 1 };

// The wash in the middle of its foam phase, the foam tool still held. Null (and the reason in
// `why`) when the screen is not what it should be.
std::unique_ptr<bw::TestDriver> openFoamPhase(std::string& why) {
  auto driver = brimwash::bench::launchActivity(1, 3, brimwash::Cleaning::createScene);
  brimwash::Cleaning* wash = brimwash::runningWash(*driver);
  if (!wash || !wash->vehicleSprite->texture()) {
    why = "the wash did not open with the generated pictures of " + std::string(BW_ASSETS);
    return nullptr;
  }
  for (int phase = 1; phase <= 2; ++phase) {
    why = brimwash::playWashPhase(*driver, phase);
    if (!why.empty()) return nullptr;
  }
  for (int t = 0; t < 600 && !brimwash::washOffersTool(*wash, 2); ++t) driver->advanceFrames(1);
  driver->touchDown(wash->localToWorld(brimwash::washToolGrip(*wash, 2)));
  if (!wash->isToolHeld) {
    why = "the foam tool did not come up";
    return nullptr;
  }
  const bw::Rect body = wash->vehicleSprite->boundingBox();
  const bw::Vec2 over = bw::Vec2{body.midX(), body.midY()} - brimwash::Cleaning::kPatchOffset;
  for (int step = 0; step < kFoamSteps; ++step) {
    driver->touchMove(wash->localToWorld(over + bw::Vec2{float(step % 7) * 8, 0}));
    driver->advanceFrames(3);
  }
  if (wash->bodyFoam[26]->opacity() != kFoamSteps) {
    why = "the foam is at " + std::to_string(wash->bodyFoam[26]->opacity()) + ", not " +
          std::to_string(kFoamSteps);
    return nullptr;
  }
  return driver;
}

void washFoamFrame(benchmark::State& state) {
  brimwash::bench::ActivityFrames frames;
  if (!brimwash::bench::startActivity(state, frames, openFoamPhase)) return;
  bw::TestDriver& driver = *frames.driver;
  if (state.range(0) == kRunning)
    bw::bench::timeFrames(state, *frames.drawing, [&] { driver.advanceFrames(1); });
  else
    bw::bench::timeFrames(state, *frames.drawing);
  bw::bench::countQuadsAndPictures(state, *frames.drawing);
}
BENCHMARK(washFoamFrame)
    ->ArgName("running")
    ->Arg(kStill)
    ->Arg(kRunning)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
