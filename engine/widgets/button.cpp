/*
 * Turns the touch of one finger into pressed pictures and callback events, and shares that touch
 * with an enclosing scroll view. touchBegan fixes the finger and the view; moves and ends with
 * another id are ignored. tracking_ means the button still reports events, and scrollView_ can
 * stay set after it clears, because a drag taken over by the view keeps arriving through this
 * button's listener.
 */
#include "engine/widgets/button.h"

#include <utility>

#include "engine/widgets/scroll_view.h"
#include "engine/widgets/widget_tree.h"

namespace bw {

Button::Button() : listener_(TouchListener::create()) {
  listener_->setSwallowTouches(true);
  listener_->onBegan = [this](const Touch& t) { return touchBegan(t); };
  listener_->onMoved = [this](const Touch& t) { touchMoved(t); };
  listener_->onEnded = [this](const Touch& t) { touchEnded(t, false); };
  listener_->onCancelled = [this](const Touch& t) { touchEnded(t, true); };
}

RefPtr<Button> Button::create(const std::string& normalImage, const std::string& pressedImage,
                              const std::string& disabledImage) {
  RefPtr<Button> button(new Button);
  button->setImages(normalImage, pressedImage, disabledImage);
  return button;
}

void Button::setImages(const std::string& normalImage, const std::string& pressedImage,
                       const std::string& disabledImage) {
  normalImage_ = normalImage;
  pressedImage_ = pressedImage;
  disabledImage_ = disabledImage;
  showPicture();
}

void Button::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Runs after enabled_ has changed, so a picture switched on release is already the disabled one.
  if (!enabled) letGo();
  showPicture();
}

void Button::onEnter() {
  Sprite::onEnter();
  if (listener_->node() == nullptr) addTouchListener(listener_);  // again after a cleanup
}

void Button::onExit() {
  letGo();
  Sprite::onExit();
}

bool Button::hits(Vec2 world) const {
  return isShownInTree(*this) && boundingBoxHits(*this, world) &&
         isInsideAncestorClips(*this, world);
}

bool Button::touchBegan(const Touch& touch) {
  const bool busy = tracking_ || scrollView_;
  if (busy && touch.id == touchId_) letGo();  // the old touch ended unseen
  // A set scrollView_ alone also refuses new touches: the finger dragging the list still needs its
  // moves and its end passed on under the stored id.
  if (!enabled_ || tracking_ || scrollView_ || !hits(touch.location)) return false;
  RefPtr<Button> self(this);  // the callback may take the button out of the tree
  tracking_ = true;
  touchId_ = touch.id;
  scrollView_ = enclosingScrollView(*this);
  if (scrollView_) scrollView_->interceptTouch(TouchPhase::Began, touch);
  setPressed(true);
  report(TouchPhase::Began);
  return true;
}

void Button::touchMoved(const Touch& touch) {
  if (touch.id != touchId_) return;
  RefPtr<Button> self(this);
  if (RefPtr<ScrollView> view = scrollView_;
      view && view->interceptTouch(TouchPhase::Moved, touch)) {
    // Only the first move the view takes reports Cancelled. scrollView_ stays set, so later moves
    // still reach the view.
    if (tracking_) {  // the drag is the list's from now on
      tracking_ = false;
      setPressed(false);
      report(TouchPhase::Cancelled);
    }
    return;
  }
  if (!tracking_) return;
  setPressed(hits(touch.location));
  report(TouchPhase::Moved);
}

void Button::touchEnded(const Touch& touch, bool cancelled) {
  if (touch.id != touchId_) return;
  RefPtr<Button> self(this);
  // Cleared before the call, so a letGo triggered from inside it has no view left to release.
  if (RefPtr<ScrollView> view = std::exchange(scrollView_, nullptr))
    view->interceptTouch(cancelled ? TouchPhase::Cancelled : TouchPhase::Ended, touch);
  if (!tracking_) return;
  tracking_ = false;
  const bool over = !cancelled && hits(touch.location);
  setPressed(false);
  report(over ? TouchPhase::Ended : TouchPhase::Cancelled);
}

// Reports nothing to the callback, so leaving the scene in mid-touch is as silent as disabling.
// touchId_ is kept because releaseTouch needs it.
void Button::letGo() {
  tracking_ = false;
  setPressed(false);
  if (RefPtr<ScrollView> view = std::exchange(scrollView_, nullptr)) view->releaseTouch(touchId_);
}

void Button::setPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  showPicture();
}

// Disabled wins over pressed, and an empty name falls back to the normal picture. An unchanged
// name skips setImage unless there is no texture yet.
void Button::showPicture() {
  const std::string* wanted = &normalImage_;
  if (!enabled_ && !disabledImage_.empty())
    wanted = &disabledImage_;
  else if (pressed_ && !pressedImage_.empty())
    wanted = &pressedImage_;
  if (*wanted != imageFile() || texture() == nullptr) setImage(*wanted);
}

void Button::report(TouchPhase event) {
  if (callback_) {
    TouchCallback callback = callback_;  // the callback may replace itself
    callback(this, event);
  }
}

}  // namespace bw
