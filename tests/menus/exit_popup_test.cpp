// The exit popup over an activity: its ads, where its buttons sit, its three answers and their
// 0.4 s lock.
#include <gtest/gtest.h>

#include <utility>

#include "engine/core/sprite.h"
#include "app/exit_popup.h"
#include "menus/level_screen.h"
#include "tests/menus/stub_activity.h"

namespace brimwash::testing {
namespace {

// Drives a stub activity through a simulated stage and checks the exit popup that its setting
// panel opens, by tapping sprites, advancing time and reading the logged host calls. The fixture
// launches the activity, opens the panel's fan and taps the menu item, so each fixture test starts
// with the popup already listening. The wide-screen layout test instead attaches a popup to the
// panel directly. Timing matters throughout: an answer acts 0.4 s after its tap, so the waits fall
// deliberately before, on or after that moment.
class ExitPopupTest : public ::testing::Test {
 protected:
  // An activity at step 3 with its exit popup opened from the panel's menu button.
  void SetUp() override {
    // The globals are assigned inside the factory, ahead of building the activity, so the activity
    // is created with step 3 already in place.
    driver = sceneDriver([] {
      WhichLevel = 3;
      isCarLevelScreen = false;
      counter = 6;
      return activity("Cleaning")();
    });
    driver->launch();
    driver->advanceFrames(1);
    host = activityOf(*driver);
    openFan(*driver, host->settingPanel);
    // Drops the calls logged during launch and fan opening, because the opening test compares the
    // whole list and expects just the popup's own three.
    driver->clearLog();
    tapOn(*driver, host->settingPanel->items[1]);
    driver->wait(0.55);  // the panel's 0.5 s, then the popup's listeners a frame later
  }
  // Looked up by tag on every call, so it gives null once the popup has been removed, which the
  // tests use to tell whether it is still up.
  ExitPopup* popup() const {
    return static_cast<ExitPopup*>(host->settingPanel->childByTag(SettingPanel::kExitPopupTag));
  }
  // Any letter other than 'y' or 'n' gives the more button. The popup must be up, since its
  // pointer is dereferenced unchecked.
  bw::Sprite* button(char which) const {
    if (which == 'y') return popup()->yesButton;
    return which == 'n' ? popup()->noButton : popup()->moreButton;
  }

  std::unique_ptr<bw::TestDriver> driver;
  StubActivity* host = nullptr;
};

TEST_F(ExitPopupTest, OpeningShowsTheRectangleAdAndDarkensTheWholeScreen) {
  ASSERT_NE(popup(), nullptr);
  EXPECT_EQ(hostCalls(*driver),
            (std::vector<std::string>{"hideBanner []", "showRectangleBanner [4]",
                                      "showIconAd [0,768,0,0]"}));
  EXPECT_EQ(popup()->veil->opacity(), 150);
  // The box is in the popup's own coordinates, so both corners are converted to world space before
  // being compared with the screen's 1300 by 768.
  const bw::Rect veil = popup()->veil->boundingBox();
  const bw::Vec2 low = popup()->localToWorld(veil.origin());
  const bw::Vec2 high = popup()->localToWorld({veil.maxX(), veil.maxY()});
  EXPECT_LE(low.x, 0);
  EXPECT_LE(low.y, 0);
  EXPECT_GE(high.x, 1300);
  EXPECT_GE(high.y, 768);
}

// On a wide screen the buttons keep to the right screen edge and sit the panel's 80 points low.
TEST(ExitPopup, ButtonsKeepToTheRightScreenEdgeOnAWideScreen) {
  auto driver = sceneDriver(activity("Cleaning"), surface(1920, 1080));
  driver->launch();
  driver->advanceFrames(1);  // past the panel's re-centring
  SettingPanel* panel = activityOf(*driver)->settingPanel;
  panel->addChild(makeLayer<ExitPopup>(), SettingPanel::kExitPopupZOrder,
                  SettingPanel::kExitPopupTag);
  auto* popup = static_cast<ExitPopup*>(panel->childByTag(SettingPanel::kExitPopupTag));

  const float rightEdge = bw::Stage::instance().visibleSize().width;
  const std::pair<const bw::Sprite*, float> buttons[] = {
      {popup->yesButton, 500}, {popup->noButton, 350}, {popup->moreButton, 200}};
  // Each expected height is the popup's own minus 80: 500, 350 and 200 become 420, 270 and 120.
  for (const auto& [sprite, y] : buttons) {
    const bw::Vec2 at = worldPositionOf(sprite);
    EXPECT_NEAR(at.x, rightEdge - 185, 0.01f);
    EXPECT_NEAR(at.y, y - 80, 0.01f);
  }
}

struct AnswerCase {
  char button;
  std::vector<std::string> hostCalls;  // the first ones made, 0.4 s after the tap
  bool popupStays;
  const char* screen;
  int whichLevel;
};

void PrintTo(const AnswerCase& c, std::ostream* os) { *os << c.button; }

class Answer : public ExitPopupTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(Answer, ActsAfterTheLock) {
  const AnswerCase& c = GetParam();
  driver->clearLog();
  const int tapsBefore = countOf(driver->effectsStarted(), "TapSound.mp3");
  tapOn(*driver, button(c.button));
  // Still 0.05 s short of the lock's end, so nothing may have reached the host; the next wait
  // completes the 0.4 s.
  driver->wait(0.35);
  EXPECT_TRUE(hostCalls(*driver).empty());

