#pragma once
// Where a finger touches a node, for the programs that play the game by themselves (the demo,
// the monkey, the benchmarks): whether it is shown, and the middle of its box in world points.
#include "engine/core/geometry.h"
#include "engine/core/node.h"

namespace brimwash {

// Visible with every ancestor, and not scaled away.
inline bool shownOnScreen(const bw::Node& node) {
  for (const bw::Node* n = &node; n != nullptr; n = n->parent())
    if (!n->isVisible() || n->scaleX() == 0 || n->scaleY() == 0) return false;
  return true;
}

// The middle of a node's box, in world points.
inline bw::Vec2 worldCentre(const bw::Node& node) {
  const bw::Rect box = node.boundingBox();
  const bw::Vec2 centre{box.midX(), box.midY()};
  return node.parent() ? node.parent()->localToWorld(centre) : centre;
}

}  // namespace brimwash
