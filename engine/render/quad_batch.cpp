#include "engine/render/quad_batch.h"

namespace bw {

bool QuadBatch::breaksWith(TextureId texture, BlendState blend) const {
  if (empty()) return false;
  return texture != texture_ || !(blend == blend_) || quadCount() >= kMaxQuads;
}

void QuadBatch::add(const Quad& quad, TextureId texture, BlendState blend) {
  texture_ = texture;
  blend_ = blend;
  vertices_.insert(vertices_.end(), std::begin(quad.corners), std::end(quad.corners));
}

}  // namespace bw
