#pragma once
// The "none" renderer of headless runs: draws no pixels but batches and counts exactly as a GPU
// backend would, so draw-call and texture figures can be checked without a GPU.
#include <map>
#include <set>

#include "engine/render/quad_batch.h"
#include "engine/render/renderer.h"

namespace bw {

class NullRenderer : public Renderer {
 public:
  TextureId createTexture(int width, int height, const uint8_t* rgba) override;
  // Keeps no pixels, so none are turned back into straight ones.
  TextureId createPremultipliedTexture(int width, int height, const uint8_t* rgba) override {
    return createTexture(width, height, rgba);
  }
  void destroyTexture(TextureId texture) override;

  void beginFrame(int viewWidth, int viewHeight, const RenderRect& world) override;
  void endFrame() override { flush(); }
  void clear(float, float, float, float) override {}
  void limitFrameTo(const PixelRect&) override {}
  void drawQuad(const Quad& quad, TextureId texture, BlendState blend) override;
  void flush() override;

  void pushClip(const RenderRect&) override;
  void popClip() override;

  TargetId createTarget(int width, int height) override;
  void destroyTarget(TargetId target) override;
  TextureId targetTexture(TargetId target) const override;
  void beginTarget(TargetId target, const RenderRect& world) override;
  void endTarget() override;
  // Gives transparent black of the target's size: the shape of a picture without its pixels.
  bool readTarget(TargetId target, std::vector<uint8_t>& rgba) override;

  const RenderStats& stats() const override { return stats_; }

 private:
  struct Target {
    int width = 0, height = 0;
    TextureId texture = 0;
  };

  TextureId nextId_ = 1;
  std::set<TextureId> textures_;
  std::map<TargetId, Target> targets_;
  QuadBatch batch_;
  RenderStats stats_;
};

}  // namespace bw
