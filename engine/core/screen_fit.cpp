/*
 * Takes one scale from the axis the policy fixes, lets the visible extent of the other follow, and
 * converts points with that scale and a flip of y.
 */
#include "engine/core/screen_fit.h"

namespace bw {

ScreenFit ScreenFit::compute(Size viewSize, Size designSize, FitPolicy policy) {
  ScreenFit fit;
  fit.viewSize = viewSize;
  fit.designSize = designSize;
  fit.policy = policy;
  bool usable = viewSize.width > 0 && viewSize.height > 0 && designSize.width > 0 &&
                designSize.height > 0;
  // A zero or negative size would make the scale zero, negative or undefined; scale 1 keeps the
  // conversions' division valid.
  if (!usable) {
    fit.scale = 1;
    fit.visibleSize = designSize;
    return fit;
  }
  if (policy == FitPolicy::FixedHeight) {
    fit.scale = viewSize.height / designSize.height;
    // A 1920 x 1080 view at design height 768 gives scale 1.40625 and visible width 1365.33.
    fit.visibleSize = {viewSize.width / fit.scale, designSize.height};
  } else {
    fit.scale = viewSize.width / designSize.width;
    fit.visibleSize = {designSize.width, viewSize.height / fit.scale};
  }
  fit.visibleBottomLeft = {0, 0};
  return fit;
}

Vec2 ScreenFit::viewToWorld(Vec2 p) const {
  return {p.x / scale + visibleBottomLeft.x, (viewSize.height - p.y) / scale + visibleBottomLeft.y};
}

Vec2 ScreenFit::worldToView(Vec2 p) const {
  return {(p.x - visibleBottomLeft.x) * scale,
          viewSize.height - (p.y - visibleBottomLeft.y) * scale};
}

}  // namespace bw
