#include "engine/widgets/view_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/director.h"

namespace bw {

ViewRect worldRectInView(const Rect& world) {
  const Director& director = Director::shared();
  // The two corners swap vertically: world y grows upwards, view y downwards.
  const Vec2 a = director.worldToView({world.minX(), world.minY()});
  const Vec2 b = director.worldToView({world.maxX(), world.maxY()});
  return ViewRect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

ViewRect boundingBoxInView(const Node& node) {
  const Rect box = node.boundingBox();
  const Rect world = node.parent() != nullptr ? node.parent()->nodeToWorldTransform().applyToRect(box) : box;
  return worldRectInView(world);
}

}  // namespace bw
