/*
 * Shows part of a picture by turning a percentage into a span per axis, and animates that
 * percentage. The setters clamp what they store, so shownSpan can rely on its ranges. Its result
 * feeds both visibleRect, for the quad's place, and visibleTextureRect, for the pixels shown
 * there, which keeps the two in step until drawSelf joins them. The actions change the bar only
 * through setPercentage, and the spans are worked out afresh for each draw.
 */
#include "engine/widgets/progress_bar.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/draw_pass.h"

namespace bw {
namespace {

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Scales one 0 to 255 channel by another, rounding down: 255 leaves the other value unchanged, and
// 128 with 128 gives 64.
uint8_t multiply(uint8_t a, uint8_t b) { return uint8_t(unsigned(a) * b / 255); }

class ProgressChange : public IntervalAction {
 public:
  ProgressChange(double seconds, std::optional<float> from, float to)
      : IntervalAction(seconds), from_(from), to_(to) {}

  void onStart() override {
    bar_ = dynamic_cast<ProgressBar*>(target_);
    if (bar_ == nullptr) {
      logOnce("progress-on-other", "a progress action ran on a node that is not a progress bar");
      return;
    }
    // Read at the start and not when the action is made, so a progressTo waiting in a sequence
    // goes on from the value reached by then.
    start_ = from_.value_or(bar_->percentage());
  }
  void update(float t) override {
    if (bar_ != nullptr) bar_->setPercentage(t >= 1.0f ? to_ : start_ + (to_ - start_) * t);
  }

 private:
  std::optional<float> from_;
  float to_;
  float start_ = 0;
  ProgressBar* bar_ = nullptr;
};

}  // namespace

ProgressBar::ProgressBar() { setAnchorPoint({0.5f, 0.5f}); }

RefPtr<ProgressBar> ProgressBar::create(RefPtr<Sprite> sprite) {
  RefPtr<ProgressBar> bar(new ProgressBar);
  bar->setSprite(std::move(sprite));
  return bar;
}

RefPtr<ProgressBar> ProgressBar::create(const std::string& imageFile) {
  return create(Sprite::create(imageFile));
}

void ProgressBar::setPercentage(float percentage) {
  percentage_ = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressBar::setMidpoint(Vec2 midpoint) {
  midpoint_ = {clamp01(midpoint.x), clamp01(midpoint.y)};
}

void ProgressBar::setBarChangeRate(Vec2 rate) { rate_ = {clamp01(rate.x), clamp01(rate.y)}; }

void ProgressBar::setSprite(RefPtr<Sprite> sprite) {
  sprite_ = std::move(sprite);
  setContentSize(sprite_ ? sprite_->contentSize() : Size{});
}

void ProgressBar::shownSpan(float mid, float rate, float& from, float& to) const {
  // With percentage 40, rate 0.5 and mid 0.25, shown is 1 - 0.5 * 0.6 = 0.7 and the span runs from
  // 0.075 to 0.775. Inputs within their clamped ranges keep 0 <= from <= to <= 1.
  const float shown = 1 - rate * (1 - percentage_ / 100);
  from = mid - shown * mid;
  to = mid + shown * (1 - mid);
}

Rect ProgressBar::visibleRect() const {
  float x0, x1, y0, y1;
  shownSpan(midpoint_.x, rate_.x, x0, x1);
  shownSpan(midpoint_.y, rate_.y, y0, y1);
  const Size size = contentSize();
  return {x0 * size.width, y0 * size.height, (x1 - x0) * size.width, (y1 - y0) * size.height};
}

Rect ProgressBar::visibleTextureRect() const {
  if (!sprite_) return {};
  float x0, x1, y0, y1;
  shownSpan(midpoint_.x, rate_.x, x0, x1);
  shownSpan(midpoint_.y, rate_.y, y0, y1);
  // Texture rows run top-down, so an unflipped picture's bottom span is its lower rows; a
  // mirrored picture shows the opposite span of the texture.
  if (sprite_->flipX()) std::tie(x0, x1) = std::pair(1 - x1, 1 - x0);
  // For example, the bottom quarter, 0 to 0.25, becomes rows 0.75 to 1 of an unflipped picture.
  if (!sprite_->flipY()) std::tie(y0, y1) = std::pair(1 - y1, 1 - y0);
  const Rect tex = sprite_->textureRect();
  return {tex.x + x0 * tex.width, tex.y + y0 * tex.height, (x1 - x0) * tex.width,
          (y1 - y0) * tex.height};
}

void ProgressBar::drawSelf(DrawPass& pass, const Transform2D& toWorld) {
  Texture* texture = sprite_ ? sprite_->texture() : nullptr;
  const Rect local = visibleRect();
  // A texture without width or height must be turned away before its size divides the pixel
  // coordinates below.
  if (texture == nullptr || texture->width() <= 0 || texture->height() <= 0 || local.isEmpty())
    return;
  std::optional<TextureId> id = pass.textureFor(*texture);
  if (!id) return;
  const Rect px = visibleTextureRect();
  const float w = float(texture->width()), h = float(texture->height());
  float u0 = px.minX() / w, u1 = px.maxX() / w, v0 = px.minY() / h, v1 = px.maxY() / h;
  // visibleTextureRect has already picked the mirrored span; swapping its ends makes the width
  // passed on negative, so the picture also runs backwards within that span.
  if (sprite_->flipX()) std::swap(u0, u1);
  if (sprite_->flipY()) std::swap(v0, v1);
  const Color3 own = displayedColor(), pic = sprite_->color();
  const Color3 tint{multiply(own.r, pic.r), multiply(own.g, pic.g), multiply(own.b, pic.b)};
  pass.drawRect(toWorld, local, *id, Rect{u0, v0, u1 - u0, v1 - v0}, tint,
                multiply(displayedOpacity(), sprite_->opacity()),
                toBlendState(sprite_->blendFunc()));
}

IntervalRef progressTo(float seconds, float to) {
  return makeRef<ProgressChange>(seconds, std::nullopt, to);
}

IntervalRef progressFromTo(float seconds, float from, float to) {
  return makeRef<ProgressChange>(seconds, from, to);
}

}  // namespace bw
