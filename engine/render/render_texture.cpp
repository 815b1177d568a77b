/*
 * Wraps an offscreen target of the active draw pass as a node that can be drawn into and then
 * shown like a picture. Drawing calls take effect between begin() and end(), which switch the pass
 * and its renderer to the target and back. Begins may nest: each texture remembers the one it
 * interrupted, so the last begun must end first. A zero target marks a texture without a picture,
 * on which these calls do nothing.
 */
#include "engine/render/render_texture.h"

#include <optional>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/draw_pass.h"

namespace bw {

RefPtr<RenderTexture> RenderTexture::create(int width, int height) {
  RefPtr<RenderTexture> texture(new RenderTexture(DrawPass::active(), width, height));
  texture->init();
  return texture;
}

RenderTexture::RenderTexture(DrawPass& pass, int width, int height) : pass_(&pass) {
  setAnchorPoint(Vec2{0.5f, 0.5f});
  target_ = pass.renderer().createTarget(width, height);
  // On failure the pass is forgotten before registering, so the destructor has nothing to undo,
  // and the size stays 0 x 0.
  if (target_ == 0) {
    logf("render texture of %dx%d cannot be made\n", width, height);
    pass_ = nullptr;
    return;
  }
  width_ = width;
  height_ = height;
  setContentSize(Size{static_cast<float>(width), static_cast<float>(height)});
  pass.renderTextures_.insert(this);
}

RenderTexture::~RenderTexture() {
  if (pass_ == nullptr) return;
  // Ending first puts the pass back on the outer texture, so drawingInto_ is not left pointing at
  // this destroyed node.
  if (drawing_) end();
  pass_->renderTextures_.erase(this);
  pass_->renderer().destroyTarget(target_);
}

void RenderTexture::begin() {
  if (target_ == 0 || drawing_) return;
  drawing_ = true;
  outer_ = pass_->drawingInto_;
  pass_->drawingInto_ = this;
  const RenderRect area{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  pass_->renderer().beginTarget(target_, area);
  pass_->beginArea(area);
  pass_->noteTargetDrawn(pass_->renderer().targetTexture(target_));
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
  begin();
  clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
  if (!drawing_) return;
  pass_->renderer().clear(r * a, g * a, b * a, a);  // the picture holds premultiplied colour
  // Any alpha below 1 empties the known opaque part, even if the picture was opaque before.
  knownOpaque_ = a >= 1 ? Rect{0, 0, float(width_), float(height_)} : Rect{};
}

void RenderTexture::drawNode(Node& node) {
  if (!drawing_) return;
  pass_->drawTree(node, Transform2D::identity());
}

void RenderTexture::end() {
  if (!drawing_) return;
  drawing_ = false;
  pass_->drawingInto_ = outer_;
  outer_ = nullptr;
  pass_->endArea();
  pass_->renderer().endTarget();
}

bool RenderTexture::readPixels(Image& out) {
  if (target_ == 0) return false;
  // Reading goes into a local image, so `out` keeps its old contents when the read fails.
  Image picture;
  picture.width = width_;
  picture.height = height_;
  if (!pass_->renderer().readTarget(target_, picture.rgba)) return false;
  out = std::move(picture);
  return true;
}

void RenderTexture::drawSelf(DrawPass& pass, const Transform2D& toWorld) {
  if (target_ == 0 || &pass != pass_ || drawing_) return;  // never into itself
  const Rect whole{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  // One pixel in from the known opaque part, linear filtering mixes only opaque pixels.
  const Rect& known = knownOpaque_;
  // A 100 x 50 picture cleared opaque gives (1, 1, 98, 48); a known part 2 pixels wide or less
  // leaves nothing, and no opaque box is passed.
  const Rect inside{known.x + 1, known.y + 1, known.width - 2, known.height - 2};
  std::optional<DrawPass::Box> opaque;
  if (inside.width > 0 && inside.height > 0) {
    const Rect r = toWorld.applyToRect(inside);
    opaque = DrawPass::Box{r.minX(), r.minY(), r.maxX(), r.maxY()};
  }
  pass.drawRect(toWorld, whole, pass.renderer().targetTexture(target_), Rect{0, 0, 1, 1},
                displayedColor(), displayedOpacity(), BlendState{}, known == whole, nullptr,
                opaque ? &*opaque : nullptr);
}

}  // namespace bw
