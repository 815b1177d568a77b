/*
 * Gives the repair's close-ups their shared set-up, touch handling and way out. The finger
 * bookkeeping is done here, and the derived class does the rest in pickUpOrPress, moveHeld and
 * dropHeld. The stored finger counts only while isHolding is true, so it is not cleared when
 * something is dropped.
 */
#include "activities/repair/repair_popup.h"

#include "activities/repair/repairing.h"
#include "app/effects.h"
#include "app/hint_animation.h"
#include "engine/core/sprite.h"

namespace brimwash {

bool RepairPopup::initPopup(const char* className, const char* overlayPicture) {
  if (!GameLayer::init()) return false;
  // The test player chooses how to play a close-up by this name.
  setClassName(className);
  addBackKeyHandler();
  addTouchHandlers(false);
  guardSprite = createSprite(this, overlayPicture, vec(kPopupCentre), 0);
  return true;
}

void RepairPopup::addHintLayers() { HintAnimation::addTo(this, hint, arrowHints); }

void RepairPopup::shiftDown(float shift) {
  setPositionY(-shift);
  // With a shift of 100 the layer sits at -100 and the overlay at 484 inside it, which still draws
  // at 384.
  if (guardSprite) guardSprite->setPositionY(guardSprite->positionY() + shift);
}

void RepairPopup::HideAllArrowHint() {
  if (hint) {
    hint->HideHint();
    hint->HideArrowHint();
  }
  for (HintAnimation* arrow : arrowHints)
    if (arrow) arrow->HideArrowHint();
}

void RepairPopup::Enable_Keyback() {
  auto listener = bw::KeyListener::create();
  listener->onKeyReleased = [this](bw::KeyCode key) { keyReleased(key); };
  addKeyListener(listener);
}

void RepairPopup::closePopup(int panelIndex) {
  // The parent is read before the shrink removes the close-up.
  Repairing* repair = dynamic_cast<Repairing*>(parent());
  PopupClose(this, {0, 0}, 0);
  if (repair) repair->PanelCome(panelIndex);
}

bool RepairPopup::isHeldBy(const bw::Touch& touch) const {
  return isHolding() && touch.id == holdingFinger_;
}

bool RepairPopup::touchBegan(const bw::Touch& touch) {
  if (isTouchLocked()) return false;
  if (isHolding()) {
    // Held through a cancel: this touch carries it on.
    if (holdingFinger_ == kNextFinger) holdingFinger_ = touch.id;
    return true;
  }
  pickUpOrPress();
  // Asked again, because the press may have picked nothing up.
  if (isHolding()) holdingFinger_ = touch.id;
  return true;
}

void RepairPopup::touchMoved(const bw::Touch& touch) {
  if (!isTouchLocked() && isHeldBy(touch)) moveHeld();
}

void RepairPopup::touchEnded(const bw::Touch& touch) {
  if (isTouchLocked()) return;
  if (isHeldBy(touch)) dropHeld();
  logTouchEnd(touchPoint);
}

void RepairPopup::touchCancelled(const bw::Touch& touch) {
  if (isHeldBy(touch)) holdingFinger_ = kNextFinger;
  logTouchCancelled();
}

}  // namespace brimwash
