#include "menus/loading_screen.h"

#include "app/effects.h"
#include "app/globals.h"
#include "app/router.h"
#include "app/screen_pictures.h"
#include "bridge/adbloom.h"
#include "engine/core/actions.h"
#include "engine/core/asset_packs.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/widgets/progress_bar.h"
#include "app/numbered_name.h"

namespace brimwash {
namespace {

// The car's four parts: where they stand, and which of them (the wheels) turn.
struct CarPart {
  bw::Vec2 position;
  bool wheel;
};
constexpr CarPart kCarParts[] = {
    {{903, 239}, false}, {{899, 299}, false}, {{817, 271}, true}, {{982, 271}, true}};

// These names serve both pictureNames and buildSprites; a picture added to the screen has to go
// into both so that the list stays complete.
constexpr const char* kBackground = "Loading_BG.png";
constexpr const char* kRays = "Loading_Rays.png";
constexpr const char* kCarPartPattern = "Loading_Car%d.png";
constexpr const char* kText = "Loading_Text.png";
constexpr const char* kBarFrame = "Loading_ProgressBack.png";
constexpr const char* kBar = "Loading_Progress.png";

bw::ActionRef spinForever(float seconds, float degrees) {
  return bw::repeatForever(bw::rotateBy(seconds, degrees));
}

}  // namespace

bw::RefPtr<bw::Scene> Loading_Screen::createScene() { return makeScene<Loading_Screen>(); }

std::vector<std::string> Loading_Screen::pictureNames() {
  std::vector<std::string> names = {kBackground, kRays};
  // Parts are numbered from 1 in the file names, so the four table entries give numbers 1 to 4.
  for (int part = 1; part <= int(std::size(kCarParts)); ++part)
    names.push_back(numberedName(kCarPartPattern, part));
  names.insert(names.end(), {kText, kBarFrame, kBar});
  return names;
}

bool Loading_Screen::init() {
  if (!GameLayer::init()) return false;
  setClassName("Loading_Screen");

  Adbloom::hideIconAd();
  Adbloom::hideBannerAds();
  Adbloom::showInterstitialAds();
  Adbloom::showRectangleBanner(4);

  addBackKeyHandler();
  HoldKeyBackOFF(1);
  addTouchHandlers(true);

  buildSprites();
  // From the first frame on, while the bar fills, the next screen's pictures get ready (once
  // here, where they come in packs); this screen's own stay uploaded through the next activity,
  // after which it shows again.
  // After the first activity, the packs of every other vehicle are kept for an offline visit.
  if (WhichLevel == 1) bw::AssetPacks::current().keepEveryPack();
  runAction(bw::callback([this] {
    const std::string next = nextScreen();
    bw::AssetPacks::current().fetch(screenPicturesFromTables(next, chosenVehicle()));
    whenNextPicturesHere([next] {
      const bool activityNext = next != chainSceneName(0);
      prefetchScreen(next, screenPicturesFromTables(next, chosenVehicle()),
                     activityNext ? screenPictures("Loading_Screen") : std::vector<std::string>{});
    });
  }));
  // The full bar opens the next screen, or waits with it full until its pictures are here.
  progressBar->runAction(bw::sequence({
      bw::progressTo(kFillSeconds, 100),
      bw::callback([this] { whenNextPicturesHere([this] { handOver(); }); }),
  }));
  centreOnScreen();
  return true;
}

void Loading_Screen::buildSprites() {
  bgSprite = createSprite(this, kBackground, {650, 384});
  createSprite(this, kRays, {911, 263})->runAction(spinForever(3.5f, 360));
  for (int part = 1; part <= 4; ++part) {
    const CarPart& carPart = kCarParts[part - 1];
    bw::Sprite* sprite = createSprite(this, numberedName(kCarPartPattern, part), carPart.position);
    if (carPart.wheel) sprite->runAction(spinForever(2.5f, -360));
  }
  createSprite(this, kText, {915, 161});

  bw::Sprite* frame = createSprite(this, kBarFrame, {909, 207});
  auto bar = bw::ProgressBar::create(kBar);
  bar->setMidpoint({0, 0.5f});
  bar->setBarChangeRate({1, 0});
  bar->setPercentage(0);
  const bw::Size frameSize = frame->contentSize();
  bar->setPosition(frameSize.width / 2, frameSize.height / 2);
  frame->addChild(bar);
  progressBar = bar.get();
}

void Loading_Screen::whenNextPicturesHere(std::function<void()> then) {
  const std::string next = nextScreen();
  whenHere([next] { return screenPicturesHere(next, chosenVehicle()); },
           "loading: waiting for the pictures of " + next, std::move(then));
}

std::string Loading_Screen::nextScreen() {
  // Looks one step ahead without changing WhichLevel and wraps at the end: if kChainLength were 5,
  // WhichLevel 3 would give step 4, and 4 would give step 0.
  return chainSceneName(WhichLevel + 1 < kChainLength ? WhichLevel + 1 : 0);
}

void Loading_Screen::handOver() {
  // Raised before the redirect, which takes the new step. Unlike nextScreen, this passes the
  // number on without wrapping it.
  WhichLevel += 1;
  bw::logf("WhichLevel==%d", WhichLevel);
  RedirectView(WhichLevel);
}

}  // namespace brimwash
