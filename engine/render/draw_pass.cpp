#include "engine/render/draw_pass.h"

#include <algorithm>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cmath>
#include <cstring>
#include <numbers>
#include <utility>

#include "engine/core/stage.h"
#include "engine/core/layer.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/particles/particle_system.h"
#include "engine/render/draws_itself.h"
#include "engine/render/null_renderer.h"
#include "engine/render/render_texture.h"

namespace bw {
namespace {

DrawPass* activePass = nullptr;

// What a node's type draws, kept in the node's drawKind slot (0 there: not looked at yet).
enum DrawKind : uint8_t { kNotKnown = 0, kNothing, kSprite, kParticles, kColorLayer, kItself };

uint8_t drawKindOf(Node& node) {
  if (node.drawKind == kNotKnown) {
    if (dynamic_cast<DrawsItself*>(&node) != nullptr) node.drawKind = kItself;
    else if (dynamic_cast<Sprite*>(&node) != nullptr) node.drawKind = kSprite;
    else if (dynamic_cast<ParticleSystem*>(&node) != nullptr) node.drawKind = kParticles;
    else if (dynamic_cast<ColorLayer*>(&node) != nullptr) node.drawKind = kColorLayer;
    else node.drawKind = kNothing;
  }
  return node.drawKind;
}

// A node scaled to 0 takes its whole subtree to one point: nothing of it has an area.
bool collapsed(const Transform2D& t) { return t.a == 0 && t.b == 0 && t.c == 0 && t.d == 0; }

constexpr BlendState kNormalBlend{};
// Blending off: the source replaces what is there, exactly what the normal blend gives for a
// fully opaque source.
constexpr BlendState kReplace{blend::One, blend::Zero};

// Blends under which a fully transparent source (premultiplied: all zero) leaves the target as
// it was, so the transparent margins of a picture change no pixel.
bool transparentChangesNothing(BlendState b) {
  return b.dst == blend::One || b.dst == blend::OneMinusSrcAlpha || b.dst == blend::OneMinusSrcColor;
}

DrawPass::Box boxOf(const Quad& quad) {
  DrawPass::Box b{quad.corners[0].x, quad.corners[0].y, quad.corners[0].x, quad.corners[0].y};
  for (const Vertex& v : quad.corners) {
    b.minX = std::min(b.minX, v.x), b.maxX = std::max(b.maxX, v.x);
    b.minY = std::min(b.minY, v.y), b.maxY = std::max(b.maxY, v.y);
  }
  return b;
}

DrawPass::Box boxOf(const Transform2D& toWorld, const Rect& local) {
  const Rect r = toWorld.applyToRect(local);
  return DrawPass::Box{r.minX(), r.minY(), r.maxX(), r.maxY()};
}

// Whether the quad is an upright rectangle (turned by whole quarter turns at most).
bool upright(const Quad& q) {
  const Vertex* c = q.corners;
  return (c[0].y == c[1].y && c[2].y == c[3].y && c[0].x == c[3].x && c[1].x == c[2].x) ||
         (c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y);
}

float areaOf(const DrawPass::Box& b) { return (b.maxX - b.minX) * (b.maxY - b.minY); }

uint32_t glFactor(BlendFactor factor) {
  switch (factor) {
    case BlendFactor::Zero: return blend::Zero;
    case BlendFactor::One: return blend::One;
    case BlendFactor::SrcColor: return blend::SrcColor;
    case BlendFactor::OneMinusSrcColor: return blend::OneMinusSrcColor;
    case BlendFactor::SrcAlpha: return blend::SrcAlpha;
    case BlendFactor::OneMinusSrcAlpha: return blend::OneMinusSrcAlpha;
    case BlendFactor::DstColor: return blend::DstColor;
    case BlendFactor::OneMinusDstColor: return blend::OneMinusDstColor;
    case BlendFactor::DstAlpha: return blend::DstAlpha;
    case BlendFactor::OneMinusDstAlpha: return blend::OneMinusDstAlpha;
  }
  return blend::One;
}

RenderRect visibleWorld() {
  const Stage& stage = Stage::instance();
  return RenderRect{stage.visibleBottomLeft().x, stage.visibleBottomLeft().y,
                    stage.visibleSize().width, stage.visibleSize().height};
}

void collectSpriteTextures(Node& node, std::set<const Texture*>& out) {
  if (drawKindOf(node) == kSprite) {
    if (Texture* texture = static_cast<Sprite&>(node).texture()) out.insert(texture);
  }
  for (const RefPtr<Node>& child : node.children()) collectSpriteTextures(*child, out);
}

}  // namespace

BlendState toBlendState(BlendFunc blend) {
  return premultipliedBlend(BlendState{glFactor(blend.src), glFactor(blend.dst)});
}

DrawPass::DrawPass(Renderer& renderer) : renderer_(renderer) {}

DrawPass::~DrawPass() {
  for (RenderTexture* texture : renderTextures_) {
    renderer_.destroyTarget(texture->target_);
    texture->forgetPass();
  }
  for (auto& [key, upload] : uploads_) {
    renderer_.destroyTexture(upload.id);
    forgetSlots(*upload.texture);
  }
  if (activePass == this) activePass = nullptr;
}

DrawPass& DrawPass::active() {
  if (activePass != nullptr) return *activePass;
  // Headless runs without a renderer of their own count through this one.
  static NullRenderer counting;
  static DrawPass fallback(counting);
  return fallback;
}

void DrawPass::makeActive() { activePass = this; }

void DrawPass::drawFrame() {
  const Size view = Stage::instance().viewSize();
  const bool sceneChanged = beginSceneSweep();
  renderer_.beginFrame(static_cast<int>(view.width), static_cast<int>(view.height), visibleWorld());
  beginArea(visibleWorld());
  drawScene();
  endArea();
  renderer_.endFrame();
  if (sceneChanged) endSceneSweep();
}

// After a scene change only what the new scene draws or holds keeps its upload; the first
// frame or shot of the scene sweeps the rest (a run that only takes shots sweeps too).
bool DrawPass::beginSceneSweep() {
  if (Stage::instance().runningScene() == lastScene_) return false;
  for (auto& [key, upload] : uploads_) upload.usedSinceSweep = false;
  releaseBeforeNewUploads();
  return true;
}

// The old scene's pictures that no sprite of the new one holds go before the new scene's are
// uploaded, so the two scenes' textures are never in memory together.
void DrawPass::releaseBeforeNewUploads() {
  if (Scene* scene = Stage::instance().runningScene()) releaseUnusedTextures(*scene);
}

void DrawPass::endSceneSweep() {
  Scene* scene = Stage::instance().runningScene();
  lastScene_ = scene;
  if (scene != nullptr) releaseUnusedTextures(*scene);
  TextureStore::instance().forgetUnused();
#ifdef __GLIBC__
  malloc_trim(0);  // hand the freed pictures back to the system, or the size never goes down
#endif
}

bool DrawPass::drawFrameIfChanged() {
  if (!savingPixels_) {
    drawFrame();
    return true;
  }
  const Size view = Stage::instance().viewSize();
  const RenderRect world = visibleWorld();
  const bool sceneChanged = beginSceneSweep();
  const uint64_t areasBefore = areasBegun_, uploadsBefore = uploadsMade_;
  beginArea(world);
  recordingArea_ = areas_.size();
  walkScene();
  recordingArea_ = 0;
  endArea();
  const bool same = !sceneChanged && areasBefore == areasAtLastFrame_ && uploadsBefore == uploadsMade_ &&
                    sameRecords(recorded_, lastFrame_) && view == lastView_ &&
                    std::memcmp(&world, &lastWorld_, sizeof world) == 0;
  if (same) {
    recorded_.clear();
  } else {
    lastFrame_ = recorded_;
    lastWorld_ = world;
    lastView_ = view;
    renderer_.beginFrame(static_cast<int>(view.width), static_cast<int>(view.height), world);
    renderer_.clear(0, 0, 0, 1);
    sendRecorded();
    renderer_.endFrame();
  }
  areasAtLastFrame_ = areasBegun_;
  if (sceneChanged) endSceneSweep();
  return !same;
}

bool DrawPass::sameRecords(const std::vector<Recorded>& a, const std::vector<Recorded>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const Recorded& x = a[i];
    const Recorded& y = b[i];
    if (x.kind != y.kind || x.texture != y.texture || !(x.blend == y.blend)) return false;
    if (std::memcmp(&x.clip, &y.clip, sizeof x.clip) != 0) return false;
    for (int c = 0; c < 4; ++c) {
      const Vertex& v = x.quad.corners[c];
      const Vertex& w = y.quad.corners[c];
      if (v.x != w.x || v.y != w.y || v.u != w.u || v.v != w.v || v.r != w.r || v.g != w.g ||
          v.b != w.b || v.a != w.a)
        return false;
    }
  }
  return true;
}

