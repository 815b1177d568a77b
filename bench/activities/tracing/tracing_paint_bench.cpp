// Frames per second of the colouring screen at 1920 x 1080 while a fast finger paints with the
// thick brush: car 1, every frame one touch move of `stroke` points (a stamp every point, each
// 120 points across, drawn into the 1300 x 768 canvas), then the frame drawn by our draw pass
// and GLES 2 renderer on the offscreen context and waited for, so the figures include the
// rasteriser's work (llvmpipe on machines without a GPU). A stroke of 0 is the screen's frame
// alone. The second benchmark times a colour change: the full-canvas bake and its frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "activities/tracing/tracing_player.h"
#include "activities/tracing/v1_tracing.h"
#include "bench/activities/activity_frames.h"
#include "engine/core/sprite.h"
#include "engine/testing/test_driver.h"

namespace {

// The colouring screen taking touches, with the thick brush chosen. Null (and why) otherwise.
std::unique_ptr<bw::TestDriver> openWithThickBrush(std::string& why) {
  auto driver = brimwash::bench::launchActivity(1, 5, brimwash::V1Tracing::createScene);
  driver->wait(2.5);
  brimwash::V1Tracing* screen = brimwash::runningTracing(*driver);
  if (!screen || !screen->fillSprite || !screen->fillSprite->texture()) {
    why = "the colouring screen or its pictures are missing (build the assets target)";
    return nullptr;
  }
  why = brimwash::tapTool(*driver, brimwash::V1Tracing::kThickBrush);
  if (!why.empty()) return nullptr;
  driver->wait(1.5);  // the list's hint is over
  return driver;
}

void paintingFrame(benchmark::State& state) {
  brimwash::bench::ActivityFrames frames;
  if (!brimwash::bench::startActivity(state, frames, openWithThickBrush)) return;
  bw::TestDriver& driver = *frames.driver;
  brimwash::V1Tracing* screen = brimwash::runningTracing(driver);
  const float stroke = float(state.range(0));
  // Across the car's body, back and forth.
  const bw::Vec2 left = screen->localToWorld({650 - stroke / 2, 300});
  const bw::Vec2 right = screen->localToWorld({650 + stroke / 2, 300});
  driver.touchDown(left);

  bool toRight = true;
  bw::bench::timeFrames(state, *frames.drawing, [&] {
    if (stroke > 0) driver.touchMove(toRight ? right : left);
    toRight = !toRight;
  });
  state.counters["stamps_per_move"] = stroke;
  driver.touchUp(left);
}
BENCHMARK(paintingFrame)
    ->ArgName("stroke")
    ->Arg(0)
    ->Arg(300)
    ->Arg(600)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// A colour thumb touched: the bake (two full-canvas copies) and the frame after it.
void colourChangeFrame(benchmark::State& state) {
  brimwash::bench::ActivityFrames frames;
  if (!brimwash::bench::startActivity(state, frames, openWithThickBrush)) return;
  brimwash::V1Tracing* screen = brimwash::runningTracing(*frames.driver);
  bw::bench::timeFrames(state, *frames.drawing, [&] { screen->GenerateTmpRand(); });
}
BENCHMARK(colourChangeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
