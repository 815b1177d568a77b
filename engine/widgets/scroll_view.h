#pragma once
// A vertical scroll view widget: a window of `contentSize()` onto a taller inner container that
// the finger drags up and down. Content goes into the inner container (addContent, or
// innerContainer()->addChild); children added to the scroll view itself stay put.
//
// Offsets: the inner container's bottom-left corner sits at (0, y) in the view's space, with y
// between topOffset() (= view height - container height: the container's top edge at the view's
// top, "the top") and 0 (its bottom edge at the view's bottom, "the bottom"). The container is
// never shorter than the view; setting its size, or the view's, shows the top.
//
// Touches: the view holds a one-by-one, swallowing listener at scene-graph priority and claims a
// touch that begins inside its box while shown; the content follows the finger at once. Widgets
// inside it (buttons) pass their touches on through interceptTouch: once the finger has moved
// more than kDragThreshold points from where it began, the view takes the touch over and drags.
// A touch stops a scroll in progress. With bounce on, the content can be dragged past either end
// (it follows the finger at half speed there) and slides back in kBounceSeconds when let go;
// with bounce off it stops at the ends. The content does not glide on after a release.
//
// Drawing: the view draws nothing itself; clipRect() is its own box (0, 0, width, height) in
// its content space, so the draw pass clips the content to the view. Hit tests of the widgets
// inside use the same clip. No scroll bar is drawn; its flag is kept for the screens' set-up.
#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/render/draws_itself.h"

namespace bw {

class ScrollView : public Node, public DrawsItself {
 public:
  // How far (points) a finger that began on a widget inside moves before the view drags.
  static constexpr float kDragThreshold = 10;
  // How long the content takes to slide back after being dragged past an end.
  static constexpr float kBounceSeconds = 0.3f;
  // The tag of the scroll action on the inner container.
  static constexpr int kScrollActionTag = 0x5C011;

  static RefPtr<ScrollView> create(Size size = {});

  const char* typeName() const override { return "ScrollView"; }

  // The view's size; the inner container grows to it if shorter, and the top is shown.
  void setContentSize(Size size) override;

  Node* innerContainer() const { return container_.get(); }
  Size innerContainerSize() const { return container_->contentSize(); }
  // At least the view's size; shows the top.
  void setInnerContainerSize(Size size);
  void addContent(RefPtr<Node> child);
  void addContent(RefPtr<Node> child, int z);

  bool isBounceEnabled() const { return bounce_; }
  void setBounceEnabled(bool bounce) { bounce_ = bounce; }
  bool isScrollBarEnabled() const { return scrollBar_; }
  void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }

  // The inner container's y offset now, and at the two ends.
  float scrollOffset() const { return container_->positionY(); }
  float topOffset() const;
  float bottomOffset() const { return 0; }

  // Scrolls to an end over `seconds`, linearly or, with `decelerate`, slowing to a stop exactly
  // at the end (constant deceleration). 0 seconds jumps there at once. The scroll runs as an
  // action on the inner container and starts in the next frame.
  void scrollToTop(float seconds, bool decelerate);
  void scrollToBottom(float seconds, bool decelerate);
  // Slides the container to any offset (clamped to the ends) the same way.
  void scrollToOffset(float offset, float seconds, bool decelerate);
  bool isScrolling() const;
  void stopScrolling();
  // A finger is dragging the content.
  bool isDragging() const { return dragging_; }

  // Called by a widget inside the view with each event of a touch it claimed. Returns true once
  // the view has taken the touch over as a drag (the widget then treats it as cancelled).
  bool interceptTouch(TouchPhase phase, const Touch& touch);
  // A widget inside lets go of its touch without an end event (it was disabled or left).
  void releaseTouch(int touchId);

  // The view's box in world points (its clip).
  Rect worldBox() const;

  void drawSelf(DrawPass&, const Transform2D&) override {}
  std::optional<Rect> clipRect() const override;

  void onEnter() override;
  void onExit() override;

 private:
  ScrollView();
  bool touchBegan(const Touch& touch, bool direct);
  void touchMoved(const Touch& touch);
  void touchEnded();
  // The offset after dragging by dy (resisted past the ends with bounce, stopped without).
  float draggedOffset(float dy) const;
  void showTop();

  RefPtr<Node> container_;
  RefPtr<TouchListener> listener_;
  bool bounce_ = false;
  bool scrollBar_ = true;
  bool tracking_ = false;
  bool dragging_ = false;
  int touchId_ = 0;
};

}  // namespace bw