  driver->wait(0.05);
  std::vector<std::string> calls = hostCalls(*driver);
  // Without this check, resize would pad a short list with empty strings; a longer list is cut to
  // the expected prefix.
  ASSERT_GE(calls.size(), c.hostCalls.size());
  calls.resize(c.hostCalls.size());
  EXPECT_EQ(calls, c.hostCalls);
  EXPECT_EQ(WhichLevel, c.whichLevel);
  EXPECT_EQ(driver->sceneName(), c.screen);
  // Yes leaves for another scene, and popup() reaches through the host of the old one, so it is
  // asked only while the activity is still showing.
  if (std::string(c.screen) == "Cleaning") {
    EXPECT_EQ(popup() != nullptr, c.popupStays);
  }
  // The answers make no tap sound.
  EXPECT_EQ(countOf(driver->effectsStarted(), "TapSound.mp3"), tapsBefore);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, Answer,
    ::testing::Values(
        AnswerCase{'n', {"bannerAdTop []", "rectangleBannerHide []"}, false, "Cleaning", 3},
        AnswerCase{'y',
                   {"hideBanner []", "interstitialAd []", "rectangleBannerHide []"},
                   false,
                   "LevelScreen",
                   0},
        AnswerCase{'m', {"moreApps []"}, true, "Cleaning", 3}),
    [](const auto& testInfo) {
      return testInfo.param.button == 'n' ? "No" : testInfo.param.button == 'y' ? "Yes" : "More";
    });

TEST_F(ExitPopupTest, YesShowsTheLastVehiclePage) {
  tapOn(*driver, popup()->yesButton);
  driver->wait(0.5);
  auto* selection = static_cast<LevelScreen*>(driver->mainLayer());
  ASSERT_EQ(driver->sceneName(), "LevelScreen");
  // Yes resets WhichLevel to 0 but leaves counter at the 6 set in SetUp, and vehicle 6 is the one
  // at full scale.
  EXPECT_EQ(counter, 6);
  EXPECT_FLOAT_EQ(selection->vehicles[6]->scale(), 1);
  EXPECT_NE(driver->firstByImage("LS_Bike6.png"), nullptr);
}

TEST_F(ExitPopupTest, OnlyTheFirstOfTwoQuickTapsActs) {
  tapOn(*driver, popup()->moreButton);
  // The second tap lands 0.2 s into the lock. Had it counted, Yes would have acted at 0.6 s and
  // changed the scene before the check at 0.8 s.
  driver->wait(0.2);
  tapOn(*driver, popup()->yesButton);
  driver->wait(0.6);
  ASSERT_EQ(driver->sceneName(), "Cleaning");
  EXPECT_EQ(countOf(hostCalls(*driver), "moreApps []"), 1);

  tapOn(*driver, popup()->moreButton);  // 0.4 s later, more works again
  driver->wait(0.45);
  EXPECT_EQ(countOf(hostCalls(*driver), "moreApps []"), 2);
}

TEST_F(ExitPopupTest, TheActivityBelowHearsNothingWhileThePopupIsUp) {
  const int before = host->touches;
  driver->tap({650, 384});
  driver->tap({60, 60});
  EXPECT_EQ(host->touches, before);
}

TEST_F(ExitPopupTest, AMenuTapLetThroughDuringTheLockOpensNoSecondPopup) {
  tapOn(*driver, popup()->moreButton);
  tapOn(*driver, host->settingPanel->items[1]);  // the popup's lock passes it to the panel
  driver->wait(1.5);
  // Counts across the whole scene, because a lookup by tag returns a single child and could not
  // reveal a duplicate.
  EXPECT_EQ(driver->findByClass("ExitPopup").size(), 1u);
}

TEST_F(ExitPopupTest, NoLeavesTheActivityAsItWas) {
  tapOn(*driver, popup()->noButton);
  driver->wait(0.5);
  EXPECT_EQ(popup(), nullptr);
  const int before = host->touches;
  driver->tap({650, 384});
  EXPECT_EQ(host->touches, before + 1);
  tapOn(*driver, host->settingPanel->items[1]);  // the menu button opens it again
  driver->wait(0.55);
  EXPECT_NE(popup(), nullptr);
}

}  // namespace
}  // namespace brimwash::testing
