#pragma once
// A menu of image items (MenuItem children, placed in the menu's space).
//
// How a menu claims touches: the menu is a node with one one-by-one, swallowing touch listener
// at scene-graph priority (it hears a touch where its place in the tree says). It claims a touch
// only when the touch begins on an enabled item that is shown (it and all its ancestors
// visible, inside any clipping ancestor); a touch anywhere else is not claimed and goes on to
// the listeners below. The item the touch began on shows its pressed picture while the finger
// is on it, its normal picture when the finger slides off. When the finger lifts over that same
// item, still enabled, the item's callback runs with the item as sender. A touch that ends
// elsewhere, or is cancelled, does nothing. Where items overlap, the one drawn on top wins.
// The listener is bound again when a menu removed with cleanup re-enters the scene.
#include <vector>

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/widgets/menu_item.h"

namespace bw {

class Menu : public Node {
 public:
  static RefPtr<Menu> create(const std::vector<RefPtr<MenuItem>>& items = {});

  const char* typeName() const override { return "Menu"; }

  void addItem(RefPtr<MenuItem> item);
  void addItem(RefPtr<MenuItem> item, int z);

  // A disabled menu claims no touches (its items keep their own flags).
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled);

  // The item a touch is on right now (null when none).
  MenuItem* trackedItem() const { return tracked_.get(); }

  void onEnter() override;
  void onExit() override;

 private:
  Menu();
  // The enabled, shown item under a world point, topmost first.
  MenuItem* itemAt(Vec2 world) const;
  bool touchBegan(const Touch& touch);
  void touchMoved(const Touch& touch);
  void touchEnded(const Touch& touch);
  void touchCancelled();

  RefPtr<TouchListener> listener_;  // bound whenever the menu enters the running scene
  RefPtr<MenuItem> tracked_;
  int trackedTouch_ = 0;
  bool enabled_ = true;
};

}  // namespace bw
