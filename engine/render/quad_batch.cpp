/*
 * Appends each quad's four corners to one vertex list and counts it in the last run, so the runs
 * cover the list without gaps.
 */
#include "engine/render/quad_batch.h"

#include <algorithm>

namespace bw {

void QuadBatch::add(const Quad& quad, TextureId texture, BlendState blend) {
  // The run opens before the corners are added, while quadCount() is still this quad's index.
  if (runs_.empty() || runs_.back().texture != texture || !(runs_.back().blend == blend))
    runs_.push_back(Run{texture, blend, quadCount(), 0});
  ++runs_.back().quadCount;
  vertices_.insert(vertices_.end(), std::begin(quad.corners), std::end(quad.corners));
}

void QuadBatch::clear() {
  vertices_.clear();
  runs_.clear();
}

bool QuadBatch::uses(TextureId texture) const {
  return std::any_of(runs_.begin(), runs_.end(),
                     [texture](const Run& run) { return run.texture == texture; });
}

}  // namespace bw
