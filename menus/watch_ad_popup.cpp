/*
 * Covers the screen with a dark veil and a board, and answers taps on its close and watch buttons.
 * Closing shrinks the popup and removes it; watching only asks for the ad and leaves the popup up
 * for its owner to remove.
 */
#include "menus/watch_ad_popup.h"

#include "app/effects.h"
#include "bridge/adbloom.h"
#include "engine/core/actions.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"

namespace brimwash {

bw::RefPtr<bw::Scene> WatchAdPopup::createScene() { return makeScene<WatchAdPopup>(); }

bool WatchAdPopup::init() {
  if (!GameLayer::init()) return false;
  setClassName("WatchAdPopup");

  addBackKeyHandler();
  addTouchHandlers(true);

  // A veil far larger than any screen, however the popup is scaled or placed.
  auto veil = bw::ColorLayer::create({0, 0, 0}, 150, 3900, 2304);
  // Scaling makes the veil 11700 by 6912.
  veil->setScale(3);
  addChild(veil, 0);
  popupBoard = createSprite(this, "VideoPopupPopup.png", {666, 327}, 0);
  guardSprite = popupBoard;
  closeButton = createSprite(this, "VideoPopupClose.png", {895, 540}, 0);
  watchButton = createSprite(this, "VideoPopupWatchButton.png", {676, 101}, 0);

  PlaySound("popup in.mp3");
  return true;
}

bool WatchAdPopup::touchBegan(const bw::Touch&) {
  // A touch refused here is not swallowed, so it can reach what lies below.
  if (isTouchLocked()) return false;
  if (hitTest(closeButton)) {
    closeTapped();
  } else if (hitTest(watchButton)) {
    watchTapped();
  }
  return true;  // swallowed wherever it lands
}

void WatchAdPopup::closeTapped() {
  TapSound();
  ScaleInOutEffectOnce(closeButton);
  // Outlasts the 0.5 s shrink, so no button acts while the popup is going away.
  Touch_Method(1);
  PlaySound("popup out.mp3");
  runAction(bw::sequence({bw::scaleTo(0.5f, 0), bw::removeSelf()}));
}

void WatchAdPopup::watchTapped() {
  TapSound();
  ScaleInOutEffectOnce(watchButton);
  // Short, because the popup stays up and its buttons must work again afterwards.
  Touch_Method(0.5f);
  Adbloom::showRewardAds();
}

void WatchAdPopup::touchEnded(const bw::Touch&) { logTouchEnd(touchPoint); }

void WatchAdPopup::touchCancelled(const bw::Touch&) { logTouchCancelled(); }

}  // namespace brimwash
