/*
 * Scrolls content by moving one container node up and down inside a fixed window. Touches arrive
 * either from the view's own listener or from a widget inside through interceptTouch, and both
 * paths share touchBegan, touchMoved and touchEnded, with tracking_ and touchId_ holding the view
 * to one finger at a time. Scrolls and the slide back after a drag go through scrollToOffset,
 * whose tagged action is stopped before anything else places the container, so the two never
 * compete for its position.
 */
#include "engine/widgets/scroll_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/action.h"
#include "engine/widgets/widget_tree.h"

namespace bw {
namespace {

// How much of the finger's movement the content follows past an end (bounce on).
constexpr float kPastEndFollow = 0.5f;

// Moves the inner container's y from where it is to `to`; with deceleration the speed falls
// evenly to 0 at the end (progress t * (2 - t)).
class ContainerSlide : public IntervalAction {
 public:
  ContainerSlide(double seconds, float to, bool decelerate)
      : IntervalAction(seconds), to_(to), decelerate_(decelerate) {}

  void onStart() override { from_ = target_->positionY(); }
  void update(float t) override {
    // Halfway through the time, t = 0.5, a decelerating slide has covered 0.75 of the way.
    const float p = decelerate_ ? t * (2 - t) : t;
    target_->setPositionY(t >= 1.0f ? to_ : from_ + (to_ - from_) * p);
  }

