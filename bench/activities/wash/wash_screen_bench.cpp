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
#include "app/design_fit.h"
#include "app/globals.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "engine/platform/egl_offscreen.h"
#include "engine/platform/gles2_renderer.h"
#include "engine/render/draw_pass.h"
#include "engine/platform/application.h"
#include "engine/testing/test_driver.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
// Foam steps taken before the frame is drawn: every spot half showing.
constexpr int kFoamSteps = 128;

enum Engine : int64_t { kStill = 0, kRunning = 1 };

// Opens the wash of car 1 straight away, as the router would at the third step.
class WashApp : public bw::Application {
 public:
  bool applicationDidLaunch() override {
    brimwash::applyDesignFit();
    brimwash::isCarLevelScreen = true;
    brimwash::WhichCar = 1;
    brimwash::WhichLevel = 3;
    bw::Stage::instance().startScene(brimwash::Cleaning::createScene());
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

// The wash in the middle of its foam phase, the foam tool still held. Null (and the reason in
// `why`) when the screen is not what it should be.
std::unique_ptr<bw::TestDriver> openFoamPhase(std::string& why) {
  auto driver = std::make_unique<bw::TestDriver>(
      [] {
        brimwash::resetGlobals();
        return std::unique_ptr<bw::Application>(new WashApp());
      },
      bw::DriverOptions{.surfaceWidth = kWidth, .surfaceHeight = kHeight, .assetsDir = BW_ASSETS});
  driver->launch();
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
  std::unique_ptr<bw::TestDriver> driver = openFoamPhase(why);
  if (!driver) {
    state.SkipWithError(why.c_str());
    return;
  }
  const bool running = state.range(0) == kRunning;
  pass.drawFrame();  // uploads the pictures
  offscreen->finish();

  for (auto _ : state) {
    if (running) driver->advanceFrames(1);
    pass.drawFrame();
    offscreen->finish();
  }
  state.counters["fps"] =
      benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = renderer->stats().drawCalls;
  state.counters["quads"] = renderer->stats().quads;
  state.counters["pictures"] = renderer->stats().texturesAlive;
}
BENCHMARK(washFoamFrame)
    ->ArgName("running")
    ->Arg(kStill)
    ->Arg(kRunning)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
