#include "menus/level_screen.h"

#include "app/effects.h"
#include "app/globals.h"
#include "app/router.h"
#include "app/screen_pictures.h"
#include "bridge/adbloom.h"
#include "engine/core/actions.h"
#include "engine/core/asset_packs.h"
#include "engine/core/stage.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/storage/settings_store.h"
#include "menus/loading_screen.h"
#include "menus/main_level_screen.h"
#include "app/numbered_name.h"
#include "menus/watch_ad_popup.h"

namespace brimwash {
namespace {

// With the anchor set in buildVehicles this is the middle of the vehicle's bottom edge, so a
// vehicle grows and shrinks from its foot.
constexpr bw::Vec2 kVehiclePosition{690, 114};
constexpr float kPageSeconds = 0.3f;

bool isUnlocked(int n) { return bw::SettingsStore::shared().getBool(watchAdLevelKey(n)); }

}  // namespace

bw::RefPtr<bw::Scene> LevelScreen::createScene() { return makeScene<LevelScreen>(); }

int LevelScreen::lastVehicle() { return isCarLevelScreen ? kCarCount : kBikeCount; }

bool LevelScreen::init() {
  if (!GameLayer::init()) return false;
  setClassName("LevelScreen");

  Adbloom::hideIconAd();
  Adbloom::hideBannerAds();
  Adbloom::hideRectangleBanner();

  addBackKeyHandler();
  addTouchHandlers(true);
  // Must come before showCurrentPage and the prefetch: it brings counter into range, and both use
  // it to choose a vehicle.
  buildSprites();
  showCurrentPage();
  // From the first frame on, the shown vehicle's jigsaw gets ready while the child looks.
  runAction(bw::callback([] { prefetchShownJigsaw(); }));
  centreOnScreen();
  return true;
}

void LevelScreen::prefetchShownJigsaw() {
  const VehicleKey shown{isCarLevelScreen, counter};
  const std::string jigsaw = chainSceneName(1);
  const std::vector<std::string> pictures = screenPicturesFromTables(jigsaw, shown);
  // Where pictures come in packs, the shown vehicle's jigsaw is fetched while the child looks;
  // it is decoded ahead only once here (a picture asked for before would stay missing).
  bw::AssetPacks::current().fetch(pictures);
  if (bw::AssetPacks::current().here(pictures)) prefetchScreen(jigsaw, pictures, {}, shown);
}

void LevelScreen::buildSprites() {
  // A page outside the set (only a counter left from the other set could give one) would make
  // the arrows page off its end; the set's first vehicle is shown and counted instead.
  if (counter < 1 || counter > lastVehicle()) counter = 1;

  backButton = createSprite(this, "Setting_Menu.png", {60 - WidthAdjust, 598}, 11);
  bgSprite = createSprite(this, "LS_BG.png", {650, 384}, 1);
  guardSprite = bgSprite;

  nextArrow = createSprite(this, "Setting_Next.png", {1220, 315}, 10);
  nextArrow->setOpacity(kArrowEnabled);
  prevArrow = createSprite(this, "Setting_Next.png", {111, 315}, 10);
  prevArrow->setFlipX(true);
  // Only the first page is handled here; showCurrentPage dims the other arrow on the last one.
  prevArrow->setOpacity(counter == 1 ? kArrowDimmed : kArrowEnabled);

  buildVehicles();
}

void LevelScreen::buildVehicles() {
  const char* pattern = isCarLevelScreen ? "LS_Car_%d.png" : "LS_Bike%d.png";
  for (int n = 1; n <= lastVehicle(); ++n) {
    bw::Sprite* vehicle = createSprite(this, numberedName(pattern, n), kVehiclePosition, 4);
    vehicle->setAnchorPoint({0.5f, 0});
    vehicle->setScale(0);
    vehicles[size_t(n)] = vehicle;

    const bw::Size size = vehicle->contentSize();
    bw::Sprite* lock = createSprite(vehicle, "VideoPopupLock.png",
                                    {size.width / 2, size.height / 2}, 4);
    lock->setVisible(!isUnlocked(n));
    locks[size_t(n)] = lock;
  }
}

void LevelScreen::showCurrentPage() {
  vehicles[size_t(counter)]->setScale(1.0f);
  if (counter == lastVehicle()) nextArrow->setOpacity(kArrowDimmed);
}

bool LevelScreen::touchBegan(const bw::Touch&) {
  if (isTouchLocked()) return false;
  // Touches the watch-video popup lets through during its own short locks must not open a
  // second popup or leave the screen from under it.
  if (childByTag(kWatchAdPopupTag)) return true;

  if (hitTest(nextArrow) && nextArrow->opacity() == kArrowEnabled) {
    turnPage(+1);
  } else if (hitTest(prevArrow) && prevArrow->opacity() == kArrowEnabled) {
    turnPage(-1);
  } else if (hitTest(backButton)) {
    backTapped();
  } else {
    // Runs to the larger set's count for both sets; the null test skips slot 11 when the cars are
    // shown.
    for (int n = 1; n <= kBikeCount; ++n) {
      if (vehicles[size_t(n)] && hitTest(vehicles[size_t(n)])) {
        vehicleTapped(n);
        break;
      }
    }
  }
  return true;
}

void LevelScreen::turnPage(int step) {
  bw::Sprite* arrow = step > 0 ? nextArrow : prevArrow;
  bw::Sprite* otherArrow = step > 0 ? prevArrow : nextArrow;
  TapSound();
  ScaleInOutEffectOnce(arrow);
  // Slightly longer than the page turn, which takes 0.3 s to shrink the old vehicle and 0.3 s to
  // grow the new one.
  Touch_Method(0.7f);
  // After a step in one direction there is a page to go back to, so the opposite arrow can be used
  // again.
  otherArrow->setOpacity(kArrowEnabled);

  const int old = counter;
  // No range check is made here. The caller's opacity test keeps counter inside the set, which is
  // why the arrow must be dimmed on reaching an end.
  counter = old + step;
  vehicles[size_t(old)]->runAction(bw::easeBackIn(bw::scaleTo(kPageSeconds, 0)));
  vehicles[size_t(counter)]->runAction(
      bw::sequence({bw::delay(kPageSeconds), bw::easeBackOut(bw::scaleTo(kPageSeconds, 1.0f))}));

  // In the car set, stepping from 9 to 10 reaches lastVehicle(), so the next arrow dims; stepping
  // back from 2 to 1 dims the previous one.
  const int end = step > 0 ? lastVehicle() : 1;
  if (counter == end) arrow->setOpacity(kArrowDimmed);
  prefetchShownJigsaw();  // the vehicle paged away from gives its pictures back
}

void LevelScreen::backTapped() {
  TapSound();
  backButton->runAction(bw::sequence({bw::scaleTo(0.15f, 0.9f), bw::scaleTo(0.15f, 1.0f)}));
  Touch_Method(2);
  bw::Stage::instance().replaceScene(MainLevelScreen::createScene(), 1.0f);
}

void LevelScreen::vehicleTapped(int n) {
  // The badge mirrors the stored flag: buildVehicles sets it from the store and WatchAdCallBack
  // hides it, so the store is not read again here.
  if (locks[size_t(n)]->isVisible()) {
    openWatchAdPopup(n);
  } else {
    pickVehicle(n);
  }
}

void LevelScreen::openWatchAdPopup(int n) {
  // Kept in a member because the reward arrives in a later frame, when WatchAdCallBack needs to
  // know which vehicle it is for.
  pendingUnlock = n;
  if (bw::RefPtr<WatchAdPopup> popup = makeLayer<WatchAdPopup>()) {
    popup->setScale(0);
    popup->runAction(bw::scaleTo(0.5f, 1.0f));
    addChild(popup, 1000, kWatchAdPopupTag);
  }
  schedule("WatchAdCallBack", [this](float) { WatchAdCallBack(); });
}

void LevelScreen::pickVehicle(int n) {
  Touch_Method(9);
  if (isCarLevelScreen) {
    WhichCar = n;
  } else {
    WhichBike = n;
  }
  AddParticle(this, vehicles[size_t(n)]->position(), false, true, 1000, true);
  Adbloom::showInterstitialAds();
  Adbloom::hideRectangleBanner();
  Adbloom::showBannerAdsTop();
  const VehicleKey picked = chosenVehicle();
  fetchChainPictures(picked);
  runAction(bw::sequence({
      bw::delay(0.1f),
      bw::callback([picked] {
        bw::logf("WhichLevel==%d", WhichLevel);
        // Where the jigsaw's pictures are still coming, the loading screen waits for them and
        // then opens it, as it opens every later activity: from the step before the jigsaw.
        if (!screenPicturesHere(chainSceneName(1), picked)) {
          WhichLevel = 0;
          bw::Stage::instance().replaceScene(Loading_Screen::createScene());
          return;
        }
        WhichLevel = 1;
        RedirectView(1);
      }),
  }));
}

void LevelScreen::WatchAdCallBack() {
  bw::SettingsStore& store = bw::SettingsStore::shared();
  if (!store.getBool(kWatchAdShowSuccessFullyKey)) return;
  // Cleared before the unlock so that one reward is not counted again for another vehicle.
  store.setBool(kWatchAdShowSuccessFullyKey, false);
  unschedule("WatchAdCallBack");

  // The range test keeps the array index valid, and the null test covers a slot without a vehicle.
  if (pendingUnlock >= 1 && pendingUnlock <= kBikeCount && locks[size_t(pendingUnlock)])
    locks[size_t(pendingUnlock)]->setVisible(false);
  store.setBool(watchAdLevelKey(pendingUnlock), true);
  store.flush();
  // The popup may already be gone by the time the reward is seen, and then there is nothing to
  // remove.
  if (bw::Node* popup = childByTag(kWatchAdPopupTag)) removeChild(popup);
}

void LevelScreen::touchEnded(const bw::Touch&) { logTouchEnd(touchPoint); }

void LevelScreen::touchCancelled(const bw::Touch&) { logTouchCancelled(); }

}  // namespace brimwash