 private:
  float to_;
  bool decelerate_;
  float from_ = 0;
};

}  // namespace

ScrollView::ScrollView() : container_(Node::create()), listener_(TouchListener::create()) {
  addChild(container_);
  listener_->setSwallowTouches(true);
  listener_->onBegan = [this](const Touch& t) { return touchBegan(t, true); };
  listener_->onMoved = [this](const Touch& t) { touchMoved(t); };
  listener_->onEnded = [this](const Touch&) { touchEnded(); };
  listener_->onCancelled = [this](const Touch&) { touchEnded(); };
}

RefPtr<ScrollView> ScrollView::create(Size size) {
  RefPtr<ScrollView> view(new ScrollView);
  view->setContentSize(size);
  return view;
}

void ScrollView::setContentSize(Size size) {
  // The base size must be set first, because setInnerContainerSize reads it back. The container's
  // present size is passed on, so a view that grows and then shrinks again leaves the container at
  // the larger size.
  Node::setContentSize(size);
  setInnerContainerSize(container_->contentSize());
}

void ScrollView::setInnerContainerSize(Size size) {
  const Size view = contentSize();
  container_->setContentSize(
      {std::max(size.width, view.width), std::max(size.height, view.height)});
  showTop();
}

void ScrollView::addContent(RefPtr<Node> child) { container_->addChild(std::move(child)); }

void ScrollView::addContent(RefPtr<Node> child, int z) {
  container_->addChild(std::move(child), z);
}

float ScrollView::topOffset() const {
  // Zero or negative for a container at least as tall as the view: a view of 300 with a container
  // of 1000 gives -700. The clamps rely on this being no greater than bottomOffset().
  return contentSize().height - container_->contentSize().height;
}

void ScrollView::showTop() {
  stopScrolling();
  container_->setPosition(0, topOffset());
}

void ScrollView::scrollToTop(float seconds, bool decelerate) {
  scrollToOffset(topOffset(), seconds, decelerate);
}

void ScrollView::scrollToBottom(float seconds, bool decelerate) {
  scrollToOffset(bottomOffset(), seconds, decelerate);
}

void ScrollView::scrollToOffset(float offset, float seconds, bool decelerate) {
  stopScrolling();
  offset = std::clamp(offset, topOffset(), bottomOffset());
  // Written as a negation so that a NaN duration jumps too, along with zero and negative ones.
  if (!(seconds > 0)) {
    container_->setPositionY(offset);
    return;
  }
  RefPtr<Action> slide = makeRef<ContainerSlide>(seconds, offset, decelerate);
  slide->setTag(kScrollActionTag);
  container_->runAction(slide);
}

bool ScrollView::isScrolling() const {
  return container_->actionByTag(kScrollActionTag) != nullptr;
}

void ScrollView::stopScrolling() { container_->stopActionsByTag(kScrollActionTag); }

Rect ScrollView::worldBox() const {
  const Size size = contentSize();
  return localToWorldTransform().applyToRect({0, 0, size.width, size.height});
}

std::optional<Rect> ScrollView::clipRect() const {
  const Size size = contentSize();
  return Rect{0, 0, size.width, size.height};
}

void ScrollView::onEnter() {
  Node::onEnter();
  // The check keeps a listener that is still attached from being added a second time when the view
  // enters again.
  if (listener_->node() == nullptr) addTouchListener(listener_);  // again after a cleanup
}

void ScrollView::onExit() {
  // A finger still tracked after leaving would make touchBegan refuse other fingers later.
  tracking_ = dragging_ = false;
  Node::onExit();
}

bool ScrollView::interceptTouch(TouchPhase phase, const Touch& touch) {
  switch (phase) {
    // The widget keeps its touch even when the view starts tracking it, so the result of
    // touchBegan is dropped; only a move can take the touch over.
    case TouchPhase::Began: touchBegan(touch, false); return false;
    case TouchPhase::Moved:
      if (!tracking_ || touch.id != touchId_) return false;
      touchMoved(touch);
      return dragging_;
    case TouchPhase::Ended:
    case TouchPhase::Cancelled:
      if (tracking_ && touch.id == touchId_) touchEnded();
      return false;
  }
  return false;
}

void ScrollView::releaseTouch(int touchId) {
  if (tracking_ && touchId == touchId_) touchEnded();
}

bool ScrollView::touchBegan(const Touch& touch, bool direct) {
  if (tracking_ && touch.id == touchId_) touchEnded();  // the old touch ended unseen
  if (tracking_ || !isShownInTree(*this)) return false;
  // A touch passed on by a widget was claimed there, so only the view's own touches are tested
  // against its box and the clips above.
  if (direct &&
      !(worldBox().containsPoint(touch.location) && isInsideAncestorClips(*this, touch.location)))
    return false;
  stopScrolling();
  tracking_ = true;
  dragging_ = direct;
  touchId_ = touch.id;
  return true;
}

void ScrollView::touchMoved(const Touch& touch) {
  if (!tracking_ || touch.id != touchId_) return;
  const Vec2 now = worldToLocal(touch.location);
  if (!dragging_) {
    // The distance is taken from the start, but the drag below moves by the latest step alone:
    // with the finger at 8 and then 12 points from its start, the content moves 4, not 12.
    if (now.distance(worldToLocal(touch.startLocation)) <= kDragThreshold) return;
    dragging_ = true;
  }
  const float dy = now.y - worldToLocal(touch.previousLocation).y;
  container_->setPositionY(draggedOffset(dy));
}

void ScrollView::touchEnded() {
  if (!tracking_) return;
  tracking_ = false;
  dragging_ = false;
  const float y = scrollOffset();
  const float rest = std::clamp(y, topOffset(), bottomOffset());
  // They differ only when the content was let go past an end.
  if (rest != y) scrollToOffset(rest, kBounceSeconds, true);
}

float ScrollView::draggedOffset(float dy) const {
  const float y = scrollOffset(), low = topOffset(), high = bottomOffset();
  float to = y + dy;
  if (!bounce_) return std::clamp(to, low, high);
  // Only the part of a move that goes further past an end is resisted.
  if (dy > 0 && to > high) {
    // With high at 0, a move of 10 from -4 aims at 6 and ends at 3; from 6 it aims at 16 and ends
    // at 11.
    const float from = std::max(y, high);
    to = from + (to - from) * kPastEndFollow;
  } else if (dy < 0 && to < low) {
    const float from = std::min(y, low);
    to = from + (to - from) * kPastEndFollow;
  }
  return to;
}

}  // namespace bw