bool DrawPass::captureFrame(Image& out) {
  const Size view = Stage::instance().viewSize();
  const int width = static_cast<int>(view.width), height = static_cast<int>(view.height);
  TargetId target = renderer_.createTarget(width, height);
  if (target == 0) return false;
  const bool sceneChanged = beginSceneSweep();
  renderer_.beginTarget(target, visibleWorld());
  beginArea(visibleWorld());
  drawScene();
  endArea();
  renderer_.endTarget();
  if (sceneChanged) endSceneSweep();
  Image shot;
  shot.width = width;
  shot.height = height;
  const bool read = renderer_.readTarget(target, shot.rgba);
  renderer_.destroyTarget(target);
  if (!read) return false;
  for (size_t i = 3; i < shot.rgba.size(); i += 4) shot.rgba[i] = 255;  // a screen has no alpha
  out = std::move(shot);
  return true;
}

void DrawPass::drawScene() {
  renderer_.clear(0, 0, 0, 1);
  // With the savings on, the frame's quads are held back until the end, so that those an opaque
  // quad drawn later hides entirely can be left out.
  recordingArea_ = savingPixels_ ? areas_.size() : 0;
  walkScene();
  if (recordingArea_ != 0) sendRecorded();
  recordingArea_ = 0;
}

void DrawPass::walkScene() {
  Stage& stage = Stage::instance();
  if (Scene* scene = stage.runningScene()) drawTree(*scene, Transform2D::identity());
  if (stage.isInTransition()) {
    const RenderRect world = visibleWorld();
    drawRect(Transform2D::identity(), Rect{world.x, world.y, world.width, world.height},
             kPlainTexture, Rect{0, 0, 1, 1}, Color3::black(), stage.fadeVeilOpacity(),
             BlendState{});
  }
}

