#pragma once
// A frame as a list, for the benchmarks that hand our pass's quads to SDL_Renderer: a renderer
// that keeps the pictures and quads it is given and notes what SDL's calls cannot carry (clips
// and render targets); and the pixels a list of quads fills.
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/renderer.h"

namespace bw::bench {

// One picture as the draw pass handed it over: straight RGBA, rows top-down.
struct Picture {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;
};

struct RecordedQuad {
  Quad quad;
  TextureId texture;
  BlendState blend;
};

// A frame as a list: a renderer that keeps the pictures and quads it is given, and notes what an
// SDL sprite list cannot carry (clips and render targets).
class FrameRecorder : public Renderer {
 public:
  TextureId createTexture(int width, int height, const uint8_t* rgba) override {
    pictures.push_back(Picture{width, height, {rgba, rgba + size_t(width) * height * 4}});
    return TextureId(pictures.size());  // picture i has id i + 1; 0 is the plain texture
  }
  void destroyTexture(TextureId) override {}
  void beginFrame(int, int, const RenderRect& frameWorld) override {
    world = frameWorld;
    quads.clear();
  }
  void endFrame() override {}
  void clear(float, float, float, float) override {}
  void limitFrameTo(const bw::PixelRect&) override {}
  void drawQuad(const Quad& quad, TextureId texture, BlendState blend) override {
    quads.push_back({quad, texture, blend});
    ++stats_.quads;
  }
  void flush() override {}
  void pushClip(const RenderRect&) override { usesClipsOrTargets = true; }
  void popClip() override {}
  TargetId createTarget(int, int) override {
    usesClipsOrTargets = true;
    return 0;
  }
  void destroyTarget(TargetId) override {}
  TextureId targetTexture(TargetId) const override { return 0; }
  void beginTarget(TargetId, const RenderRect&) override { usesClipsOrTargets = true; }
  void endTarget() override {}
  bool readTarget(TargetId, std::vector<uint8_t>&) override { return false; }
  const RenderStats& stats() const override { return stats_; }

  std::vector<Picture> pictures;
  std::vector<RecordedQuad> quads;
  RenderRect world;
  bool usesClipsOrTargets = false;

 private:
  RenderStats stats_;
};

// Pixels covered by the quads in a view of viewWidth x viewHeight showing `world`: the sum of
// their areas, overlaps counted again (each is filled once per quad drawn over it).
inline double pixelsFilled(const std::vector<RecordedQuad>& quads, const RenderRect& world,
                           int viewWidth, int viewHeight) {
  const double perPoint = double(viewWidth) / world.width * (double(viewHeight) / world.height);
  double area = 0;
  for (const RecordedQuad& q : quads) {
    const Vertex* c = q.quad.corners;
    double twice = 0;
    for (int i = 0; i < 4; ++i)
      twice += double(c[i].x) * c[(i + 1) % 4].y - double(c[(i + 1) % 4].x) * c[i].y;
    area += std::abs(twice) / 2;
  }
  return area * perPoint;
}

}  // namespace bw::bench
