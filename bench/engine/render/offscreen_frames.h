#pragma once
// What the drawing benchmarks share: the GLES 2 renderer drawing offscreen (bw::OffscreenDrawing,
// its draw pass made active) and the timed loop of whole frames, each waited for, so the figures
// include the rasteriser's work (llvmpipe on machines without a GPU).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/platform/egl_offscreen_drawing.h"

namespace bw::bench {

// The offscreen drawing of a width x height surface; null, and the benchmark skipped with the
// reason, when EGL or GLES 2 cannot start.
inline std::unique_ptr<OffscreenDrawing> startDrawing(benchmark::State& state, int width,
                                                      int height) {
  std::string why;
  std::unique_ptr<OffscreenDrawing> drawing = OffscreenDrawing::create(width, height, &why);
  if (!drawing) state.SkipWithError(("offscreen drawing cannot start: " + why).c_str());
  return drawing;
}

// Draws the running scene once (uploading its pictures), then once per iteration, each frame
// waited for; counts frames per second and the last frame's draw calls.
inline void timeFrames(benchmark::State& state, OffscreenDrawing& drawing) {
  drawing.pass().drawFrame();
  drawing.surface().present();
  for (auto _ : state) {
    drawing.pass().drawFrame();
    drawing.surface().present();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = drawing.renderer().stats().drawCalls;
}

}  // namespace bw::bench