bool DrawPass::recording() const { return recordingArea_ != 0 && areas_.size() == recordingArea_; }

void DrawPass::submit(const Quad& quad, TextureId texture, BlendState blend, const Box* seen) {
  if (recording()) {
    // The box of what the quad can change is worked out only if a cover is drawn above it.
    recorded_.push_back(Recorded{Recorded::kQuad, quad, texture, blend, {}, seen ? *seen : Box{}, seen == nullptr});
  } else {
    renderer_.drawQuad(quad, texture, blend);
  }
}

void DrawPass::pushClip(const RenderRect& world) {
  if (recording()) {
    recorded_.push_back(Recorded{Recorded::kPushClip, {}, 0, {}, world, {}, false});
  } else {
    renderer_.pushClip(world);
  }
}

void DrawPass::popClip() {
  if (recording()) {
    recorded_.push_back(Recorded{Recorded::kPopClip, {}, 0, {}, {}, {}, false});
  } else {
    renderer_.popClip();
  }
}

// From the top down: a quad whose visible part lies wholly inside an upright opaque quad drawn
// after it (outside any clip) is never seen, since that one's pixels replace everything under
// them. It must clear the cover's edges by a small part of a pixel, so that rounding in the
// rasteriser cannot leave one of its pixels uncovered. The few largest covers are kept.
void DrawPass::sendRecorded() {
  constexpr size_t kMostCovers = 8;
  const RenderRect world = visibleWorld();
  const Size view = Stage::instance().viewSize();
  const float margin = world.width > 0 && view.width > 0 ? 0.125f * world.width / view.width : 0;
  std::vector<Box> covers;
  covers.reserve(kMostCovers);
  int clipDepth = 0;  // clips open at this point, walking back
  for (size_t i = recorded_.size(); i-- > 0;) {
    Recorded& item = recorded_[i];
    if (item.kind != Recorded::kQuad) {
      clipDepth += item.kind == Recorded::kPopClip ? 1 : -1;
      continue;
    }
    const Box seen = covers.empty() ? Box{} : item.seenIsQuad ? boxOf(item.quad) : item.seen;
    const bool hidden = std::any_of(covers.begin(), covers.end(), [&](const Box& c) {
      return seen.minX >= c.minX + margin && seen.maxX <= c.maxX - margin &&
             seen.minY >= c.minY + margin && seen.maxY <= c.maxY - margin;
    });
    if (hidden) {
      item.kind = Recorded::kHidden;
      continue;
    }
    if (clipDepth != 0 || !(item.blend == kReplace) || !upright(item.quad)) continue;
    const Box box = boxOf(item.quad);
    if (covers.size() < kMostCovers) {
      covers.push_back(box);
    } else {
      auto smallest = std::min_element(covers.begin(), covers.end(),
                                       [](const Box& a, const Box& b) { return areaOf(a) < areaOf(b); });
      if (areaOf(*smallest) < areaOf(box)) *smallest = box;
    }
  }
  for (const Recorded& item : recorded_) {
    switch (item.kind) {
      case Recorded::kQuad: renderer_.drawQuad(item.quad, item.texture, item.blend); break;
      case Recorded::kPushClip: renderer_.pushClip(item.clip); break;
      case Recorded::kPopClip: renderer_.popClip(); break;
      case Recorded::kHidden: ++hiddenQuads_; break;
    }
  }
  recorded_.clear();
}

