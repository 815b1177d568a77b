/*
 * Shows a dark shade with three picture buttons and turns a tap on one of them into a delayed
 * action. init() builds the nodes first and schedules the listeners afterwards, so the handlers
 * find the buttons in place. touchBegan() picks the button and answer() pulses it and queues the
 * action on the shade. That action then opens view 0, removes the popup or asks for more apps.
 */
#include "app/exit_popup.h"

#include "app/effects.h"
#include "app/globals.h"
#include "app/router.h"
#include "bridge/adbloom.h"
#include "engine/core/actions.h"
#include "engine/core/stage.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"

namespace brimwash {

bw::RefPtr<bw::Scene> ExitPopup::createScene() { return makeScene<ExitPopup>(); }

bool ExitPopup::init() {
  if (!GameLayer::init()) return false;
  setClassName("ExitPopup");

  Adbloom::hideBannerAds();
  Adbloom::showRectangleBanner(4);
  Adbloom::hideIconAd();

  const bw::Size win = bw::Stage::instance().visibleSize();
  auto shade = bw::ColorLayer::create({0, 0, 0}, 150, win.width, win.height);
  shade->setScaleY(4.25f);  // reaches past the panel's offset and any extra screen height
  addChild(shade, 0);
  veil = shade.get();
  guardSprite = veil;

  // Placed from the right edge of the visible area: a width of 1300 gives x = 1115.
  yesButton = createSprite(this, "Exit_Yes.png", {win.width - 185, 500}, 1);
  noButton = createSprite(this, "Exit_No.png", {win.width - 185, 350}, 1);
  moreButton = createSprite(this, "Exit_More.png", {win.width - 185, 200}, 1);

  runAfterDelay(
      "setTouchRegister", [this](float) { setTouchRegister(); }, 0);
  return true;
}

void ExitPopup::setTouchRegister() {
  addTouchHandlers(true);
  addBackKeyHandler();
}

bool ExitPopup::buttonHit(const bw::Sprite* button) const {
  return button->runningActionCount() == 0 && hitTest(button);
}

bool ExitPopup::touchBegan(const bw::Touch&) {
  if (isTouchLocked()) return false;
  if (buttonHit(noButton)) {
    answer(noButton, [this] { no(); });
  } else if (buttonHit(yesButton)) {
    answer(yesButton, [this] { yes(); });
  } else if (buttonHit(moreButton)) {
    answer(moreButton, [] { Adbloom::showMoreApps(); });
  }
  return true;  // swallowed wherever it lands
}

void ExitPopup::answer(bw::Sprite* button, std::function<void()> action) {
  ScaleInOutEffectOnce(button);
  // The 0.4 s equals the pulse's two steps of 0.2 s, so the action runs as the pulse ends. It
  // waits on the veil, not on the button.
  veil->runAction(bw::sequence({bw::delay(0.4f), bw::callback(std::move(action))}));
}

void ExitPopup::no() {
  Adbloom::showBannerAdsTop();
  Adbloom::hideRectangleBanner();
  // Kept last, since dropping the popup from its parent may destroy this object.
  removeFromParent();
}

void ExitPopup::yes() {
  Adbloom::hideBannerAds();
  Adbloom::showInterstitialAds();
  Adbloom::hideRectangleBanner();
  // Set before the redirect, so whatever opens next already reads step 0.
  WhichLevel = 0;
  RedirectView(0);
}

}  // namespace brimwash
