/*
 * Builds a two-way choice between cars and motorbikes and passes the answer on through globals.
 * init() places the sprites; from then on touchBegan() does all the deciding, sending a hit to the
 * back button or to one card. A card's tap writes isCarLevelScreen and counter before LevelScreen
 * is created, while the back button swaps in a new MainScreen. Both taps call Touch_Method before
 * leaving.
 */
#include "menus/main_level_screen.h"

#include <string>
#include <vector>

#include "app/effects.h"
#include "app/globals.h"
#include "bridge/adbloom.h"
#include "engine/core/actions.h"
#include "engine/core/stage.h"
#include "engine/core/random.h"
#include "engine/core/sprite.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "menus/numbered_name.h"

namespace brimwash {
namespace {

constexpr const char* kBackButton = "Setting_Menu.png";
constexpr const char* kBackground = "LS_BG.png";
constexpr const char* kCategoryPattern = "LS_Main_%d.png";

// Where the category buttons stand: cars, motorbikes.
const std::vector<bw::Vec2> kCategoryPositions = {{351, 473}, {934, 473}};

// Breathing with durations drawn once per button, so the two buttons drift out of step.
bw::ActionRef randomBreathing() {
  bw::Random& random = bw::Random::shared();
  // With draws of 0.5 the pause is 0.55 s and each half 1.25 s, a cycle of 3.05 s. Each button
  // takes three numbers from the shared generator, so another draw here shifts what its later
  // users get.
  const float pause = 0.2f + 0.7f * float(random.real01());
  const float down = 1.0f + 0.5f * float(random.real01());
  const float up = 1.0f + 0.5f * float(random.real01());
  return bw::repeatForever(
      bw::sequence({bw::delay(pause), bw::scaleTo(down, 0.96f), bw::scaleTo(up, 1.0f)}));
}

}  // namespace

bw::RefPtr<bw::Scene> MainLevelScreen::createScene() { return makeScene<MainLevelScreen>(); }

std::vector<std::string> MainLevelScreen::buttonPictures() {
  std::vector<std::string> names;
  // Files count from 1: index 0 gives LS_Main_1.png, the same mapping buildSprites() uses.
  for (size_t i = 0; i < kCategoryPositions.size(); ++i)
    names.push_back(numberedName(kCategoryPattern, int(i) + 1));
  return names;
}

std::vector<std::string> MainLevelScreen::pictureNames() {
  std::vector<std::string> names = {kBackground, kBackButton};
  for (const std::string& card : buttonPictures()) names.push_back(card);
  return names;
}

bool MainLevelScreen::init() {
  if (!GameLayer::init()) return false;
  setClassName("MainLevelScreen");

  Adbloom::hideIconAd();
  Adbloom::hideBannerAds();
  Adbloom::hideRectangleBanner();

  addBackKeyHandler();
  addTouchHandlers(true);
  buildSprites();
  centreOnScreen();
  return true;
}

void MainLevelScreen::buildSprites() {
  // WidthAdjust moves the button left of x 60: at 100 it stands at -40 in the layer.
  backButton = createSprite(this, kBackButton, {60 - WidthAdjust, 598}, 11);
  bgSprite = createSprite(this, kBackground, {650, 384}, 1);
  guardSprite = bgSprite;

  // The loop runs over the button array, so kCategoryPositions needs an entry for each slot.
  for (size_t i = 0; i < categoryButtons.size(); ++i) {
    const std::string image = numberedName(kCategoryPattern, int(i) + 1);
    categoryButtons[i] = createSprite(this, image, kCategoryPositions[i], 4);
    categoryButtons[i]->runAction(randomBreathing());
  }
}

bool MainLevelScreen::touchBegan(const bw::Touch&) {
  // The lock is tested before any button, so a second tap cannot start another scene change while
  // it holds.
  if (isTouchLocked()) return false;
  if (hitTest(backButton)) {
    backTapped();
    return true;
  }
  for (size_t i = 0; i < categoryButtons.size(); ++i) {
    if (hitTest(categoryButtons[i])) {
      categoryTapped(int(i));
      break;
    }
  }
  return true;
}

void MainLevelScreen::backTapped() {
  TapSound();
  backButton->runAction(bw::sequence({bw::scaleTo(0.15f, 0.9f), bw::scaleTo(0.15f, 1.0f)}));
  Touch_Method(2);
  bw::Stage::instance().replaceScene(MainScreen::createScene(), 1.0f);
}

void MainLevelScreen::categoryTapped(int index) {
  Touch_Method(9);
  const bw::Vec2 at = categoryButtons[size_t(index)]->position();
  AddParticle(this, {at.x, at.y - 60}, false, true, 1000, true);
  // Set now because LevelScreen is created 0.1 s later, in the callback.
  isCarLevelScreen = index == 0;
  counter = 1;
  runAction(bw::sequence({
      bw::delay(0.1f),
      bw::callback([] { bw::Stage::instance().replaceScene(LevelScreen::createScene(), 0.5f); }),
  }));
}

void MainLevelScreen::touchEnded(const bw::Touch&) { logTouchEnd(touchPoint); }

void MainLevelScreen::touchCancelled(const bw::Touch&) { logTouchCancelled(); }

}  // namespace brimwash
