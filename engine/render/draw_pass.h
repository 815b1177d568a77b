#pragma once
// The draw pass: walks the running scene in draw order and hands each visible node's quads to a
// Renderer. Per node: the children with negative z, then the node itself, then the rest. The
// core's sprites and colour layers and the particle systems are drawn here; other node types
// draw themselves (see draws_itself.h). Pictures are uploaded once each and the uploads no node
// uses any more are freed after a scene change.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <unordered_map>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "engine/core/ref.h"
#include "engine/core/texture.h"
#include "engine/image/png.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"

namespace bw {

class DrawsItself;
class RenderTexture;
class Sprite;

// The renderer's terms for a sprite's blend: GL factor numbers, premultiplied colour.
BlendState toBlendState(BlendFunc blend);

class DrawPass {
 public:
  explicit DrawPass(Renderer& renderer);
  ~DrawPass();
  DrawPass(const DrawPass&) = delete;
  DrawPass& operator=(const DrawPass&) = delete;

  // The pass render textures draw through: the last one made active, else a counting one.
  static DrawPass& active();
  void makeActive();

  Renderer& renderer() { return renderer_; }

  // Draws the Stage's running scene and its fade veil over the whole view.
  void drawFrame();
  // Renders the running frame into a target of the view size and reads it back as the screen
  // would show it: RGBA rows top-down, alpha 255. False if no target can be made.
  bool captureFrame(Image& out);

  // Draws a node and its subtree; `parentToWorld` is the space the node sits in.
  void drawTree(Node& node, const Transform2D& parentToWorld);

  // One rectangle of content space as a quad: `uv` gives the texture's left, top, right and
  // bottom coordinates (right < left mirrors), colour and opacity are straight.
  void drawRect(const Transform2D& toWorld, const Rect& local, TextureId texture,
                const Rect& uv, Color3 color, uint8_t opacity, BlendState blend);
  // The renderer's texture of a picture, uploaded on first use and again after its pixels
  // change; none when the picture has no pixels or cannot be uploaded (logged once).
  std::optional<TextureId> textureFor(Texture& texture);
  // Frees the uploads of pictures that no sprite under `root` uses and that were not drawn
  // since the last call (drawFrame calls it on the first frame of a new scene).
  void releaseUnusedTextures(Node& root);
  // Pictures the pass keeps track of (uploaded, or known to fail) right now.
  size_t uploadedTextureCount() const { return uploads_.size(); }

 private:
  friend class RenderTexture;
  struct Upload {
    RefPtr<Texture> texture;  // held so the key cannot be reused by a new picture
    TextureId id = 0;  // 0: the picture has no pixels or could not be uploaded
    uint32_t revision = 0;
    bool usedSinceSweep = false;
  };

  void drawOwnQuads(Node& node, DrawsItself* self, const Transform2D& toWorld);
  void drawSprite(Sprite& sprite, const Transform2D& toWorld);
  void drawParticles(ParticleSystem& system, const Transform2D& toWorld);
  void drawScene();
  // This pass's record of a picture's upload, or null.
  Upload* recordOf(Texture& texture);
  // Clears the picture's slots if they lead to this pass.
  void forgetSlots(Texture& texture);
  // The world area of the frame or target being drawn: quads wholly outside it are skipped.
  void beginArea(const RenderRect& world) { areas_.push_back(world); }
  void endArea() { areas_.pop_back(); }
  bool outsideArea(const Quad& quad) const;

  Renderer& renderer_;
  std::unordered_map<const Texture*, Upload> uploads_;
  std::set<RenderTexture*> renderTextures_;  // told when this pass goes away
  std::vector<ParticleSquare> squares_;      // reused by every particle system drawn
  std::vector<RenderRect> areas_;            // innermost last; empty between frames
  const void* lastScene_ = nullptr;          // compared only, never followed
};

}  // namespace bw
