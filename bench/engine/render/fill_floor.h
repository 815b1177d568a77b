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

// The floor on the drawing's framebuffer, a view of width x height: the median of `frames` frames
// of each kind, after one that is not timed.
inline FillFloor measureFillFloor(OffscreenDrawing& drawing, int width, int height,
                                  int frames = 15) {
  Renderer& renderer = drawing.renderer();
  const TextureId picture = renderer.createTexture(width, height,
                                                   floorPicture(width, height).data());
  const float w = float(width), h = float(height);
  Quad quad{{{0, 0, 0, 1}, {w, 0, 1, 1}, {w, h, 1, 0}, {0, h, 0, 0}}};
  auto frameMs = [&](std::optional<BlendState> blend) {
    FrameTimes times;
    for (int frame = 0; frame <= frames; ++frame) {
      times.start();
      renderer.beginFrame(width, height, RenderRect{0, 0, w, h});
      renderer.clear(0, 0, 0, 1);
      if (blend) renderer.drawQuad(quad, picture, *blend);
      renderer.endFrame();
      drawing.surface().present();
      if (frame > 0) times.stop();  // the first frame is not timed
    }
    return times.quantile(0.5);
  };
  FillFloor floor;
  floor.frameMs = frameMs(std::nullopt);
  const double perPixel = 1e6 / (double(width) * height);
  floor.blendedNs = (frameMs(BlendState{blend::One, blend::OneMinusSrcAlpha}) - floor.frameMs) *
                    perPixel;
  floor.unblendedNs = (frameMs(BlendState{blend::One, blend::Zero}) - floor.frameMs) * perPixel;
  renderer.destroyTexture(picture);
  return floor;
}

// The floor and the frame against it, as counters: "floor_frame_ms", "floor_blended_ns",
// "floor_unblended_ns",
// the frame's "blended_pixels" and "unblended_pixels" (from `frame`, the renderer's counts of
// one frame), its "floor_ms" and "to_floor", `frameMs` over floor_ms.
inline void reportAgainstFloor(benchmark::State& state, const FillFloor& floor,
                               const RenderStats& frame, double frameMs) {
  state.counters["floor_frame_ms"] = floor.frameMs;
  state.counters["floor_blended_ns"] = floor.blendedNs;
  state.counters["floor_unblended_ns"] = floor.unblendedNs;
  state.counters["blended_pixels"] = frame.blendedPixels;
  state.counters["unblended_pixels"] = frame.unblendedPixels;
  const double floorMs = floor.msFor(frame);
  state.counters["floor_ms"] = floorMs;
  state.counters["to_floor"] = floorMs > 0 ? frameMs / floorMs : 0;
}

}  // namespace bw::bench
