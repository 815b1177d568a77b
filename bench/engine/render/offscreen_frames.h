#pragma once
// What the drawing benchmarks share: the GLES 2 renderer drawing offscreen (bw::OffscreenDrawing,
// its draw pass made active) and the timed loop of whole frames, each waited for, so the figures
// include the rasteriser's work (llvmpipe on machines without a GPU).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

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

// Per-frame wall times, each frame timed alone: the median and 95th percentile frame as counters
// ("frame_median_ms", "frame_p95_ms", "frame_max_ms"), since a mean hides the slow frames that
// make a visible hitch.
class FrameTimes {
 public:
  using Clock = std::chrono::steady_clock;
  void start() { begun_ = Clock::now(); }
  void stop() {
    ms_.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begun_).count());
  }
  // The q-th quantile (0 to 1) by the nearest rank; 0 without frames.
  double quantile(double q) const {
    if (ms_.empty()) return 0;
    std::vector<double> sorted = ms_;
    std::sort(sorted.begin(), sorted.end());
    const size_t rank = size_t(q * double(sorted.size() - 1) + 0.5);
    return sorted[std::min(rank, sorted.size() - 1)];
  }
  void report(benchmark::State& state) const {
    state.counters["frame_median_ms"] = quantile(0.5);
    state.counters["frame_p95_ms"] = quantile(0.95);
    state.counters["frame_max_ms"] = quantile(1.0);
  }
  size_t count() const { return ms_.size(); }

 private:
  Clock::time_point begun_;
  std::vector<double> ms_;
};

// One frame drawn and waited for.
inline void drawAndPresent(OffscreenDrawing& drawing) {
  drawing.pass().drawFrame();
  drawing.surface().present();
}

// Draws the running scene once (uploading its pictures), then once per iteration, each frame
// waited for, after `beforeEachFrame` where there is one (a touch, a scroll, an engine frame:
// timed with the frame); counts frames per second, the median and 95th percentile frame, and
// the last frame's draw calls.
inline void timeFrames(benchmark::State& state, OffscreenDrawing& drawing,
                       const std::function<void()>& beforeEachFrame = {}) {
  drawAndPresent(drawing);
  FrameTimes times;
  for (auto _ : state) {
    times.start();
    if (beforeEachFrame) beforeEachFrame();
    drawAndPresent(drawing);
    times.stop();
  }
  state.counters["fps"] = benchmark::Counter(double(state.iterations()),
                                             benchmark::Counter::kIsRate);
  state.counters["draw_calls"] = drawing.renderer().stats().drawCalls;
  times.report(state);
}

// The last frame's quads and the pictures the renderer holds.
inline void countQuadsAndPictures(benchmark::State& state, OffscreenDrawing& drawing) {
  state.counters["quads"] = drawing.renderer().stats().quads;
  state.counters["pictures"] = drawing.renderer().stats().texturesAlive;
}

}  // namespace bw::bench
