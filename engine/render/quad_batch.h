#pragma once
// Quads waiting to be drawn, in submission order, cut into runs of consecutive quads that share
// texture and blend: each run is one draw call. Every backend queues through this, so the
// draw-call counts of the "none" renderer and of GL agree for the same tree.
#include <iterator>
#include <vector>

#include "engine/render/renderer.h"

namespace bw {

class QuadBatch {
 public:
  // Most quads queued at once, which bounds the backend's upload buffer.
  static constexpr int kMaxQuads = 65536 / 4;

  struct Run {
    TextureId texture = kPlainTexture;
    BlendState blend;
    int firstQuad = 0;
    int quadCount = 0;
  };

  // No room for another quad: the caller sends the batch first.
  bool full() const { return quadCount() >= kMaxQuads; }
  // Appends a quad, opening a new run when texture or blend differ from the last one.
  void add(const Quad& quad, TextureId texture, BlendState blend);
  void clear();

  bool empty() const { return vertices_.empty(); }
  int quadCount() const { return static_cast<int>(vertices_.size() / 4); }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  const std::vector<Run>& runs() const { return runs_; }
  // Whether a queued quad samples this texture.
  bool uses(TextureId texture) const;

 private:
  std::vector<Vertex> vertices_;
  std::vector<Run> runs_;
};

}  // namespace bw
