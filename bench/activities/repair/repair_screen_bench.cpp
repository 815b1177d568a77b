// Frames per second of the real repair screen at 1920 x 1080, with the generated pictures, at its
// busiest: car 2 (five part pictures) with all sixteen damage sprites and its battery marker,
// the welding torch held over the spray stains with its sparks flying, and the water splash
// playing. Two moments: right after the screen is made (nothing held), and the busiest one.
//
// Our draw pass and GLES 2 renderer draw the running scene on the offscreen context; each frame
// is waited for, so the figures include the rasteriser's work (llvmpipe on machines without a
// GPU). Only drawing is timed: the engine does not advance between frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "activities/repair/repair_player.h"
#include "activities/repair/repairing.h"
#include "app/design_fit.h"
#include "app/globals.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "engine/particles/particle_system.h"
#include "engine/platform/egl_offscreen.h"
#include "engine/platform/gles2_renderer.h"
#include "engine/render/draw_pass.h"
#include "engine/platform/application.h"
#include "engine/testing/test_driver.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kCarNumber = 2;  // the car with the most part pictures
constexpr int kTorch = 4;      // tool 5's index

enum Moment : int64_t { kJustMade = 0, kTorchAtWork = 1 };

class RepairApp : public bw::Application {
 public:
  bool applicationDidLaunch() override {
    brimwash::applyDesignFit();
    brimwash::isCarLevelScreen = true;
    brimwash::WhichCar = kCarNumber;
    brimwash::WhichLevel = 2;
    bw::Stage::instance().startScene(brimwash::Repairing::createScene());
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

// The torch picked up through a touch, as if the page had turned, and rubbed over the first
// spray stain for half a second (its sparks and the splash well under way, the stain still
// there).
bool holdTorchOverTheStains(bw::TestDriver& driver, brimwash::Repairing& repair) {
  driver.wait(brimwash::Repairing::kTouchStartDelay + 0.1);
  for (int i = 0; i < brimwash::Repairing::kToolCount; ++i) {
    repair.tools[size_t(i)]->setOpacity(i == kTorch ? 255 : 150);
    repair.tools[size_t(i)]->setScale(i < 4 ? 0 : 1);
  }
  const bw::Rect box = repair.tools[kTorch]->boundingBox();
  driver.touchDown(repair.panelLayer->localToWorld({box.midX(), box.midY()}));
  if (!repair.isToolHeld) return false;
  const bw::Vec2 finger = brimwash::fingerFor(kTorch, repair.sprayStains[0]->position());
  for (int k = 0; k < 30; ++k) {
    driver.advanceFrames(1);
    driver.touchMove(repair.localToWorld(finger + bw::Vec2{k % 2 ? -6.0f : 6.0f, 0}));
  }
  repair.mopParticle->restart();
  repair.mopParticle->setPosition(repair.sprayStains[1]->position());
  driver.advanceFrames(20);
  return repair.sprayStains[0]->opacity() > 0;
}

std::unique_ptr<bw::TestDriver> openRepair(Moment moment, std::string& why) {
  auto driver = std::make_unique<bw::TestDriver>(
      [] {
        brimwash::resetGlobals();
        return std::unique_ptr<bw::Application>(new RepairApp());
      },
      bw::DriverOptions{.surfaceWidth = kWidth, .surfaceHeight = kHeight, .assetsDir = BW_ASSETS});
  driver->launch();
  driver->advanceFrames(1);
  brimwash::Repairing* repair = brimwash::runningRepair(*driver);
  if (!repair || repair->partSprites.size() != 5) {
    why = "the repair of car 2 did not open with its five parts";
    return nullptr;
  }
  if (!repair->bgSprite->texture()) {
    why = "no generated pictures in " + std::string(BW_ASSETS) + " (build the assets target)";
    return nullptr;
  }
  if (moment == kTorchAtWork && !holdTorchOverTheStains(*driver, *repair)) {
    why = "the torch could not be held over the stains";
    return nullptr;
  }
  return driver;
}

void ourRenderer(benchmark::State& state) {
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
  // The driver goes first, then the pass, then the renderer, all while the context is current.
  bw::DrawPass pass(*renderer);
  pass.makeActive();
  std::unique_ptr<bw::TestDriver> driver = openRepair(Moment(state.range(0)), why);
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
BENCHMARK(ourRenderer)
    ->ArgName("torch_at_work")
    ->Arg(kJustMade)
    ->Arg(kTorchAtWork)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
