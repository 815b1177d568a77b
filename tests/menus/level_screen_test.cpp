// The vehicle selection: paging and its arrows, the lock badges, the reward poll and picking.
#include <gtest/gtest.h>

#include <thread>

#include "bridge/host_callbacks.h"
#include "engine/core/sprite.h"
#include "menus/level_screen.h"
#include "menus/watch_ad_popup.h"
#include "tests/menus/menus_fixture.h"

namespace brimwash::testing {
namespace {

LevelScreen* selectionOf(bw::TestDriver& driver) {
  return static_cast<LevelScreen*>(driver.mainLayer());
}

SceneMaker selection(bool cars, int page) {
  return [cars, page] {
    isCarLevelScreen = cars;
    counter = page;
    return LevelScreen::createScene();
  };
}

// The vehicle numbers shown at full size.
std::vector<int> shownVehicles(LevelScreen* screen) {
  std::vector<int> shown;
  for (int n = 1; n <= LevelScreen::kBikeCount; ++n)
    if (screen->vehicles[size_t(n)] && screen->vehicles[size_t(n)]->scale() > 0) shown.push_back(n);
  return shown;
}

struct PagingCase {
  const char* name;
  bool cars;
  int start;
  std::vector<char> taps;  // 'n' next arrow, 'p' previous arrow, each 0.7 s apart
  int page;
  int nextOpacity;
  int prevOpacity;
};

void PrintTo(const PagingCase& c, std::ostream* os) { *os << c.name; }

class Paging : public ::testing::TestWithParam<PagingCase> {};

TEST_P(Paging, ArrowsPageWithinTheSetAndDimAtItsEnds) {
  const PagingCase& c = GetParam();
  auto driver = sceneDriver(selection(c.cars, c.start));
  driver->launch();
  LevelScreen* screen = selectionOf(*driver);
  for (char tap : c.taps) {
    tapOn(*driver, tap == 'n' ? screen->nextArrow : screen->prevArrow);
    driver->wait(0.7);
  }
  EXPECT_EQ(counter, c.page);
  EXPECT_EQ(shownVehicles(screen), std::vector<int>{c.page});
  EXPECT_EQ(screen->nextArrow->opacity(), c.nextOpacity);
  EXPECT_EQ(screen->prevArrow->opacity(), c.prevOpacity);
}

INSTANTIATE_TEST_SUITE_P(
    Arrows, Paging,
    ::testing::Values(PagingCase{"FirstCarDimsPrevious", true, 1, {}, 1, 255, 150},
                      PagingCase{"PreviousAtTheFirstDoesNothing", true, 1, {'p'}, 1, 255, 150},
                      PagingCase{"NineToTenDimsNext", true, 9, {'n'}, 10, 150, 255},
                      PagingCase{"NextAtTheLastCarDoesNothing", true, 9, {'n', 'n'}, 10, 150, 255},
                      PagingCase{
                          "BackFromTheLastCarBrightensNext", true, 9, {'n', 'n', 'p'}, 9, 255, 255},
                      PagingCase{"TwoToOneDimsPrevious", false, 2, {'p'}, 1, 255, 150},
                      PagingCase{"LastBikeIsEleven", false, 10, {'n'}, 11, 150, 255},
                      PagingCase{"BuiltOnTheLastBike", false, 11, {}, 11, 150, 255},
                      PagingCase{"PageOutsideTheSetShowsTheFirst", true, 11, {'n'}, 2, 255, 255}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(LevelScreen, TapsDuringAPageChangeAreRefused) {
  auto driver = sceneDriver(selection(true, 1));
  driver->launch();
  LevelScreen* screen = selectionOf(*driver);
  tapOn(*driver, screen->nextArrow);
  driver->wait(0.6);
  tapOn(*driver, screen->nextArrow);
  driver->wait(0.1);
  EXPECT_EQ(counter, 2);
  tapOn(*driver, screen->nextArrow);  // the 0.7 s are over
  EXPECT_EQ(counter, 3);
}

class Badges : public ::testing::TestWithParam<bool> {};

TEST_P(Badges, VehicleThreeOfEitherSetIsLockedByTheSharedFlag) {
  auto driver = sceneDriver(selection(GetParam(), 3));
  bw::SettingsStore::shared().setBool("WatchAdLevel3", false);
  driver->launch();
  LevelScreen* screen = selectionOf(*driver);
  for (int n = 1; n <= LevelScreen::lastVehicle(); ++n) {
    ASSERT_NE(screen->locks[size_t(n)], nullptr);
    EXPECT_EQ(screen->locks[size_t(n)]->isVisible(), n == 3) << "vehicle " << n;
    EXPECT_EQ(screen->locks[size_t(n)]->parent(), screen->vehicles[size_t(n)]);
  }
}

INSTANTIATE_TEST_SUITE_P(Sets, Badges, ::testing::Values(true, false),
                         [](const auto& testInfo) { return testInfo.param ? "Cars" : "Bikes"; });

// Car 3 locked and shown; the popup opened by a tap on it.
class LockedVehicle : public ::testing::Test {
 protected:
  void SetUp() override {
    driver = sceneDriver(selection(true, 3));
    bw::SettingsStore::shared().setBool("WatchAdLevel3", false);
    driver->launch();
    screen = selectionOf(*driver);
    tapOn(*driver, screen->vehicles[3]);
  }
  bw::Node* popup() const { return screen->childByTag(LevelScreen::kWatchAdPopupTag); }
  // The reward as the Java host reports it, from a thread of its own.
  static void hostReportsReward() { std::thread(bw::hostUserEarnedReward).join(); }

  std::unique_ptr<bw::TestDriver> driver;
  LevelScreen* screen = nullptr;
};

TEST_F(LockedVehicle, TapOpensTheGrowingPopupInsteadOfPicking) {
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(popup()->className(), "WatchAdPopup");
  EXPECT_EQ(popup()->localZOrder(), 1000);
  EXPECT_EQ(screen->pendingUnlock, 3);
  EXPECT_NEAR(popup()->scale(), 1.0f / 30, 1e-4f);  // one frame of the 0.5 s growth from 0
  driver->wait(0.5);
  EXPECT_FLOAT_EQ(popup()->scale(), 1);
  EXPECT_EQ(driver->sceneName(), "LevelScreen");
  EXPECT_EQ(countOf(driver->effectsStarted(), "popup in.mp3"), 1);
}

TEST_F(LockedVehicle, RewardUnlocksTheVehicleForGoodAndRemovesThePopup) {
  driver->wait(1);
  EXPECT_NE(popup(), nullptr);  // no reward yet: the poll waits
  hostReportsReward();
  driver->advanceFrames(1);

  EXPECT_EQ(popup(), nullptr);
  EXPECT_FALSE(screen->locks[3]->isVisible());
  bw::SettingsStore& store = bw::SettingsStore::shared();
  EXPECT_TRUE(store.getBool("WatchAdLevel3"));
  EXPECT_FALSE(store.getBool(kWatchAdShowSuccessFullyKey));
  EXPECT_FALSE(screen->isScheduled("WatchAdCallBack"));

  // Stored in the file too, for the next visit and the next run.
  bw::SettingsStore reread;
  reread.open(store.path());
  EXPECT_TRUE(reread.getBool("WatchAdLevel3"));

  tapOn(*driver, screen->vehicles[3]);  // now an unlocked pick
  EXPECT_EQ(WhichCar, 3);
}

TEST_F(LockedVehicle, ARewardAfterThePopupWasClosedStillUnlocks) {
  driver->wait(0.5);
  tapOn(*driver, static_cast<WatchAdPopup*>(popup())->closeButton);
  driver->wait(0.6);
  EXPECT_EQ(popup(), nullptr);
  hostReportsReward();
  driver->advanceFrames(1);
  EXPECT_FALSE(screen->locks[3]->isVisible());
  EXPECT_TRUE(bw::SettingsStore::shared().getBool("WatchAdLevel3"));
}

TEST_F(LockedVehicle, TouchesBelowThePopupDoNotReachTheSelection) {
  driver->wait(0.5);
  tapOn(*driver, screen->vehicles[3]);  // swallowed by the popup
  EXPECT_EQ(driver->findByClass("WatchAdPopup").size(), 1u);

  // While it closes, its lock lets touches through; they must not open a second one.
  tapOn(*driver, static_cast<WatchAdPopup*>(popup())->closeButton);
  driver->wait(0.2);
  tapOn(*driver, screen->vehicles[3]);
  driver->wait(0.5);
  EXPECT_TRUE(driver->findByClass("WatchAdPopup").empty());
  EXPECT_EQ(driver->sceneName(), "LevelScreen");
  EXPECT_EQ(WhichCar, 1);
}

// The popup is made at scale 0 on the touch's begin: a second finger in that same frame, where its
// buttons will be once grown, neither closes it nor asks for a video.
TEST(LevelScreen, APopupStillAtScaleZeroAnswersNoTapOnItsButtons) {
  auto driver = sceneDriver(selection(true, 3));
  bw::SettingsStore::shared().setBool("WatchAdLevel3", false);
  driver->launch();
  LevelScreen* screen = selectionOf(*driver);
  driver->touchDown(centreOf(screen->vehicles[3]));
  auto* popup = static_cast<WatchAdPopup*>(screen->childByTag(LevelScreen::kWatchAdPopupTag));
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->scale(), 0);
  driver->clearLog();
  for (const bw::Sprite* button : {popup->watchButton, popup->closeButton}) {
    driver->touchDown(screen->localToWorld(button->position()), 1);
    driver->touchUp(screen->localToWorld(button->position()), 1);
  }
  EXPECT_EQ(countOf(hostCalls(*driver), "RewardVideoAD []"), 0);
  EXPECT_EQ(countOf(driver->effectsStarted(), "popup out.mp3"), 0);
}

TEST(LevelScreen, PickingABikeStoresItRequestsTheAdsAndOpensTheJigsawAfterATenthOfASecond) {
  auto driver = sceneDriver([] {
    WhichLevel = 0;  // as the exit popup leaves it
    return selection(false, 7)();
  });
  driver->launch();
  LevelScreen* screen = selectionOf(*driver);
  driver->clearLog();
  tapOn(*driver, screen->vehicles[7]);
  EXPECT_EQ(WhichBike, 7);
  EXPECT_EQ(WhichCar, 1);
  EXPECT_EQ(countOf(driver->effectsStarted(), "PARTICLE.mp3"), 1);
  EXPECT_EQ(
      hostCalls(*driver),
      (std::vector<std::string>{"interstitialAd []", "rectangleBannerHide []", "bannerAdTop []"}));
  tapOn(*driver, screen->nextArrow);  // refused: the pick locks the screen
  EXPECT_EQ(counter, 7);

  driver->wait(0.05);
  EXPECT_EQ(driver->sceneName(), "LevelScreen");
  driver->wait(0.05);
  EXPECT_EQ(screenName(*driver), "JIgSaw");
  EXPECT_EQ(WhichLevel, 1);
  EXPECT_TRUE(driver->hasLogLine("WhichLevel==0"));  // the value before the pick
}

TEST(LevelScreen, BackFadesToTheCategoryScreen) {
  auto driver = sceneDriver(selection(true, 4));
  driver->launch();
  tapOn(*driver, selectionOf(*driver)->backButton);
  driver->wait(1);
  EXPECT_EQ(driver->sceneName(), "MainLevelScreen");
  EXPECT_EQ(counter, 4);
}

}  // namespace
}  // namespace brimwash::testing
