#pragma once
// The draw pass: walks the running scene in draw order and hands each visible node's quads to a
// Renderer. Per node: the children with negative z, then the node itself, then the rest. The
// core's sprites and colour layers and the particle systems are drawn here; other node types
// draw themselves (see draws_itself.h). Pictures are uploaded once each and the uploads no node
// uses any more are freed after a scene change.
#include <algorithm>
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
  // Whether a pass was made active (something draws the frames).
  static bool hasActive();

  Renderer& renderer() { return renderer_; }

  // Draws the Stage's running scene and its fade veil over the whole view.
  void drawFrame();
  // The same, but only when the frame would differ from the last one this call drew: the same
  // quads, clips, view and pictures, and no render texture drawn into since, give the same
  // pixels, so nothing is drawn and false comes back (the window then presents nothing new).
  // With the savings off it always draws.
  bool drawFrameIfChanged();
  // Whether the framebuffer frames are drawn into keeps its pixels from one frame to the next
  // (a window's own picture does; a surface that swaps or clears does not). If it does,
  // drawFrameIfChanged redraws only the parts of the view whose pixels can differ from the
  // last frame it drew, each part exactly as a whole draw would fill it.
  void setRedrawingChangesOnly(bool on) { redrawingChangesOnly_ = on; }
  // The parts of the view the last frame drawn by drawFrameIfChanged filled, in view pixels:
  // the whole view unless only changes were redrawn.
  const std::vector<PixelRect>& redrawnPixels() const { return redrawn_; }
  // The next frame drawFrameIfChanged draws is drawn whole (the framebuffer lost its picture).
  void forgetLastFrame() { lastFrameKept_ = false; }
  // Renders the running frame into a target of the view size and reads it back as the screen
  // would show it: RGBA rows top-down, alpha 255. False if no target can be made.
  bool captureFrame(Image& out);

  // Draws a node and its subtree; `parentToWorld` is the space the node sits in.
  void drawTree(Node& node, const Transform2D& parentToWorld);

  // A world box: the corners' extent.
  struct Box {
    float minX, minY, maxX, maxY;
  };
  // One rectangle of content space as a quad: `uv` gives the texture's left, top, right and
  // bottom coordinates (right < left mirrors), colour and opacity are straight. A quad of the
  // plain texture, or of a picture known to be opaque, drawn at full opacity with the normal
  // blend is drawn without blending. `seen`, if given, is a world box that the pixels the quad
  // can change lie in besides its own, where its picture's transparent parts leave some unchanged;
  // `opaque`, if given, one where it samples only opaque pixels of its picture (see submit).
  void drawRect(const Transform2D& toWorld, const Rect& local, TextureId texture, const Rect& uv,
                Color3 color, uint8_t opacity, BlendState blend, bool opaquePicture = false,
                const Box* seen = nullptr, const Box* opaque = nullptr);

  // The savings that leave the picture as it is and fill fewer pixels (on unless switched off,
  // which tests do to compare): a sprite's fully transparent margins are not drawn, opaque quads
  // are drawn without blending, so is the opaque inside of a large upright sprite, and quads an
  // opaque quad or inside drawn above hides entirely are left out.
  void setSavingPixels(bool on) { savingPixels_ = on; }
  bool savingPixels() const { return savingPixels_; }
  // Quads left out as hidden since the pass was made.
  uint64_t hiddenQuadCount() const { return hiddenQuads_; }
  // Quads drawn with their opaque inside unblended since the pass was made.
  uint64_t cutQuadCount() const { return cutQuads_; }
  // Draws sprites cut to their visible pixels (and one around), off by default: the cut quad
  // interpolates its texture coordinates from other corners, and a rasteriser's rounding then
  // moves a few pixels by one step (llvmpipe: up to a few hundred on a screen), so the picture
  // is no longer exactly the plain draw's. Uncut, the margins still count as unseen for hiding.
  void setTrimmingMargins(bool on) { trimmingMargins_ = on; }

  // The renderer's texture of a picture, uploaded on first use and again after its pixels
  // change; none when the picture has no pixels or cannot be uploaded (logged once).
  std::optional<TextureId> textureFor(Texture& texture);
  // Frees the uploads of pictures that no sprite under `root` uses, that were not drawn since
  // the last call and that are not kept for a screen about to start (drawFrame calls it on the
  // first frame of a new scene).
  void releaseUnusedTextures(Node& root);
  // Frees one picture's upload now (the picture loader letting go of one no sprite shows).
  void releaseUpload(Texture& texture);
  // Pictures the pass keeps track of (uploaded, or known to fail) right now.
  size_t uploadedTextureCount() const { return uploads_.size(); }
  // A render texture's pixels changed: quads showing it must be drawn again.
  void noteTargetDrawn(TextureId texture) {
    if (std::find(targetsDrawn_.begin(), targetsDrawn_.end(), texture) == targetsDrawn_.end())
      targetsDrawn_.push_back(texture);
  }

 private:
  friend class RenderTexture;
  struct Upload {
    RefPtr<Texture> texture;  // held so the key cannot be reused by a new picture
    TextureId id = 0;         // 0: the picture has no pixels or could not be uploaded
    uint32_t revision = 0;
    bool usedSinceSweep = false;
  };

  void drawOwnQuads(Node& node, DrawsItself* self, const Transform2D& toWorld);
  void drawSprite(Sprite& sprite, const Transform2D& toWorld);
  void drawParticles(ParticleSystem& system, const Transform2D& toWorld);
  void drawScene();
  // Walks the running scene and its veil into the renderer, or into the record.
  void walkScene();
  bool beginSceneSweep();
  void releaseBeforeNewUploads();
  void endSceneSweep();
  // The quads of the frame, held back while it is drawn (see setSavingPixels).
  struct Recorded {
    enum Kind : uint8_t { kQuad, kPushClip, kPopClip, kHidden } kind;
    Quad quad;
    TextureId texture;
    BlendState blend;
    RenderRect clip;
    Box seen;  // a world box the pixels the quad can change lie in, besides the quad's own...
    bool seenIsQuad;   // ...unless there is none
    PixelRect opaque;  // view pixels where the quad fills only opaque ones (none: width 0)
  };
  // A quad with the normal blend smaller than this opaque inside is drawn whole: cutting it
  // costs four draw calls and ten clip changes more.
  static constexpr int64_t kLeastOpaqueInside = 128 * 128;
  static Box seenOf(const Recorded& item);
  static bool sameRecords(const std::vector<Recorded>& a, const std::vector<Recorded>& b);
  static bool sameRecord(const Recorded& x, const Recorded& y);
  bool recording() const;
  // Draws the quad, or holds it back while the frame is recorded. `opaque` is a world box where
  // the quad fills opaque pixels (its own box if it replaces). Held back, an upright quad with
  // the normal blend notes the view pixels whose centres lie in it, which it then fills without
  // blending (see sendCut); drawn into a render texture, it keeps the texture's known opaque part.
  void submit(const Quad& quad, TextureId texture, BlendState blend, const Box* seen = nullptr,
              const Box* opaque = nullptr);
  // A quad with an opaque inside, drawn whole once per part, each time held by a clip to that
  // part: its opaque inside unblended, the rim around it (up to four parts) blended. A clip
  // changes which pixels a quad fills but never what a pixel samples, so every pixel comes out
  // as drawing the quad once gives it.
  void sendCut(const Recorded& item);
  // The view pixels whose centres lie in a world box, inside the view.
  PixelRect pixelCentresIn(const Box& box) const;
  // The world rectangle whose edges are those of view pixels.
  RenderRect worldOf(const PixelRect& pixels) const;
  void pushClip(const RenderRect& world);
  void popClip();
  void sendRecorded();
  // The frame's quads hidden under opaque ones drawn above them become kHidden.
  void markHidden();
  // Sends the recorded frame to the renderer; with `within`, only the quads that can reach it,
  // and from the record `firstQuad` on (those before are hidden there).
  void sendRecords(const PixelRect* within = nullptr, size_t firstQuad = 0);
  // View pixels that a recorded quad (the record `index`) fills with opaque ones, every one.
  struct Cover {
    PixelRect pixels;
    size_t index;
  };
  std::vector<Cover> coversOfFrame() const;
  // The parts of the view whose pixels can differ between the last frame drawn and the one
  // recorded now, merged into a few rectangles; empty when they are too much of the view.
  std::vector<PixelRect> changedPixels() const;
  // The view pixels a recorded item can change, one pixel wider all round.
  PixelRect pixelsOf(const Recorded& item) const;
  void drawRecordedWhole(Size view, const RenderRect& world);
  void drawRecordedParts(Size view, const RenderRect& world, const std::vector<PixelRect>& parts);
  static Rect trimmed(const Rect& rect, const Texture& texture);
  static Rect contentPart(const Sprite& sprite, const Rect& part);
  static std::optional<Box> seenBox(const Sprite& sprite, const Texture& texture,
                                    const Rect& visible, const Transform2D& toWorld);
  // The world box where an upright sprite drawing `rect` of its picture samples only opaque
  // pixels, linear filtering's neighbours included; none if nowhere.
  static std::optional<Box> opaqueBox(const Sprite& sprite, const Texture& texture,
                                      const Rect& rect, const Transform2D& toWorld);
  // Uploads a picture's pixels (those decoded ahead as they are); 0 when it has none or the
  // renderer refuses them (logged).
  TextureId uploadPixels(Texture& texture);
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
  bool savingPixels_ = true;
  // What drawFrameIfChanged compares: the last frame it drew, as recorded.
  std::vector<Recorded> lastFrame_;
  RenderRect lastWorld_;
  Size lastView_;
  bool lastFrameKept_ = false;  // the framebuffer still holds lastFrame_'s pixels
  bool redrawingChangesOnly_ = false;
  std::vector<TextureId> targetsDrawn_;  // render textures drawn into since the last frame
  std::vector<PixelRect> redrawn_;
  uint64_t uploadsMade_ = 0;
  bool trimmingMargins_ = false;
  size_t recordingArea_ = 0;  // the depth of areas_ whose quads are held back; 0: none
  std::vector<Recorded> recorded_;
  RenderTexture* drawingInto_ = nullptr;  // the render texture being drawn into, if any
  int clipsOpen_ = 0;                     // clips sent to the renderer and not yet closed
  // Keeps the render texture's known opaque part as a quad is drawn into it: `opaque` is where
  // the quad fills opaque pixels, if anywhere.
  void noteDrawnInto(RenderTexture& target, const Quad& quad, BlendState blend, const Box* opaque);
  uint64_t hiddenQuads_ = 0;
  uint64_t cutQuads_ = 0;
};

}  // namespace bw