void DrawPass::drawTree(Node& node, const Transform2D& parentToWorld) {
  if (!node.isVisible()) return;
  const Transform2D toWorld = parentToWorld * node.localToParentTransform();
  if (collapsed(toWorld)) return;
  // Only the few nodes that draw themselves pay for the cast.
  auto* self = drawKindOf(node) == kItself ? dynamic_cast<DrawsItself*>(&node) : nullptr;
  const std::optional<Rect> clip = self != nullptr ? self->clipRect() : std::nullopt;
  if (clip) {
    const Rect box = toWorld.applyToRect(*clip);
    pushClip(RenderRect{box.x, box.y, box.width, box.height});
  }
  const std::vector<RefPtr<Node>>& children = node.children();  // in draw order
  size_t next = 0;
  for (; next < children.size() && children[next]->localZOrder() < 0; ++next)
    drawTree(*children[next], toWorld);
  drawOwnQuads(node, self, toWorld);
  for (; next < children.size(); ++next) drawTree(*children[next], toWorld);
  if (clip) popClip();
}

void DrawPass::drawOwnQuads(Node& node, DrawsItself* self, const Transform2D& toWorld) {
  switch (node.drawKind) {
    case kItself: self->drawSelf(*this, toWorld); break;
    case kSprite: drawSprite(static_cast<Sprite&>(node), toWorld); break;
    case kParticles: drawParticles(static_cast<ParticleSystem&>(node), toWorld); break;
    case kColorLayer: {
      const Size size = node.contentSize();
      drawRect(toWorld, Rect{0, 0, size.width, size.height}, kPlainTexture, Rect{0, 0, 1, 1},
               node.displayedColor(), node.displayedOpacity(), BlendState{});
      break;
    }
    default: break;
  }
}

void DrawPass::drawSprite(Sprite& sprite, const Transform2D& toWorld) {
  Texture* texture = sprite.texture();
  if (texture == nullptr || texture->width() <= 0 || texture->height() <= 0) return;
  std::optional<TextureId> id = textureFor(*texture);
  if (!id) return;
  const Rect whole = sprite.textureRect();
  const BlendState blend = toBlendState(sprite.blendFunc());
  const Size size = sprite.contentSize();
  const Rect all{0, 0, size.width, size.height};
  Rect rect = whole;   // the part of the picture drawn, in texture pixels from the top left
  Rect local = all;    // where it goes in content space
  Rect seen = all;     // the part of content space whose pixels the sprite can change
  if (savingPixels_ && transparentChangesNothing(blend)) {
    const Rect visible = trimmed(whole, *texture);
    if (visible.isEmpty()) return;  // nothing but transparent pixels
    seen = contentPart(sprite, visible);
    if (trimmingMargins_) rect = visible, local = seen;
  }
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  float u0 = rect.x / w, u1 = rect.maxX() / w;
  float v0 = rect.y / h, v1 = rect.maxY() / h;
  if (sprite.flipX()) std::swap(u0, u1);
  if (sprite.flipY()) std::swap(v0, v1);
  drawRect(toWorld, local, *id, Rect{u0, v0, u1 - u0, v1 - v0}, sprite.displayedColor(),
           sprite.displayedOpacity(), blend, texture->isOpaque(), &seen);
}

