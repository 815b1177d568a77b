#include "engine/render/draw_pass.h"

#include <algorithm>
#include <array>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <cmath>
#include <cstring>
#include <iterator>
#include <numbers>
#include <utility>

#include "engine/core/stage.h"
#include "engine/core/layer.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/particles/particle_system.h"
#include "engine/render/draws_itself.h"
#include "engine/render/null_renderer.h"
#include "engine/render/picture_loader.h"
#include "engine/render/render_texture.h"

namespace bw {
namespace {

DrawPass* activePass = nullptr;

// What a node's type draws, kept in the node's drawKind slot (0 there: not looked at yet).
enum DrawKind : uint8_t { kNotKnown = 0, kNothing, kSprite, kParticles, kColorLayer, kItself };

uint8_t drawKindOf(Node& node) {
  if (node.drawKind == kNotKnown) {
    if (dynamic_cast<DrawsItself*>(&node) != nullptr)
      node.drawKind = kItself;
    else if (dynamic_cast<Sprite*>(&node) != nullptr)
      node.drawKind = kSprite;
    else if (dynamic_cast<ParticleSystem*>(&node) != nullptr)
      node.drawKind = kParticles;
    else if (dynamic_cast<ColorLayer*>(&node) != nullptr)
      node.drawKind = kColorLayer;
    else
      node.drawKind = kNothing;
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
  return b.dst == blend::One || b.dst == blend::OneMinusSrcAlpha ||
         b.dst == blend::OneMinusSrcColor;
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

bool DrawPass::hasActive() { return activePass != nullptr; }

void DrawPass::drawFrame() {
  const Size view = Stage::instance().viewSize();
  lastFrameKept_ = false;  // drawFrameIfChanged's record no longer matches what is drawn
  targetsDrawn_.clear();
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
  Scene* scene = Stage::instance().runningScene();
  if (scene == lastScene_) return false;
  for (auto& [key, upload] : uploads_) upload.usedSinceSweep = false;
  releaseBeforeNewUploads();
  if (scene != nullptr) decodeSceneTogether(*scene);  // the new scene's pictures, side by side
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
  const Size view = Stage::instance().viewSize();
  const RenderRect world = visibleWorld();
  if (!savingPixels_) {
    drawFrame();
    redrawn_ = {PixelRect{0, 0, int(view.width), int(view.height)}};
    lastFrameKept_ = false;
    return true;
  }
  const bool sceneChanged = beginSceneSweep();
  const uint64_t uploadsBefore = uploadsMade_;
  beginArea(world);
  recordingArea_ = areas_.size();
  walkScene();
  recordingArea_ = 0;
  endArea();
  const bool sameView = view == lastView_ && std::memcmp(&world, &lastWorld_, sizeof world) == 0;
  const bool targetShown = std::any_of(recorded_.begin(), recorded_.end(), [&](const Recorded& r) {
    return std::find(targetsDrawn_.begin(), targetsDrawn_.end(), r.texture) != targetsDrawn_.end();
  });
  const bool same = !sceneChanged && !targetShown && uploadsBefore == uploadsMade_ && sameView &&
                    sameRecords(recorded_, lastFrame_);
  if (same) {
    recorded_.clear();
  } else {
    const bool inParts = redrawingChangesOnly_ && lastFrameKept_ && sameView && !sceneChanged;
    const std::vector<PixelRect> parts = inParts ? changedPixels() : std::vector<PixelRect>{};
    lastFrame_ = recorded_;
    lastWorld_ = world;
    lastView_ = view;
    if (parts.empty()) {
      drawRecordedWhole(view, world);
    } else {
      drawRecordedParts(view, world, parts);
    }
    lastFrameKept_ = true;
  }
  targetsDrawn_.clear();
  if (sceneChanged) endSceneSweep();
  return !same;
}

namespace {

bool overlap(const PixelRect& a, const PixelRect& b) {
  return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
         b.y <= a.y + a.height;
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width),
            y1 = std::max(a.y + a.height, b.y + b.height);
  return PixelRect{x0, y0, x1 - x0, y1 - y0};
}

int64_t areaOf(const PixelRect& r) { return int64_t(r.width) * r.height; }

PixelRect intersection(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width),
            y1 = std::min(a.y + a.height, b.y + b.height);
  return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// A rectangle cut round one inside it: that one first, then the rim's left and right sides
// (whole height), below and above it (some may be empty).
std::array<PixelRect, 5> cutRound(const PixelRect& around, const PixelRect& in) {
  const int inRight = in.x + in.width, inTop = in.y + in.height;
  const int right = around.x + around.width, top = around.y + around.height;
  return {in, PixelRect{around.x, around.y, in.x - around.x, around.height},
          PixelRect{inRight, around.y, right - inRight, around.height},
          PixelRect{in.x, around.y, in.width, in.y - around.y},
          PixelRect{in.x, inTop, in.width, top - inTop}};
}

// Adds a rectangle to a few that do not touch: the ones it touches join it, and past the
// limit it joins the one that grows least by it.
void addPart(std::vector<PixelRect>& parts, PixelRect added) {
  constexpr size_t kMostParts = 6;
  for (auto it = parts.begin(); it != parts.end();) {
    if (overlap(*it, added)) {
      added = unite(*it, added);
      parts.erase(it);
      it = parts.begin();  // the larger one may touch others now
    } else {
      ++it;
    }
  }
  if (parts.size() < kMostParts) {
    parts.push_back(added);
    return;
  }
  auto growth = [&](const PixelRect& r) { return areaOf(unite(r, added)) - areaOf(r); };
  auto nearest = std::min_element(
      parts.begin(), parts.end(),
      [&](const PixelRect& a, const PixelRect& b) { return growth(a) < growth(b); });
  const PixelRect joined = unite(*nearest, added);
  parts.erase(nearest);
  addPart(parts, joined);
}

}  // namespace

void DrawPass::drawRecordedWhole(Size view, const RenderRect& world) {
  renderer_.beginFrame(static_cast<int>(view.width), static_cast<int>(view.height), world);
  renderer_.clear(0, 0, 0, 1);
  sendRecorded();
  renderer_.endFrame();
  redrawn_ = {PixelRect{0, 0, int(view.width), int(view.height)}};
}

// Each part is cleared and gets every quad that can reach it, in the frame's order, with the
// drawing held inside it: its pixels come out as a whole draw fills them. A part that an opaque
// quad or inside fills wholly gets only that quad and those drawn after it. (Cutting a part
// round a cover holding some of it fills fewer pixels, but on a software rasteriser the clears
// and quads sent again for each piece cost more than those pixels: the idle title took 10 %
// more of a core.)
void DrawPass::drawRecordedParts(Size view, const RenderRect& world,
                                 const std::vector<PixelRect>& parts) {
  renderer_.beginFrame(static_cast<int>(view.width), static_cast<int>(view.height), world);
  markHidden();
  const std::vector<Cover> covers = coversOfFrame();
  for (const PixelRect& part : parts) {
    size_t firstQuad = 0;  // the topmost cover holding the whole part, if any
    for (const Cover& cover : covers)
      if (intersection(cover.pixels, part) == part) firstQuad = std::max(firstQuad, cover.index);
    renderer_.limitFrameTo(part);
    renderer_.clear(0, 0, 0, 1);
    sendRecords(&part, firstQuad);
  }
  renderer_.endFrame();
  recorded_.clear();
  redrawn_ = parts;
}

// The pixels each opaque quad or opaque inside drawn outside any clip replaces, every one of
// them: the pixel centres inside the quad, an eighth of a pixel in from its edges.
std::vector<DrawPass::Cover> DrawPass::coversOfFrame() const {
  const Size view = Stage::instance().viewSize();
  const RenderRect world = visibleWorld();
  const float margin = view.width > 0 ? 0.125f * world.width / view.width : 0;
  std::vector<Cover> covers;
  int clipDepth = 0;
  for (size_t i = 0; i < recorded_.size(); ++i) {
    const Recorded& item = recorded_[i];
    if (item.kind == Recorded::kPushClip) ++clipDepth;
    if (item.kind == Recorded::kPopClip) --clipDepth;
    if (item.kind != Recorded::kQuad || clipDepth != 0) continue;
    PixelRect pixels = item.opaque;
    if (item.blend == kReplace && upright(item.quad)) {
      const Box b = boxOf(item.quad);
      pixels = pixelCentresIn(
          Box{b.minX + margin, b.minY + margin, b.maxX - margin, b.maxY - margin});
    }
    if (pixels.width > 0 && pixels.height > 0) covers.push_back(Cover{pixels, i});
  }
  return covers;
}

PixelRect DrawPass::pixelsOf(const Recorded& item) const {
  Box box{};
  if (item.kind == Recorded::kPushClip) {
    box = Box{item.clip.x, item.clip.y, item.clip.x + item.clip.width,
              item.clip.y + item.clip.height};
  } else if (item.kind == Recorded::kQuad || item.kind == Recorded::kHidden) {
    box = seenOf(item);
  }
  const Size view = lastView_;
  const RenderRect& w = lastWorld_;
  const float kx = w.width != 0 ? view.width / w.width : 0,
              ky = w.height != 0 ? view.height / w.height : 0;
  const int x0 = std::max(0, int(std::floor((box.minX - w.x) * kx)) - 1);
  const int y0 = std::max(0, int(std::floor((box.minY - w.y) * ky)) - 1);
  const int x1 = std::min(int(view.width), int(std::ceil((box.maxX - w.x) * kx)) + 1);
  const int y1 = std::min(int(view.height), int(std::ceil((box.maxY - w.y) * ky)) + 1);
  return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Where the two frames' records differ, the pixels of both; the records alike at both ends
// are matched from the ends, and those between, if as many, pair by pair. Quads showing a
// render texture drawn into since have changed too.
std::vector<PixelRect> DrawPass::changedPixels() const {
  const std::vector<Recorded>& before = lastFrame_;
  const std::vector<Recorded>& now = recorded_;
  size_t head = 0;
  while (head < before.size() && head < now.size() && sameRecord(before[head], now[head])) ++head;
  size_t tail = 0;
  while (tail < before.size() - head && tail < now.size() - head &&
         sameRecord(before[before.size() - 1 - tail], now[now.size() - 1 - tail]))
    ++tail;
  std::vector<PixelRect> parts;
  auto add = [&](const Recorded& item) {
    if (item.kind == Recorded::kPopClip) return;
    const PixelRect pixels = pixelsOf(item);
    if (pixels.width > 0 && pixels.height > 0) addPart(parts, pixels);
  };
  const size_t changedBefore = before.size() - head - tail, changedNow = now.size() - head - tail;
  for (size_t i = 0; i < std::max(changedBefore, changedNow); ++i) {
    const bool paired = changedBefore == changedNow;
    if (paired && sameRecord(before[head + i], now[head + i])) continue;
    if (i < changedBefore) add(before[head + i]);
    if (i < changedNow) add(now[head + i]);
  }
  for (const Recorded& item : now)
    if (item.kind == Recorded::kQuad &&
        std::find(targetsDrawn_.begin(), targetsDrawn_.end(), item.texture) != targetsDrawn_.end())
      add(item);
  int64_t changedArea = 0;
  for (const PixelRect& part : parts) changedArea += areaOf(part);
  const int64_t viewArea = int64_t(lastView_.width) * int64_t(lastView_.height);
  if (changedArea * 10 > viewArea * 6) return {};  // most of the view: drawn whole
  return parts;
}

bool DrawPass::sameRecords(const std::vector<Recorded>& a, const std::vector<Recorded>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!sameRecord(a[i], b[i])) return false;
  return true;
}

bool DrawPass::sameRecord(const Recorded& x, const Recorded& y) {
  if (x.kind != y.kind || x.texture != y.texture || !(x.blend == y.blend) ||
      !(x.opaque == y.opaque))
    return false;
  if (std::memcmp(&x.clip, &y.clip, sizeof x.clip) != 0) return false;
  for (int c = 0; c < 4; ++c) {
    const Vertex& v = x.quad.corners[c];
    const Vertex& w = y.quad.corners[c];
    if (v.x != w.x || v.y != w.y || v.u != w.u || v.v != w.v || v.r != w.r || v.g != w.g ||
        v.b != w.b || v.a != w.a)
      return false;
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

// The world box of the pixels a recorded quad can change: within its own box, and within the
// box it was given, if any.
DrawPass::Box DrawPass::seenOf(const Recorded& item) {
  Box box = boxOf(item.quad);
  if (item.seenIsQuad) return box;
  box.minX = std::max(box.minX, item.seen.minX), box.maxX = std::min(box.maxX, item.seen.maxX);
  box.minY = std::max(box.minY, item.seen.minY), box.maxY = std::min(box.maxY, item.seen.maxY);
  return box;
}

bool DrawPass::recording() const { return recordingArea_ != 0 && areas_.size() == recordingArea_; }

void DrawPass::submit(const Quad& quad, TextureId texture, BlendState blend, const Box* seen,
                      const Box* opaque) {
  if (recording()) {
    // The box of what the quad can change is worked out only if a cover is drawn above it.
    PixelRect inside;
    if (opaque != nullptr && !(blend == kReplace) && upright(quad)) {
      inside = pixelCentresIn(*opaque);
      if (areaOf(inside) < kLeastOpaqueInside) inside = PixelRect{};
    }
    recorded_.push_back(Recorded{
        Recorded::kQuad, quad, texture, blend, {}, seen ? *seen : Box{}, seen == nullptr, inside});
  } else {
    renderer_.drawQuad(quad, texture, blend);
    if (drawingInto_ != nullptr) noteDrawnInto(*drawingInto_, quad, blend, opaque);
  }
}

namespace {

// Blends that leave an opaque pixel opaque whatever the source: alpha comes out at least the
// target's.
bool keepsOpaque(BlendState b) {
  return b.dst == blend::One || (b.dst == blend::OneMinusSrcAlpha && b.src == blend::One);
}

// The largest part of `known` outside `box` (all of it if they do not meet).
Rect largestOutside(const Rect& known, const DrawPass::Box& box) {
  if (box.maxX <= known.minX() || box.minX >= known.maxX() || box.maxY <= known.minY() ||
      box.minY >= known.maxY())
    return known;
  const Rect sides[] = {
      Rect{known.x, known.y, box.minX - known.x, known.height},
      Rect{box.maxX, known.y, known.maxX() - box.maxX, known.height},
      Rect{known.x, known.y, known.width, box.minY - known.y},
      Rect{known.x, box.maxY, known.width, known.maxY() - box.maxY},
  };
  Rect largest;
  for (const Rect& side : sides)
    if (side.width > 0 && side.height > 0 &&
        side.width * side.height > largest.width * largest.height)
      largest = side;
  return largest;
}

}  // namespace

void DrawPass::noteDrawnInto(RenderTexture& target, const Quad& quad, BlendState blend,
                             const Box* opaque) {
  Rect& known = target.knownOpaque_;
  if (opaque == nullptr) {
    if (keepsOpaque(blend)) return;
    const Box box = boxOf(quad);  // and a pixel round it, as a rasteriser rounds
    known = largestOutside(known, Box{box.minX - 1, box.minY - 1, box.maxX + 1, box.maxY + 1});
    return;
  }
  if (clipsOpen_ != 0 || !upright(quad)) return;
  // The target's pixels whose centres lie inside, a hair in from its edges.
  const float x0 = std::max(0.0f, std::ceil(opaque->minX - 0.49f));
  const float y0 = std::max(0.0f, std::ceil(opaque->minY - 0.49f));
  const float x1 = std::min(float(target.pixelWidth()), std::floor(opaque->maxX + 0.49f));
  const float y1 = std::min(float(target.pixelHeight()), std::floor(opaque->maxY + 0.49f));
  if (x1 > x0 && y1 > y0 && (x1 - x0) * (y1 - y0) > known.width * known.height)
    known = Rect{x0, y0, x1 - x0, y1 - y0};
}

PixelRect DrawPass::pixelCentresIn(const Box& box) const {
  const Size view = Stage::instance().viewSize();
  const RenderRect w = visibleWorld();
  if (w.width <= 0 || w.height <= 0) return PixelRect{};
  const double kx = view.width / w.width, ky = view.height / w.height;
  // Pixel i's centre lies at i + 0.5: the first at or past the box's edge, the last before its end.
  const int x0 = std::max(0, int(std::ceil((box.minX - w.x) * kx - 0.5)));
  const int x1 = std::min(int(view.width) - 1, int(std::floor((box.maxX - w.x) * kx - 0.5)));
  const int y0 = std::max(0, int(std::ceil((box.minY - w.y) * ky - 0.5)));
  const int y1 = std::min(int(view.height) - 1, int(std::floor((box.maxY - w.y) * ky - 0.5)));
  if (x1 < x0 || y1 < y0) return PixelRect{};
  return PixelRect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

RenderRect DrawPass::worldOf(const PixelRect& pixels) const {
  const Size view = Stage::instance().viewSize();
  const RenderRect w = visibleWorld();
  const float px = w.width / view.width, py = w.height / view.height;  // world points per pixel
  return RenderRect{w.x + float(pixels.x) * px, w.y + float(pixels.y) * py,
                    float(pixels.width) * px, float(pixels.height) * py};
}

void DrawPass::sendCut(const Recorded& item) {
  ++cutQuads_;
  const PixelRect& in = item.opaque;
  // Every pixel the quad can fill: its box, out to whole pixels, inside the view.
  const Box box = boxOf(item.quad);  // grown, as a rasteriser snaps corners to its own grid
  const PixelRect around = pixelCentresIn(
      Box{box.minX - 1, box.minY - 1, box.maxX + 1, box.maxY + 1});
  const std::array<PixelRect, 5> parts = cutRound(around, in);
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i].width <= 0 || parts[i].height <= 0) continue;
    renderer_.pushClip(worldOf(parts[i]));
    renderer_.drawQuad(item.quad, item.texture, i == 0 ? kReplace : item.blend);
    renderer_.popClip();
  }
}

void DrawPass::pushClip(const RenderRect& world) {
  if (recording()) {
    recorded_.push_back(Recorded{Recorded::kPushClip, {}, 0, {}, world, {}, false, {}});
  } else {
    ++clipsOpen_;
    renderer_.pushClip(world);
  }
}

void DrawPass::popClip() {
  if (recording()) {
    recorded_.push_back(Recorded{Recorded::kPopClip, {}, 0, {}, {}, {}, false, {}});
  } else {
    --clipsOpen_;
    renderer_.popClip();
  }
}

// From the top down: a quad whose visible part lies wholly inside an upright opaque quad drawn
// after it (outside any clip) is never seen, since that one's pixels replace everything under
// them. It must clear the cover's edges by a small part of a pixel, so that rounding in the
// rasteriser cannot leave one of its pixels uncovered. The few largest covers are kept.
void DrawPass::markHidden() {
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
    const Box seen = covers.empty() ? Box{} : seenOf(item);
    const bool hidden = std::any_of(covers.begin(), covers.end(), [&](const Box& c) {
      return seen.minX >= c.minX + margin && seen.maxX <= c.maxX - margin &&
             seen.minY >= c.minY + margin && seen.maxY <= c.maxY - margin;
    });
    if (hidden) {
      item.kind = Recorded::kHidden;
      ++hiddenQuads_;
      continue;
    }
    if (clipDepth != 0) continue;
    Box box;
    if (item.blend == kReplace && upright(item.quad)) {
      box = boxOf(item.quad);
    } else if (item.opaque.width > 0) {  // every pixel of its opaque inside is replaced
      const RenderRect inside = worldOf(item.opaque);
      box = Box{inside.x, inside.y, inside.x + inside.width, inside.y + inside.height};
    } else {
      continue;
    }
    if (covers.size() < kMostCovers) {
      covers.push_back(box);
    } else {
      auto smallest = std::min_element(
          covers.begin(), covers.end(),
          [](const Box& a, const Box& b) { return areaOf(a) < areaOf(b); });
      if (areaOf(*smallest) < areaOf(box)) *smallest = box;
    }
  }
}

void DrawPass::sendRecords(const PixelRect* within, size_t firstQuad) {
  for (size_t i = 0; i < recorded_.size(); ++i) {
    const Recorded& item = recorded_[i];
    switch (item.kind) {
      case Recorded::kQuad:
        if (i < firstQuad || (within != nullptr && !overlap(pixelsOf(item), *within))) break;
        if (item.opaque.width > 0)
          sendCut(item);
        else
          renderer_.drawQuad(item.quad, item.texture, item.blend);
        break;
      case Recorded::kPushClip: renderer_.pushClip(item.clip); break;
      case Recorded::kPopClip: renderer_.popClip(); break;
      case Recorded::kHidden: break;
    }
  }
}

void DrawPass::sendRecorded() {
  markHidden();
  sendRecords();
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
  Rect rect = whole;        // the part of the picture drawn, in texture pixels from the top left
  Rect local = all;         // where it goes in content space
  std::optional<Box> seen;  // the world box of the pixels the sprite can change, if not its quad's
  std::optional<Box> opaque;  // where it samples opaque pixels alone
  if (savingPixels_ && transparentChangesNothing(blend)) {
    const Rect visible = trimmed(whole, *texture);
    if (visible.isEmpty()) return;  // nothing but transparent pixels
    if (trimmingMargins_) rect = visible, local = contentPart(sprite, visible);
    if (recording()) seen = seenBox(sprite, *texture, visible, toWorld);
    if (recording() && !texture->isOpaque() && sprite.displayedOpacity() == 255)
      opaque = opaqueBox(sprite, *texture, rect, toWorld);
  }
  const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
  float u0 = rect.x / w, u1 = rect.maxX() / w;
  float v0 = rect.y / h, v1 = rect.maxY() / h;
  if (sprite.flipX()) std::swap(u0, u1);
  if (sprite.flipY()) std::swap(v0, v1);
  drawRect(toWorld, local, *id, Rect{u0, v0, u1 - u0, v1 - v0}, sprite.displayedColor(),
           sprite.displayedOpacity(), blend, texture->isOpaque(), seen ? &*seen : nullptr,
           opaque ? &*opaque : nullptr);
}

std::optional<DrawPass::Box> DrawPass::opaqueBox(const Sprite& sprite, const Texture& texture,
                                                 const Rect& rect, const Transform2D& toWorld) {
  if (toWorld.b != 0 || toWorld.c != 0) return std::nullopt;
  const Rect inner = texture.opaqueInnerBounds();
  if (inner.isEmpty()) return std::nullopt;
  // A pixel whose centre samples a texel's middle or farther in mixes only that texel and its
  // neighbours: one texel in from the opaque rectangle's edge, with half a texel to spare.
  const float x0 = std::max(rect.x, inner.x + 1), x1 = std::min(rect.maxX(), inner.maxX() - 1);
  const float y0 = std::max(rect.y, inner.y + 1), y1 = std::min(rect.maxY(), inner.maxY() - 1);
  if (x1 <= x0 || y1 <= y0) return std::nullopt;
  return boxOf(toWorld, contentPart(sprite, Rect{x0, y0, x1 - x0, y1 - y0}));
}

// A box the sprite's changed pixels lie in besides its quad's own (none if that is all): turned,
// the box of the circle holding its picture's visible pixels, which for a round picture is far
// smaller than its turned square's; else that of the visible rectangle.
std::optional<DrawPass::Box> DrawPass::seenBox(const Sprite& sprite, const Texture& texture,
                                               const Rect& visible, const Transform2D& toWorld) {
  const Rect whole = sprite.textureRect();
  const float radius = texture.visibleRadius();
  if ((toWorld.b == 0 && toWorld.c == 0) || radius <= 0 ||
      !(whole == Rect{0, 0, float(texture.width()), float(texture.height())})) {
    if (visible == whole) return std::nullopt;
    return boxOf(toWorld, contentPart(sprite, visible));
  }
  // Texture pixels to content space are scaled by (sx, -sy) and perhaps mirrored: the circle's
  // box in the world is its centre's place, widened by the radius along each turned axis.
  const Size size = sprite.contentSize();
  const float sx = size.width / whole.width, sy = size.height / whole.height;
  const Rect& bounds = texture.visibleBounds();
  float x = (bounds.x + bounds.width / 2 - whole.x) * sx,
        y = (whole.maxY() - bounds.y - bounds.height / 2) * sy;
  if (sprite.flipX()) x = size.width - x;
  if (sprite.flipY()) y = size.height - y;
  const Vec2 centre = toWorld.apply(Vec2{x, y});
  const float reachX = radius *
                       std::sqrt(toWorld.a * toWorld.a * sx * sx + toWorld.c * toWorld.c * sy * sy);
  const float reachY = radius *
                       std::sqrt(toWorld.b * toWorld.b * sx * sx + toWorld.d * toWorld.d * sy * sy);
  return Box{centre.x - reachX, centre.y - reachY, centre.x + reachX, centre.y + reachY};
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
  if (sprite.flipY())
    bottom = size.height - bottom, top = size.height - top, std::swap(bottom, top);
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
                        bool opaquePicture, const Box* seen, const Box* opaque) {
  if (opacity == 0 && blend == BlendState{}) return;  // nothing would change
  const bool fullNormal = savingPixels_ && opacity == 255 && blend == kNormalBlend;
  const bool opaqueQuad = fullNormal && (opaquePicture || texture == kPlainTexture);
  if (opaqueQuad) blend = kReplace;
  if (!fullNormal) opaque = nullptr;
  auto corner = [&](float x, float y, float u, float v) {
    const Vec2 p = toWorld.apply(Vec2{x, y});
    return Vertex{p.x, p.y, u, v, color.r, color.g, color.b, opacity};
  };
  const float u0 = uv.x, v0 = uv.y, u1 = uv.x + uv.width, v1 = uv.y + uv.height;
  const Quad quad{
      {corner(local.minX(), local.minY(), u0, v1), corner(local.maxX(), local.minY(), u1, v1),
       corner(local.maxX(), local.maxY(), u1, v0), corner(local.minX(), local.maxY(), u0, v0)}};
  if (outsideArea(quad)) return;  // parked off screen or shrunk to nothing: no draw call
  if (!opaqueQuad) return submit(quad, texture, blend, seen, opaque);
  const Box whole = boxOf(quad);
  submit(quad, texture, blend, seen, &whole);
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
  if (texture.keepUploaded && texture.premultipliedPixels() == nullptr) {
    std::vector<Texture*> wanted{&texture};  // the loader may be decoding it right now
    PictureLoader::instance().claim(wanted);
  }
  TextureId id = uploadPixels(texture);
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

TextureId DrawPass::uploadPixels(Texture& texture) {
  const Image* ahead = texture.premultipliedPixels();
  const Image& pixels = ahead != nullptr ? *ahead : texture.pixels();
  const bool whole = pixels.width > 0 && pixels.height > 0 &&
                     pixels.rgba.size() >= static_cast<size_t>(pixels.width) * pixels.height * 4;
  if (!whole) return 0;
  // A picture of one colour samples to that colour anywhere: one pixel of it draws the same.
  const bool onePixel = savingPixels_ && texture.isUniform();
  const int width = onePixel ? 1 : pixels.width, height = onePixel ? 1 : pixels.height;
  TextureId id = ahead != nullptr
                     ? renderer_.createPremultipliedTexture(width, height, pixels.rgba.data())
                     : renderer_.createTexture(width, height, pixels.rgba.data());
  if (id == 0)
    logf("cannot upload image \"%s\" (%dx%d)\n", texture.name().c_str(), pixels.width,
         pixels.height);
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

void DrawPass::releaseUpload(Texture& texture) {
  auto it = uploads_.find(&texture);
  if (it == uploads_.end()) return;
  renderer_.destroyTexture(it->second.id);
  forgetSlots(texture);
  uploads_.erase(it);
}

void DrawPass::releaseUnusedTextures(Node& root) {
  std::set<const Texture*> inTree;
  collectSpriteTextures(root, inTree);
  for (auto it = uploads_.begin(); it != uploads_.end();) {
    Upload& upload = it->second;
    if (upload.usedSinceSweep || inTree.count(it->first) != 0 || upload.texture->keepUploaded) {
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
