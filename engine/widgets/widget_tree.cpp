#include "engine/widgets/widget_tree.h"

#include "engine/render/draws_itself.h"
#include "engine/widgets/scroll_view.h"

namespace bw {

bool isShownInTree(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->parent())
    if (!n->isVisible()) return false;
  return true;
}

bool isInsideAncestorClips(const Node& node, Vec2 world) {
  for (const Node* n = node.parent(); n != nullptr; n = n->parent()) {
    const auto* clipper = dynamic_cast<const DrawsItself*>(n);
    if (clipper == nullptr) continue;
    if (std::optional<Rect> clip = clipper->clipRect()) {
      if (!n->nodeToWorldTransform().applyToRect(*clip).containsPoint(world)) return false;
    }
  }
  return true;
}

bool boundingBoxHits(const Node& node, Vec2 world) {
  const Vec2 inParent = node.parent() != nullptr ? node.parent()->convertToNodeSpace(world) : world;
  return node.boundingBox().containsPoint(inParent);
}

ScrollView* enclosingScrollView(const Node& node) {
  for (Node* n = node.parent(); n != nullptr; n = n->parent())
    if (auto* view = dynamic_cast<ScrollView*>(n)) return view;
  return nullptr;
}

}  // namespace bw
