#pragma once
// The drawing backend the engine hands its quads to. The engine stays free of GL headers: blend
// factors are GL's enum numbers written out below, and every call works in world (design) points.
//
// Colour convention: pictures come in as straight RGBA and are kept premultiplied by the backend;
// a quad's vertex colour is straight (tint in rgb, opacity in a) and the backend premultiplies it.
// So blending always sees premultiplied colour: the normal blend is {One, OneMinusSrcAlpha},
// additive is {One, One}, and the colouring brush's {Zero, OneMinusSrcColor} clears colour and
// alpha together. Targets therefore hold premultiplied pixels (identical for opaque scenes).
//
// Every texture, picture or target, has v = 0 at its top row, so a target's texture is drawn
// exactly like a picture and reads back top-down.
#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"

namespace bw {

using TextureId = uint32_t;  // 0 is the plain white texture: quads in their vertex colour alone
using TargetId = uint32_t;   // 0 is no target

inline constexpr TextureId kPlainTexture = 0;

// GL blend factor numbers.
namespace blend {
inline constexpr uint32_t Zero = 0;
inline constexpr uint32_t One = 1;
inline constexpr uint32_t SrcColor = 0x0300;
inline constexpr uint32_t OneMinusSrcColor = 0x0301;
inline constexpr uint32_t SrcAlpha = 0x0302;
inline constexpr uint32_t OneMinusSrcAlpha = 0x0303;
inline constexpr uint32_t DstAlpha = 0x0304;
inline constexpr uint32_t OneMinusDstAlpha = 0x0305;
inline constexpr uint32_t DstColor = 0x0306;
inline constexpr uint32_t OneMinusDstColor = 0x0307;
}  // namespace blend

struct BlendState {
  uint32_t src = blend::One;
  uint32_t dst = blend::OneMinusSrcAlpha;
  bool operator==(const BlendState&) const = default;
};

// A blend written for straight alpha (as particle files state it) in premultiplied terms:
// SrcAlpha on the source becomes One, since the colour already carries its alpha.
constexpr BlendState premultipliedBlend(BlendState straight) {
  if (straight.src == blend::SrcAlpha) straight.src = blend::One;
  return straight;
}

// An axis-aligned rectangle in world points, origin bottom-left, y up.
struct RenderRect {
  float x = 0, y = 0, width = 0, height = 0;
};

struct Vertex {
  float x = 0, y = 0;  // world points
  float u = 0, v = 0;  // texture coordinates, v = 0 at the picture's top row
  uint8_t r = 255, g = 255, b = 255, a = 255;  // straight tint and opacity
};

// Corners in the order bottom-left, bottom-right, top-right, top-left.
struct Quad {
  Vertex corners[4];
};

// Frame counters (drawCalls, quads, the pixels) restart at every beginFrame; textureUploads
// counts the run; texturesAlive is the number of picture textures held right now.
struct RenderStats {
  int drawCalls = 0;
  int quads = 0;
  int textureUploads = 0;
  int texturesAlive = 0;
  // The pixels the frame's quads fill, blended or not ({One, Zero} draws without blending): each
  // quad's area in the framebuffer it goes to (targets' included), cut to the view and to the
  // clip in force, overlaps counted again. Only a backend that fills pixels counts them.
  double blendedPixels = 0;
  double unblendedPixels = 0;
};

// The area of the quad whose corners are at xs, ys inside `box`, all in one space (the pixels it
// fills, in view pixels).
double areaInside(const float (&xs)[4], const float (&ys)[4], const PixelRect& box);

// Premultiplied RGBA back to straight, rounded to nearest (premultiplying the result again
// gives the same pixels).
std::vector<uint8_t> straightPixels(int width, int height, const uint8_t* premultiplied);

// Requests that cannot be met return 0 or false without a log line (the caller knows which
// picture it was and logs that); misuse such as an unmatched popClip is logged once.
class Renderer {
 public:
  virtual ~Renderer() = default;

  // Uploads straight RGBA pixels (rows top-down) as a texture; 0 if it cannot be made.
  virtual TextureId createTexture(int width, int height, const uint8_t* rgba) = 0;
  // Uploads pixels already premultiplied (decoded and premultiplied ahead, off the frame) as
  // they are. The default turns them back into straight ones for createTexture, so a backend
  // (or a recorder of pictures) that knows only straight pixels still gets the same picture.
  virtual TextureId createPremultipliedTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || rgba == nullptr) return createTexture(width, height, rgba);
    return createTexture(width, height, straightPixels(width, height, rgba).data());
  }
  // Frees a picture texture; unknown ids and 0 are ignored.
  virtual void destroyTexture(TextureId texture) = 0;

  // Starts a frame on the bound framebuffer of the view size, showing `world` across all of it.
  virtual void beginFrame(int viewWidth, int viewHeight, const RenderRect& world) = 0;
  // Finishes the frame: every queued quad is drawn.
  virtual void endFrame() = 0;
  // Clears the frame or the target being drawn into (clips do not apply).
  virtual void clear(float r, float g, float b, float a) = 0;
  // Keeps the frame's drawing, clears included, inside `pixels` of the view until the frame
  // ends or another part is chosen; the rest of the framebuffer keeps what it holds.
  virtual void limitFrameTo(const PixelRect& pixels) = 0;
  // Queues one quad; consecutive quads with the same texture and blend share one draw call.
  virtual void drawQuad(const Quad& quad, TextureId texture, BlendState blend) = 0;
  // Draws everything queued so far.
  virtual void flush() = 0;

  // Limits drawing to a world rectangle, intersected with the clip already in force.
  virtual void pushClip(const RenderRect& world) = 0;
  // Restores the clip before the matching pushClip.
  virtual void popClip() = 0;

  // Makes an offscreen target of width x height pixels, cleared transparent; 0 on failure.
  virtual TargetId createTarget(int width, int height) = 0;
  // Frees a target and its texture.
  virtual void destroyTarget(TargetId target) = 0;
  // The target's pictures as a texture for quads (owned by the target).
  virtual TextureId targetTexture(TargetId target) const = 0;
  // Redirects drawing into the target, `world` covering it; works inside or outside a frame.
  virtual void beginTarget(TargetId target, const RenderRect& world) = 0;
  // Draws what was queued into the target and returns to where drawing was before.
  virtual void endTarget() = 0;
  // Copies the target's pixels, RGBA rows top-down; false if the target is unknown.
  virtual bool readTarget(TargetId target, std::vector<uint8_t>& rgba) = 0;

  virtual const RenderStats& stats() const = 0;
};

}  // namespace bw
