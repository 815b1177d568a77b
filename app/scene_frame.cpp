/*
 * Builds the touch lock, hit testing and listener switching that screens share. A touch reaches a
 * screen through the listener made in addTouchHandlers, which first stores the point in the
 * layer's space and then calls the virtual handler, so hitTest can work from touchPoint alone. The
 * lock is simply a running action on the guard sprite, while the on and off switches are flags
 * copied to a listener whenever one is made. whenHere polls a condition by schedule for work that
 * must wait for its files.
 */
#include "app/scene_frame.h"

#include "app/globals.h"
#include "engine/core/actions.h"
#include "engine/core/log.h"

namespace brimwash {

// The lock keeps no flag: the empty delay counts as a running action until it ends. Since the old
// actions are stopped first, a later call can also shorten a lock: 2 s taken at 0 s and then 1 s
// taken at 0.5 s ends at 1.5 s.
void Touch_Method(bw::Node* guard, float seconds) {
  if (!guard) {
    bw::log("Touch_Method: no guard sprite");
    return;
  }
  guard->stopAllActions();
  guard->runAction(bw::delay(seconds));
}

bool isTouchLocked(const bw::Node* guard) { return guard && guard->runningActionCount() > 0; }

bw::Vec2 touchPointIn(const bw::Node* layer, const bw::Touch& touch) {
  return layer->worldToLocal(touch.location);
}

bool hitTest(const bw::Node* button, const bw::Node* layer, bw::Vec2 point) {
  if (!button) return false;
  const bw::Node* parent = button->parent();
  // Under anything scaled to 0 (a popup about to grow in, or the layer itself) the button
  // covers nothing yet.
  if (parent && parent->localToWorldTransform().determinant() == 0) return false;
  bw::Vec2 inParent = point;
  // When the parent is the layer itself, the point is already in the space of the button's box and
  // needs no conversion.
  if (parent && parent != layer) inParent = parent->worldToLocal(layer->localToWorld(point));
  return button->boundingBox().containsPoint(inParent);
}

void logTouchEnd(bw::Vec2 touchPoint) { bw::logf("Vec2(%.0f,%.0f)", touchPoint.x, touchPoint.y); }

void logTouchCancelled() { bw::log("touch cancelled"); }

// --- GameLayer ---------------------------------------------------------------------------------

void GameLayer::updateTouchPoint(const bw::Touch& touch) { touchPoint = touchPointIn(this, touch); }

void GameLayer::addTouchHandlers(bool swallow) {
  if (touchListener) removeTouchListener(touchListener);
  auto listener = bw::TouchListener::create();
  listener->setSwallowTouches(swallow);
  listener->setEnabled(touchOn_);
  // The handler's result goes back to the listener as the claim on the touch.
  listener->onBegan = [this](const bw::Touch& t) {
    updateTouchPoint(t);
    return touchBegan(t);
  };
  listener->onMoved = [this](const bw::Touch& t) {
    updateTouchPoint(t);
    touchMoved(t);
  };
  listener->onEnded = [this](const bw::Touch& t) {
    updateTouchPoint(t);
    touchEnded(t);
  };
  listener->onCancelled = [this](const bw::Touch& t) {
    updateTouchPoint(t);
    touchCancelled(t);
  };
  touchListener = addTouchListener(listener);
}

void GameLayer::addBackKeyHandler() {
  if (keyListener) removeKeyListener(keyListener);
  auto listener = bw::KeyListener::create();
  listener->onKeyReleased = [this](bw::KeyCode key) { keyReleased(key); };
  listener->setEnabled(backKeyOn_);
  keyListener = addKeyListener(listener);
}

void GameLayer::Touch_Method(float seconds) { brimwash::Touch_Method(guardSprite, seconds); }

bool GameLayer::isTouchLocked() const { return brimwash::isTouchLocked(guardSprite); }

bool GameLayer::hitTest(const bw::Node* button) const {
  return brimwash::hitTest(button, this, touchPoint);
}

void GameLayer::DisableTouch() {
  touchOn_ = false;
  if (touchListener) touchListener->setEnabled(false);
}

void GameLayer::EnableTouch() {
  touchOn_ = true;
  if (touchListener) touchListener->setEnabled(true);
}

// A DisableTouch made during the hold does not cancel the timer, so touch still comes back on when
// it fires.
void GameLayer::HoldTouchOFF(float seconds) {
  DisableTouch();
  // The same key replaces a pending switch-on.
  runAfterDelay(
      "EnableTouch", [this](float) { EnableTouch(); }, seconds);
}

void GameLayer::DisableBackKey() {
  backKeyOn_ = false;
  if (keyListener) keyListener->setEnabled(false);
}

void GameLayer::EnableBackKey() {
  backKeyOn_ = true;
  if (keyListener) keyListener->setEnabled(true);
}

// `then` may run before this returns, so a caller must have its state ready first. Waits can
// overlap: two pending ones are scheduled as "WaitUntilHere1" and "WaitUntilHere2", and neither
// replaces the other.
void GameLayer::whenHere(std::function<bool()> here, const std::string& waitLine,
                         std::function<void()> then) {
  if (here()) {
    then();
    return;
  }
  // Each wait has a key of its own.
  const std::string key = "WaitUntilHere" + std::to_string(++waits_);
  if (waits_ == 1) bw::log(waitLine);
  schedule(key, [this, key, here, then](float) {
    if (!here()) return;
    const std::function<void()> run = then;  // the schedule, and its copy, go with unschedule
    // Unscheduled before the run, so `then` happens once even if it starts another wait.
    unschedule(key);
    run();
  });
}

void GameLayer::HoldKeyBackOFF(float seconds) {
  DisableBackKey();
  runAfterDelay(
      "EnableBackKey", [this](float) { EnableBackKey(); }, seconds);
}

// Sets the position rather than adding to it, so a second call does not shift the layer twice.
void GameLayer::centreOnScreen() { setPositionX(WidthAdjust); }

}  // namespace brimwash
