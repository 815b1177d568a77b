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

class TracingApp : public bw::Application {
 public:
  bool applicationDidLaunch() override {
    brimwash::applyDesignFit();
    brimwash::isCarLevelScreen = true;
    brimwash::WhichCar = 1;
    brimwash::WhichLevel = 5;
    bw::Stage::instance().startScene(brimwash::V1Tracing::createScene());
    return true;
  }
  void applicationDidEnterBackground() override {}
  void applicationWillEnterForeground() override {}
};

// The GL context, renderer and pass, made before the screen so its canvas holds real pixels,
// and the screen's driver, which goes first (then the pass, then the renderer).
struct Gl {
  std::unique_ptr<bw::EglOffscreen> offscreen;
  std::unique_ptr<bw::Gles2Renderer> renderer;
  std::unique_ptr<bw::DrawPass> pass;
  std::unique_ptr<bw::TestDriver> driver;
};

bool startGl(Gl& gl, std::string& why) {
  gl.offscreen = bw::EglOffscreen::create(kWidth, kHeight, &why);
  if (!gl.offscreen) return false;
  gl.renderer = bw::Gles2Renderer::create();
  if (!gl.renderer) {
    why = "the GLES 2 renderer cannot start";
    return false;
  }
  gl.pass = std::make_unique<bw::DrawPass>(*gl.renderer);
  gl.pass->makeActive();
  return true;
}

// The colouring screen taking touches, with the thick brush chosen. Null (and why) otherwise.
std::unique_ptr<bw::TestDriver> openWithThickBrush(std::string& why) {
  auto driver = std::make_unique<bw::TestDriver>(
      [] {
        brimwash::resetGlobals();
        return std::unique_ptr<bw::Application>(new TracingApp());
      },
      bw::DriverOptions{.surfaceWidth = kWidth, .surfaceHeight = kHeight, .assetsDir = BW_ASSETS});
  driver->launch();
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

// GL started and the screen open with the thick brush, its first frame drawn; false (and the
// benchmark skipped) otherwise.
bool openScreen(benchmark::State& state, Gl& gl) {
  std::string why;
  if (startGl(gl, why)) gl.driver = openWithThickBrush(why);
  if (!gl.driver) {
    state.SkipWithError(why.c_str());
    return false;
  }
  gl.pass->drawFrame();
  gl.offscreen->finish();
  return true;
}

void paintingFrame(benchmark::State& state) {
  Gl gl;
  if (!openScreen(state, gl)) return;
  bw::TestDriver& driver = *gl.driver;
  brimwash::V1Tracing* screen = brimwash::runningTracing(driver);
  const float stroke = float(state.range(0));
  // Across the car's body, back and forth.
  const bw::Vec2 left = screen->localToWorld({650 - stroke / 2, 300});
  const bw::Vec2 right = screen->localToWorld({650 + stroke / 2, 300});
  driver.touchDown(left);

  bool toRight = true;
  for (auto _ : state) {
    if (stroke > 0) driver.touchMove(toRight ? right : left);
    toRight = !toRight;
    gl.pass->drawFrame();
    gl.offscreen->finish();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = gl.renderer->stats().drawCalls;
  state.counters["stamps_per_move"] = stroke;
  driver.touchUp(left);
}
BENCHMARK(paintingFrame)->ArgName("stroke")->Arg(0)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->UseRealTime();

// A colour thumb touched: the bake (two full-canvas copies) and the frame after it.
void colourChangeFrame(benchmark::State& state) {
  Gl gl;
  if (!openScreen(state, gl)) return;
  brimwash::V1Tracing* screen = brimwash::runningTracing(*gl.driver);
  for (auto _ : state) {
    screen->GenerateTmpRand();
    gl.pass->drawFrame();
    gl.offscreen->finish();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = gl.renderer->stats().drawCalls;
}
BENCHMARK(colourChangeFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
