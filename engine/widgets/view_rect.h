#pragma once
// A node's box on the device surface: what the host needs to lay a native view (an ad) over a
// widget. Goes through the Stage's world-to-view conversion, so it follows the screen fit.
#include "engine/core/node.h"

namespace bw {

// A rectangle in view pixels, origin at the view's top-left corner, y growing downwards.
struct ViewRect {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;

  constexpr bool operator==(const ViewRect&) const = default;
};

// The node's bounding box (after its own and all its ancestors' transforms) in view pixels.
ViewRect boundingBoxInView(const Node& node);

// A rectangle of world (design) points in view pixels.
ViewRect worldRectInView(const Rect& world);

}  // namespace bw
