/*
 * Stands in for a real renderer by keeping counts and ids and drawing no pixels. Quads gather in a
 * batch, and each flush adds the batch's runs to the draw call count, so that count lags behind
 * the quad count until the next flush.
 */
#include "engine/render/null_renderer.h"

#include <cstddef>

namespace bw {

TextureId NullRenderer::createTexture(int width, int height, const uint8_t* rgba) {
  if (width <= 0 || height <= 0 || rgba == nullptr) return 0;
  TextureId id = nextId_++;
  textures_.insert(id);
  ++stats_.textureUploads;
  stats_.texturesAlive = static_cast<int>(textures_.size());
  return id;
}

void NullRenderer::destroyTexture(TextureId texture) {
  textures_.erase(texture);
  stats_.texturesAlive = static_cast<int>(textures_.size());
}

// Flushing first charges leftover quads to the old frame's count, which the resets then clear.
void NullRenderer::beginFrame(int, int, const RenderRect&) {
  flush();
  stats_.drawCalls = 0;
  stats_.quads = 0;
}

void NullRenderer::drawQuad(const Quad& quad, TextureId texture, BlendState blend) {
  if (batch_.full()) flush();
  batch_.add(quad, texture, blend);
  ++stats_.quads;
}

void NullRenderer::flush() {
  stats_.drawCalls += static_cast<int>(batch_.runs().size());
  batch_.clear();
}

void NullRenderer::pushClip(const RenderRect&) { flush(); }
void NullRenderer::popClip() { flush(); }

TargetId NullRenderer::createTarget(int width, int height) {
  if (width <= 0 || height <= 0) return 0;
  TargetId id = nextId_++;
  // The target's texture takes a second id from the shared counter but stays out of textures_, so
  // texturesAlive doesn't include it.
  targets_[id] = Target{width, height, nextId_++};
  return id;
}

void NullRenderer::destroyTarget(TargetId target) { targets_.erase(target); }

TextureId NullRenderer::targetTexture(TargetId target) const {
  auto it = targets_.find(target);
  return it == targets_.end() ? 0 : it->second.texture;
}

void NullRenderer::beginTarget(TargetId, const RenderRect&) { flush(); }
void NullRenderer::endTarget() { flush(); }

bool NullRenderer::readTarget(TargetId target, std::vector<uint8_t>& rgba) {
  auto it = targets_.find(target);
  if (it == targets_.end()) return false;
  // Widening before multiplying avoids int overflow; a 3 by 2 target gives 24 zero bytes.
  rgba.assign(static_cast<std::size_t>(it->second.width) * it->second.height * 4, 0);
  return true;
}

}  // namespace bw