// The texture rectangle cut down to the picture's visible pixels and one pixel around them: a
// pixel farther out samples only transparent ones, even with linear filtering.
Rect DrawPass::trimmed(const Rect& rect, const Texture& texture) {
  const Rect visible = texture.visibleBounds();
  if (visible.isEmpty()) return Rect{};
  const float x0 = std::max(rect.x, std::max(0.0f, visible.x - 1));
  const float y0 = std::max(rect.y, std::max(0.0f, visible.y - 1));
  const float x1 = std::min(rect.maxX(), std::min(float(texture.width()), visible.maxX() + 1));
  const float y1 = std::min(rect.maxY(), std::min(float(texture.height()), visible.maxY() + 1));
  if (x1 <= x0 || y1 <= y0) return Rect{};
  if (x0 <= rect.x && y0 <= rect.y && x1 >= rect.maxX() && y1 >= rect.maxY()) return rect;
  return Rect{x0, y0, x1 - x0, y1 - y0};
}

// Where a part of the sprite's texture rectangle lies in its content space (rows run down the
// picture, y up the node; mirroring mirrors the part too).
Rect DrawPass::contentPart(const Sprite& sprite, const Rect& part) {
  const Rect whole = sprite.textureRect();
  const Size size = sprite.contentSize();
  if (part == whole) return Rect{0, 0, size.width, size.height};
  const float sx = size.width / whole.width, sy = size.height / whole.height;
  float left = (part.x - whole.x) * sx, right = (part.maxX() - whole.x) * sx;
  float bottom = (whole.maxY() - part.maxY()) * sy, top = (whole.maxY() - part.y) * sy;
  if (sprite.flipX()) left = size.width - left, right = size.width - right, std::swap(left, right);
  if (sprite.flipY()) bottom = size.height - bottom, top = size.height - top, std::swap(bottom, top);
  return Rect{left, bottom, right - left, top - bottom};
}

// Each particle is a square turned clockwise about its centre, in the system's colour times its
// own; all of them share the system's picture (plain squares without one) and blend.
void DrawPass::drawParticles(ParticleSystem& system, const Transform2D& toWorld) {
  system.collectSquares(squares_);
  if (squares_.empty()) return;
  TextureId texture = kPlainTexture;
  if (Texture* picture = system.texture()) {
    std::optional<TextureId> id = textureFor(*picture);
    if (!id) return;
    texture = *id;
  }
  const BlendState blend = toBlendState(system.blendFunc());
  const Color3 tint = system.displayedColor();
  const float opacity = system.displayedOpacity() / 255.0f;
  auto channel = [](float value, float scale) {
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * scale));
  };
  for (const ParticleSquare& square : squares_) {
    const double radians = square.rotation * std::numbers::pi / 180.0;
    const float half = square.size / 2;
    const float cs = static_cast<float>(std::cos(radians)) * half;
    const float sn = static_cast<float>(std::sin(radians)) * half;
    // Clockwise with y up: the square's x axis is (cos, -sin), its y axis (sin, cos).
    const Vec2 ax{cs, -sn}, ay{sn, cs};
    const uint8_t r = channel(square.color.r, tint.r), g = channel(square.color.g, tint.g);
    const uint8_t b = channel(square.color.b, tint.b), a = channel(square.color.a, 255 * opacity);
    auto corner = [&](Vec2 offset, float u, float v) {
      const Vec2 p = toWorld.apply(square.center + offset);
      return Vertex{p.x, p.y, u, v, r, g, b, a};
    };
    submit(Quad{{corner(-ax - ay, 0, 1), corner(ax - ay, 1, 1), corner(ax + ay, 1, 0),
                 corner(ay - ax, 0, 0)}},
           texture, blend);
  }
}

