// The activities' settings panel: where its buttons sit, the fan and its 1 s lock, the sound
// switch, the finished state and the next button.
#include <gtest/gtest.h>

#include "engine/core/sprite.h"
#include "engine/widgets/menu_item.h"
#include "menus/main_screen.h"
#include "tests/menus/stub_activity.h"

namespace brimwash::testing {
namespace {

// The design is 1300 by 768 and the height fills the screen, so 1080 pixels show 768 units and
// 1920 show 1920 * 768 / 1080 = 1365.333.
constexpr float kWideWidth = 1365.333f;  // the visible width on 1920 by 1080
// Half of what the wide screen shows beyond the design width: (1365.333 - 1300) / 2.
constexpr float kWideAdjust = 32.667f;

struct PlacementCase {
  // Given to the stub as its class name and used as the test's suffix, so it must be unique and
  // made of letters, digits or underscores.
  const char* host;
  PanelSide side;
  float settingsX;  // world, from the left screen edge
  float nextX;
};

void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.host; }

class Placement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(Placement, ButtonsKeepToTheScreenEdgesAndTheHostIsCentred) {
  const PlacementCase& c = GetParam();
  auto driver = sceneDriver(activity(c.host, c.side), surface(1920, 1080));
  driver->launch();
  driver->advanceFrames(1);  // past the panel's 0.005 s wait for its host
  StubActivity* host = activityOf(*driver);
  SettingPanel* panel = host->settingPanel;

  EXPECT_NEAR(host->positionX(), kWideAdjust, 0.01f);
  // The panel is a child of the host, so its negative shift cancels the host's and puts its origin
  // back on the left screen edge. Without it every button would sit 32.667 too far right.
  EXPECT_NEAR(panel->positionX(), -kWideAdjust, 0.01f);
  EXPECT_NEAR(worldPositionOf(panel->items[0]).x, c.settingsX, 0.01f);
  EXPECT_NEAR(worldPositionOf(panel->items[4]).x, c.nextX, 0.01f);
  for (bw::MenuItem* item : panel->items) EXPECT_NEAR(worldPositionOf(item).y, 768 - 200, 0.01f);
  EXPECT_TRUE(panel->items[0]->isVisible());
  for (int i = 1; i <= 4; ++i) EXPECT_FALSE(panel->items[size_t(i)]->isVisible()) << "item " << i;
}

// With the panel on the left, settings and next stand 70 from opposite edges. On the right,
// settings takes the right edge and next stands 135 to its left, 1160.333 against 1295.333.
INSTANTIATE_TEST_SUITE_P(
    Hosts, Placement,
    ::testing::Values(PlacementCase{"Cleaning", PanelSide::Left, 70, kWideWidth - 70},
                      PlacementCase{"JIgSaw", PanelSide::Right, kWideWidth - 70, kWideWidth - 205}),
    [](const auto& testInfo) { return std::string(testInfo.param.host); });

class Panel : public ::testing::Test {
 protected:
  // Call this before anything else in a test: the helpers below read panel and driver. A maker may
  // set globals before it builds the scene, so the panel is built with them.
  void launch(SceneMaker make = activity("Cleaning")) {
    driver = sceneDriver(std::move(make));
    driver->launch();
    driver->advanceFrames(1);
    panel = activityOf(*driver)->settingPanel;
  }
  bw::Vec2 itemPosition(int i) const { return panel->items[size_t(i)]->position(); }
  // A tap the settings or next button takes plays this sound once, so the count tells taken taps
  // from ignored ones.
  int taps() const { return countOf(driver->effectsStarted(), "TapSound.mp3"); }

  std::unique_ptr<bw::TestDriver> driver;
  // Points into the running scene and holds no reference, so don't use it once the scene is
  // replaced.
  SettingPanel* panel = nullptr;
};

TEST_F(Panel, SettingsButtonFansTheItemsOutOnceASecondAndFoldsThemBack) {
  launch();
  const bw::Vec2 button = itemPosition(0);
  tapOn(*driver, panel->items[0]);
  driver->wait(0.5);
  tapOn(*driver, panel->items[0]);  // the buttons are off for 1 s
  // Had the second tap been taken, the fan would be folding again, with isOpen 0 and two sounds.
  EXPECT_EQ(panel->isOpen, 1);
  EXPECT_EQ(taps(), 1);

  driver->wait(0.5);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_TRUE(panel->items[size_t(k)]->isVisible());
    EXPECT_FLOAT_EQ(itemPosition(k).x, button.x);
    // Spread by their own height, whatever size the pictures are drawn.
    const float h = panel->items[size_t(k)]->contentSize().height;
    // The fan opens downwards: with a height of 100, item 2 ends 200 below the button.
    EXPECT_FLOAT_EQ(itemPosition(k).y, button.y - h * float(k)) << "item " << k;
  }

  tapOn(*driver, panel->items[0]);
  // The flag changes with the tap itself, while the items need the following second to return and
  // hide.
  EXPECT_EQ(panel->isOpen, 0);
  driver->wait(1.0);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_FALSE(panel->items[size_t(k)]->isVisible());
    EXPECT_EQ(itemPosition(k), button);
  }
}

