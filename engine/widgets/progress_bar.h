#pragma once
// A bar-type progress display: a picture shown in part, according to a percentage (0 to 100,
// clamped). The shown part grows from the midpoint outwards along each axis, as far as that
// axis's change rate says: at rate 1 the axis shows `percentage` of the picture, at rate 0 the
// whole of it. So midpoint (0, 0.5) with rate (1, 0) fills from the left end, and midpoint
// (0.5, 0) with rate (0, 1) from the bottom edge. Midpoint and rate are clamped to 0..1.
//
// Drawing: the bar draws one quad of its picture, visibleRect() in its own content space,
// textured with visibleTextureRect() of the picture (drawn mirrored when the picture sprite is
// flipped), tinted with its own and the picture sprite's colour and opacity. Nothing is drawn
// when the shown part is empty or the picture is missing.
#include <string>

#include "engine/core/actions.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine/render/draws_itself.h"

namespace bw {

class ProgressBar : public Node, public DrawsItself {
 public:
  // Shows the picture of `sprite` (its texture, texture rectangle, flips, colour, opacity and
  // blend); the sprite itself stays out of the tree. Empty at first, filling from the left.
  static RefPtr<ProgressBar> create(RefPtr<Sprite> sprite);
  // From an asset name (a missing picture gives an empty bar and one log line).
  static RefPtr<ProgressBar> create(const std::string& imageFile);

  const char* typeName() const override { return "ProgressBar"; }

  float percentage() const { return percentage_; }
  void setPercentage(float percentage);

  Vec2 midpoint() const { return midpoint_; }
  void setMidpoint(Vec2 midpoint);
  Vec2 barChangeRate() const { return rate_; }
  void setBarChangeRate(Vec2 rate);

  Sprite* sprite() const { return sprite_.get(); }
  // Replaces the picture; the content size becomes the picture's.
  void setSprite(RefPtr<Sprite> sprite);

  // The shown part in content space (points, origin bottom left).
  Rect visibleRect() const;
  // The part of the texture that shows there, in texture pixels (origin top left, as the
  // sprite's texture rectangle); for a flipped sprite, the mirrored span.
  Rect visibleTextureRect() const;

  void drawSelf(DrawPass& pass, const Transform2D& toWorld) override;

 private:
  ProgressBar();
  // The shown span of one axis as fractions [from, to] of the picture, bottom-up for y.
  void shownSpan(float mid, float rate, float& from, float& to) const;

  RefPtr<Sprite> sprite_;
  float percentage_ = 0;
  Vec2 midpoint_{0, 0.5f};
  Vec2 rate_{1, 0};
};

// Changes a progress bar's percentage linearly, from its value when the action starts (or from
// `from`) to `to`, reaching `to` exactly. Run on anything but a progress bar it does nothing
// (and logs once).
IntervalRef progressTo(float seconds, float to);
IntervalRef progressFromTo(float seconds, float from, float to);

}  // namespace bw
