#pragma once
// The fill floor: what the rasteriser takes at the least to fill the pixels a frame fills,
// measured in the same process and into the same framebuffer as the frame it is held against, so
// both see the same load and the same rasteriser threads. Three frames are timed, each a clear,
// what is drawn and the wait for it: nothing (the frame's own cost, `frameMs`), and one picture
// of the view's size over the whole view, one texel a pixel, with the cheapest program the
// renderer has (the untinted one: white, opaque corners), blended (the picture translucent, the
// normal blend) and unblended ({One, Zero}). A pixel's floor is what the picture adds to the
// empty frame, over the view's pixels (medians of the frames).
//
// A frame's "mixed floor" is the empty frame plus its blended pixels at the blended floor and its
// unblended pixels at the unblended one (the renderer counts both, RenderStats); the frame against
// it says what the frame costs beyond filling the pixels it fills. (A software rasteriser drops
// what an opaque draw over a whole tile hides, the clear included: an unblended picture over the
// view costs its pixels and not the clear's, as a screen's opaque background does.)
#include <benchmark/benchmark.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "bench/engine/render/offscreen_frames.h"
#include "engine/platform/egl_offscreen_drawing.h"

namespace bw::bench {

struct FillFloor {
  double frameMs = 0;                     // a frame that draws nothing
  double blendedNs = 0, unblendedNs = 0;  // per pixel

  // The frame's mixed floor, in ms.
  double msFor(const RenderStats& frame) const {
    return frameMs + (frame.blendedPixels * blendedNs + frame.unblendedPixels * unblendedNs) / 1e6;
  }
};

// A translucent picture of width x height: colours and opacity changing across it (opacity
// 128-255), so that no texel is left out or made cheaper by being the same as its neighbour.
inline std::vector<uint8_t> floorPicture(int width, int height) {
  std::vector<uint8_t> rgba(size_t(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      uint8_t* p = &rgba[(size_t(y) * width + x) * 4];
      p[0] = uint8_t(x * 255 / width);
      p[1] = uint8_t(y * 255 / height);
      p[2] = uint8_t((x ^ y) & 255);
      p[3] = uint8_t(128 + (x + y) % 128);
    }
  return rgba;
}

// The floor on the drawing's framebuffer, a view of width x height, sampled in rounds (one frame
// of each kind a round) before and after the frames it is held against, so that both see the
// machine alike; the floor is the median over the rounds.
class FloorSampler {
 public:
  FloorSampler(OffscreenDrawing& drawing, int width, int height)
      : drawing_(drawing), width_(width), height_(height) {
    picture_ = drawing.renderer().createTexture(width, height, floorPicture(width, height).data());
    frame(std::nullopt);  // untimed: the picture's first use
  }
  ~FloorSampler() { drawing_.renderer().destroyTexture(picture_); }
  FloorSampler(const FloorSampler&) = delete;
  FloorSampler& operator=(const FloorSampler&) = delete;

  void sample(int rounds) {
    for (int round = 0; round < rounds; ++round) {
      time(empty_, std::nullopt);
      time(blended_, BlendState{blend::One, blend::OneMinusSrcAlpha});
      time(unblended_, BlendState{blend::One, blend::Zero});
    }
  }
  FillFloor floor() const {
    const double frameMs = empty_.quantile(0.5);
    const double perPixel = 1e6 / (double(width_) * height_);
    return FillFloor{frameMs, (blended_.quantile(0.5) - frameMs) * perPixel,
                     (unblended_.quantile(0.5) - frameMs) * perPixel};
  }

 private:
  // A clear, the picture over the whole view if `blend` is given, and the wait for it.
  void frame(std::optional<BlendState> blend) {
    Renderer& renderer = drawing_.renderer();
    const float w = float(width_), h = float(height_);
    renderer.beginFrame(width_, height_, RenderRect{0, 0, w, h});
    renderer.clear(0, 0, 0, 1);
    if (blend)
      renderer.drawQuad(Quad{{{0, 0, 0, 1}, {w, 0, 1, 1}, {w, h, 1, 0}, {0, h, 0, 0}}}, picture_,
                        *blend);
    renderer.endFrame();
    drawing_.surface().present();
  }
  void time(FrameTimes& times, std::optional<BlendState> blend) {
    times.start();
    frame(blend);
    times.stop();
  }

  OffscreenDrawing& drawing_;
  int width_, height_;
  TextureId picture_ = 0;
  FrameTimes empty_, blended_, unblended_;
};

// timeFrames (offscreen_frames.h) between two samplings of the floor, and the frames against it
// as counters: the median floor ("floor_frame_ms", "floor_blended_ns", "floor_unblended_ns"),
// the last frame's "blended_pixels" and "unblended_pixels", its mixed floor "floor_ms", and
// "to_floor", the median frame over it.
inline void timeFramesAgainstFloor(benchmark::State& state, OffscreenDrawing& drawing, int width,
                                   int height, int rounds = 10) {
  FloorSampler sampler(drawing, width, height);
  sampler.sample(rounds);
  timeFrames(state, drawing);
  const RenderStats frame = drawing.renderer().stats();
  sampler.sample(rounds);
  const FillFloor floor = sampler.floor();
  state.counters["floor_frame_ms"] = floor.frameMs;
  state.counters["floor_blended_ns"] = floor.blendedNs;
  state.counters["floor_unblended_ns"] = floor.unblendedNs;
  state.counters["blended_pixels"] = frame.blendedPixels;
  state.counters["unblended_pixels"] = frame.unblendedPixels;
  state.counters["floor_ms"] = floor.msFor(frame);
  state.counters["to_floor"] = state.counters["frame_median_ms"] / floor.msFor(frame);
}

}  // namespace bw::bench