TEST_F(Panel, FinishingWithTheFanNeverOpenedShowsOnlyThePulsingNextButton) {
  launch();
  const bw::Vec2 button = itemPosition(0);
  panel->OpenSettingPanel();
  tapOn(*driver, panel->items[0]);  // refused: every button is off for 1 s
  driver->wait(1.0);

  EXPECT_EQ(panel->isOpen, 0);
  EXPECT_TRUE(panel->items[4]->isVisible());
  EXPECT_GT(panel->items[4]->runningActionCount(), 0u);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_FALSE(panel->items[size_t(k)]->isVisible());
    const float h = panel->items[size_t(k)]->contentSize().height;
    // Finishing moves the hidden items too, with 10 more between them than the fan uses: at a
    // height of 100, item 2 lies 220 below the button, not 200.
    EXPECT_FLOAT_EQ(itemPosition(k).y, button.y - (h + 10) * float(k)) << "item " << k;
  }
  tapOn(*driver, panel->items[0]);
  EXPECT_EQ(panel->isOpen, 1);
}

TEST_F(Panel, NextIgnoresEveryOtherTapAndOpensTheLoadingScreenAfterASecond) {
  launch([] {
    WhichLevel = 3;
    return activity("Cleaning")();
  });
  panel->OpenSettingPanel();
  driver->wait(1.0);
  tapOn(*driver, panel->items[4]);
  tapOn(*driver, panel->items[0]);
  tapOn(*driver, panel->items[4]);
  // A closed fan shows the settings tap was ignored, and the single sound shows the second next
  // tap was too.
  EXPECT_EQ(panel->isOpen, 0);
  EXPECT_EQ(taps(), 1);

  // The two waits close in on the delay: still the activity at 0.95 s, the loading screen at 1 s.
  driver->wait(0.95);
  EXPECT_EQ(driver->sceneName(), "Cleaning");
  driver->wait(0.05);
  EXPECT_EQ(driver->sceneName(), "Loading_Screen");
  EXPECT_EQ(WhichLevel, 3);  // the loading screen moves it on
}

TEST_F(Panel, SoundSwitchMutesTheMusicAndTheTitleScreenFollows) {
  launch();
  openFan(*driver, panel);
  tapOn(*driver, panel->items[2]);
  EXPECT_FALSE(music);
  EXPECT_EQ(panel->items[2]->normalImage(), "Setting_SoundOff.png");
  EXPECT_EQ(panel->items[2]->pressedImage(), "Setting_SoundOn.png");
  // Switching off leaves a tiny volume, not zero, unlike a panel built with the music off.
  EXPECT_FLOAT_EQ(driver->recording().musicVolume(), 1e-7f);

  bw::Stage::instance().replaceScene(MainScreen::createScene());
  driver->advanceFrames(1);
  ASSERT_EQ(driver->sceneName(), "MainScreen");
  EXPECT_NE(driver->firstByImage("MS_SoundOff.png"), nullptr);
}

TEST_F(Panel, BuiltWithTheMusicOffShowsTheSwitchOff) {
  launch([] {
    music = false;
    return activity("Cleaning")();
  });
  EXPECT_EQ(panel->items[2]->normalImage(), "Setting_SoundOff.png");
  EXPECT_FLOAT_EQ(driver->recording().musicVolume(), 0);
  openFan(*driver, panel);
  tapOn(*driver, panel->items[2]);
  EXPECT_TRUE(music);
  EXPECT_FLOAT_EQ(driver->recording().musicVolume(), BgVolume);
}

TEST_F(Panel, MenuSilencesTheEffectsAndOpensTheExitPopupHalfASecondLater) {
  launch();
  openFan(*driver, panel);
  tapOn(*driver, panel->items[1]);
  // A taken tap here would turn the music off, which the next check would catch.
  tapOn(*driver, panel->items[2]);  // the panel is busy for the half second: ignored
  EXPECT_TRUE(music);
  int stops = 0;
  for (const bw::AudioCall& call : driver->recording().calls())
    stops += call.op == bw::AudioOp::StopAllEffects;
  EXPECT_EQ(stops, 1);
  driver->wait(0.45);
  EXPECT_EQ(panel->childByTag(SettingPanel::kExitPopupTag), nullptr);
  driver->wait(0.05);
  bw::Node* popup = panel->childByTag(SettingPanel::kExitPopupTag);
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->className(), "ExitPopup");
  EXPECT_EQ(popup->localZOrder(), 100);
}

TEST_F(Panel, MoreAppsAsksTheHostSilently) {
  launch();
  openFan(*driver, panel);
  // hostCalls reads the log since it was last cleared, so the exact list below holds this tap's
  // calls alone.
  driver->clearLog();
  // Opening the fan has already played the tap sound, so the count is compared with this and not
  // with zero.
  const int before = taps();
  tapOn(*driver, panel->items[3]);
  EXPECT_EQ(hostCalls(*driver), std::vector<std::string>{"moreApps []"});
  EXPECT_EQ(taps(), before);
}

}  // namespace
}  // namespace brimwash::testing