void DrawPass::drawRect(const Transform2D& toWorld, const Rect& local, TextureId texture,
                        const Rect& uv, Color3 color, uint8_t opacity, BlendState blend,
                        bool opaquePicture, const Rect* seenLocal) {
  if (opacity == 0 && blend == BlendState{}) return;  // nothing would change
  if (savingPixels_ && opacity == 255 && blend == kNormalBlend &&
      (opaquePicture || texture == kPlainTexture))
    blend = kReplace;
  auto corner = [&](float x, float y, float u, float v) {
    const Vec2 p = toWorld.apply(Vec2{x, y});
    return Vertex{p.x, p.y, u, v, color.r, color.g, color.b, opacity};
  };
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  const Quad quad{{corner(local.minX(), local.minY(), u0, v1),
                   corner(local.maxX(), local.minY(), u1, v1),
                   corner(local.maxX(), local.maxY(), u1, v0),
                   corner(local.minX(), local.maxY(), u0, v0)}};
  if (outsideArea(quad)) return;  // parked off screen or shrunk to nothing: no draw call
  if (seenLocal != nullptr && !(*seenLocal == local) && recording()) {
    const Box seen = boxOf(toWorld, *seenLocal);
    submit(quad, texture, blend, &seen);
  } else {
    submit(quad, texture, blend);
  }
}

bool DrawPass::outsideArea(const Quad& quad) const {
  float minX = quad.corners[0].x, maxX = minX, minY = quad.corners[0].y, maxY = minY;
  for (const Vertex& v : quad.corners) {
    minX = std::min(minX, v.x), maxX = std::max(maxX, v.x);
    minY = std::min(minY, v.y), maxY = std::max(maxY, v.y);
  }
  if (minX == maxX || minY == maxY) return true;  // no area
  if (areas_.empty()) return false;
  const RenderRect& a = areas_.back();
  return maxX <= a.x || minX >= a.x + a.width || maxY <= a.y || minY >= a.y + a.height;
}

std::optional<TextureId> DrawPass::textureFor(Texture& texture) {
  Upload* known = recordOf(texture);
  if (known != nullptr && known->revision == texture.revision()) {
    known->usedSinceSweep = true;
    if (known->id == 0) return std::nullopt;  // it failed before: not every frame again
    return known->id;
  }
  if (known != nullptr) {  // the pixels changed: upload again
    renderer_.destroyTexture(known->id);
    forgetSlots(texture);
    uploads_.erase(&texture);
  }
  const Image& pixels = texture.pixels();
  const bool whole = pixels.width > 0 && pixels.height > 0 &&
                     pixels.rgba.size() >= static_cast<size_t>(pixels.width) * pixels.height * 4;
  TextureId id = whole ? renderer_.createTexture(pixels.width, pixels.height, pixels.rgba.data()) : 0;
  if (whole && id == 0)
    logf("cannot upload image \"%s\" (%dx%d)\n", texture.name().c_str(), pixels.width,
         pixels.height);
  ++uploadsMade_;
  if (id != 0) texture.releasePixels();  // the renderer has them now; a file can be read again
  Upload& record = uploads_[&texture];
  record = Upload{RefPtr<Texture>(&texture), id, texture.revision(), true};
  if (texture.uploadedBy == nullptr) {  // a picture drawn by two passes: the first has the slots
    texture.uploadedBy = this;
    texture.uploadRecord = &record;
  }
  if (id == 0) return std::nullopt;
  return id;
}

DrawPass::Upload* DrawPass::recordOf(Texture& texture) {
  // The texture's slots lead straight to this pass's record (the map's entries stay put).
  if (texture.uploadedBy == this) return static_cast<Upload*>(texture.uploadRecord);
  auto it = uploads_.find(&texture);
  return it != uploads_.end() ? &it->second : nullptr;
}

void DrawPass::forgetSlots(Texture& texture) {
  if (texture.uploadedBy != this) return;
  texture.uploadedBy = nullptr;
  texture.uploadRecord = nullptr;
}

void DrawPass::releaseUnusedTextures(Node& root) {
  std::set<const Texture*> inTree;
  collectSpriteTextures(root, inTree);
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    Upload& upload = it->second;
    if (upload.usedSinceSweep || inTree.count(it->first) != 0) {
      upload.usedSinceSweep = false;
      ++it;
      continue;
    }
    renderer_.destroyTexture(upload.id);
    forgetSlots(*upload.texture);
    it = uploads_.erase(it);
  }
}

}  // namespace bw

