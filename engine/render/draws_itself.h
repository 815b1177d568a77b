#pragma once
// How node types beyond the core's sprites and colour layers take part in drawing: particle
// systems, progress bars, scroll views and render textures derive from DrawsItself as well as
// from Node, and the draw pass calls them in tree order.
#include <optional>

#include "engine/core/geometry.h"

namespace bw {

class DrawPass;

class DrawsItself {
 public:
  virtual ~DrawsItself() = default;
  // Submits the node's own quads (between its negative-z children and the rest); `toWorld`
  // takes the node's content space to world points.
  virtual void drawSelf(DrawPass& pass, const Transform2D& toWorld) = 0;
  // A rectangle of the node's content space that the node and its children are clipped to (a
  // scroll view's box), or none.
  virtual std::optional<Rect> clipRect() const { return std::nullopt; }
};

}  // namespace bw
