#pragma once
// What the touch-taking widgets ask of the tree around them before they claim a touch: whether
// a node is really on screen, and whether a world point lies inside every clip above it (a
// button in a scroll view is only touchable where the list shows it).
#include "engine/core/geometry.h"
#include "engine/core/node.h"

namespace bw {

class ScrollView;

// The node and all its ancestors are visible.
bool isShownInTree(const Node& node);

// `world` lies inside the clip rectangle of every ancestor that clips its children.
bool isInsideAncestorClips(const Node& node, Vec2 world);

// `world` lies in the node's bounding box (tested in the parent's space); never under an
// ancestor scaled to 0.
bool boundingBoxHits(const Node& node, Vec2 world);

// The nearest scroll view above the node, or null.
ScrollView* enclosingScrollView(const Node& node);

}  // namespace bw
