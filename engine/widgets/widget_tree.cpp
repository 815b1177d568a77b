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
      if (!n->localToWorldTransform().applyToRect(*clip).containsPoint(world)) return false;
    }
  }
  return true;
}

bool boundingBoxHits(const Node& node, Vec2 world) {
  if (node.parent() == nullptr) return node.boundingBox().containsPoint(world);
  // Under an ancestor scaled to 0 the node covers no point of the screen; the parent's space has
  // no way back from world space then, so there is nothing to hit.
  const Transform2D toWorld = node.parent()->localToWorldTransform();
  if (toWorld.determinant() == 0) return false;
  return node.boundingBox().containsPoint(toWorld.inverse().apply(world));
}

ScrollView* enclosingScrollView(const Node& node) {
  for (Node* n = node.parent(); n != nullptr; n = n->parent())
    if (auto* view = dynamic_cast<ScrollView*>(n)) return view;
  return nullptr;
}

}  // namespace bw
