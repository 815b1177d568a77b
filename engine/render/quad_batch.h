#pragma once
// The run of consecutive quads that can go out in one draw call: same texture, same blend.
// Every backend batches through this, so the draw-call counts of the "none" renderer and of GL
// agree for the same tree.
#include <iterator>
#include <vector>

#include "engine/render/renderer.h"

namespace bw {

class QuadBatch {
 public:
  // Most quads in one batch: their vertices stay addressable by 16-bit indices.
  static constexpr int kMaxQuads = 65536 / 4;

  // Whether this quad cannot join the batch (different state, or the batch is full).
  bool breaksWith(TextureId texture, BlendState blend) const;
  // Appends a quad; the caller has sent the batch first if breaksWith said so.
  void add(const Quad& quad, TextureId texture, BlendState blend);
  void clear() { vertices_.clear(); }

  bool empty() const { return vertices_.empty(); }
  int quadCount() const { return static_cast<int>(vertices_.size() / 4); }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  TextureId texture() const { return texture_; }
  BlendState blend() const { return blend_; }

 private:
  std::vector<Vertex> vertices_;
  TextureId texture_ = kPlainTexture;
  BlendState blend_;
};

}  // namespace bw
