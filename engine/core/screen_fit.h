#pragma once
// Fitting the design area to the drawing surface. The game picks the design size (for instance
// 1365.33 by 768 on a 16:9 screen) and a policy; the fit gives the scale, the visible area and
// the conversions between view pixels (origin top left) and world design points (origin bottom
// left).
#include "engine/core/geometry.h"

namespace bw {

enum class FitPolicy {
  FixedHeight,  // the design height fills the view height; the visible width follows
  FixedWidth,   // the design width fills the view width; the visible height follows
};

struct ScreenFit {
  Size viewSize{1300, 768};    // pixels
  Size designSize{1300, 768};  // points, as the game asked for it
  FitPolicy policy = FitPolicy::FixedHeight;
  float scale = 1;              // pixels per design point
  Size visibleSize{1300, 768};  // design points covered by the view
  Vec2 visibleBottomLeft;       // design point at the view's bottom-left corner

  static ScreenFit compute(Size viewSize, Size designSize, FitPolicy policy);

  Vec2 viewToWorld(Vec2 viewPixel) const;
  Vec2 worldToView(Vec2 worldPoint) const;
};

}  // namespace bw
