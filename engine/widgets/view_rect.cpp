/*
 * Converts boxes to view pixels: a node's box goes to world space first, then two opposite corners
 * go through the Stage.
 */
#include "engine/widgets/view_rect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/stage.h"

namespace bw {

ViewRect worldRectInView(const Rect& world) {
  const Stage& stage = Stage::instance();
  // The two corners swap vertically: world y grows upwards, view y downwards.
  const Vec2 a = stage.worldToView({world.minX(), world.minY()});
  const Vec2 b = stage.worldToView({world.maxX(), world.maxY()});
  return ViewRect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

ViewRect boundingBoxInView(const Node& node) {
  const Rect box = node.boundingBox();
  // boundingBox() is already in the parent's space, so applying the node's own transform would
  // count it twice.
  const Rect world = node.parent() != nullptr
                         ? node.parent()->localToWorldTransform().applyToRect(box)
                         : box;
  return worldRectInView(world);
}

}  // namespace bw
