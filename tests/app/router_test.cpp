// The activity router: which scene each index opens, the wrap past racing, the unlock flag it
// reads, and the banner calls it makes.
#include "activities/players.h"
#include "app/placeholder_screen.h"
#include "app/router.h"
#include "engine/storage/settings_store.h"
#include "app/setting_panel.h"
#include "tests/app/game_fixture.h"

namespace brimwash {
namespace {

using testing::hostCallLines;
using testing::kBannerTop;
using testing::kRectangleHide;
using Calls = std::vector<std::string>;

// The screen a chain index shows: the real screen's class, or the one a placeholder stands in for.
std::string screenOf(bw::TestDriver& driver) {
  bw::Node* layer = driver.mainLayer();
  if (!layer) return driver.sceneName();
  return layer->className() == "PlaceholderScreen" ? layer->name() : layer->className();
}

// The host calls `call` makes, with the log cleared before.
template <typename Fn>
Calls hostCallsOf(bw::TestDriver& driver, Fn call) {
  driver.clearLog();
  call();
  return hostCallLines(driver);
}

class RouterTest : public ::testing::Test {
 protected:
  void SetUp() override { driver.launch(); }  // the first start sets every unlock flag
  bw::TestDriver driver{createApplication};
};

TEST_F(RouterTest, OpensTheSceneOfEachIndexAndSwitchesTheBanners) {
  struct Case {
    int whichLevel;
    int index;
    bool flag;
    int opens;  // chain index of the scene shown; -1: the scene stays
    bool switchesAds;
    int whichLevelAfter;
  } cases[] = {
      {1, 1, true, 1, true, 1},
      {2, 2, true, 2, true, 2},
      {3, 3, true, 3, true, 3},
      {4, 4, true, 4, true, 4},
      {5, 5, true, 5, true, 5},
      {6, 6, true, 6, true, 6},
      {3, 3, false, 0, false, 3},  // a locked step leads back to the vehicle selection
      // past the last step: wraps, and the never-written key 0 is false
      {kChainLength, kChainLength, true, 0, false, 0},
      {kChainLength + 2, 4, true, 0, false, 0},  // the wrap looks at WhichLevel, not at the index
      {0, 0, true, 0, false, 0},
      // a true flag outside the chain only switches the ads
      {2, kChainLength + 1, true, -1, true, 2},
      {2, -1, true, 0, false, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "WhichLevel " << c.whichLevel << ", index " << c.index << ", flag " << c.flag);
    if (c.index >= 1) bw::SettingsStore::shared().setBool(watchAdLevelKey(c.index), c.flag);
    const std::string before = screenOf(driver);
    // What the opened screen's own creation asks of the host, made on its own.
    const Calls screenCalls = c.opens < 0
                                  ? Calls{}
                                  : hostCallsOf(driver, [&] { sceneForChainIndex(c.opens); });

    WhichLevel = c.whichLevel;
    const Calls calls = hostCallsOf(driver, [&] { RedirectView(c.index); });
    driver.advanceFrames(1);

    Calls expected = c.switchesAds ? Calls{kRectangleHide, kBannerTop} : Calls{};
    expected.insert(expected.end(), screenCalls.begin(), screenCalls.end());
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(screenOf(driver), c.opens < 0 ? before : chainSceneName(c.opens));
    EXPECT_EQ(WhichLevel, c.whichLevelAfter);
    if (c.index >= 1) bw::SettingsStore::shared().setBool(watchAdLevelKey(c.index), true);
  }
}

TEST_F(RouterTest, ChangesTheSceneWithoutAFade) {
  RedirectView(2);
  driver.advanceFrames(1);
  EXPECT_FALSE(bw::Stage::instance().isInTransition());
  EXPECT_EQ(screenOf(driver), "Repairing");
}

TEST_F(RouterTest, OpensEveryStepOfTheChainAndNothingOutsideIt) {
  for (const ChainStep& step : kChain) {
    SCOPED_TRACE(step.screen);
    WhichLevel = step.index;
    RedirectView(step.index);
    driver.advanceFrames(1);
    EXPECT_EQ(screenOf(driver), step.screen);
  }
  EXPECT_EQ(sceneForChainIndex(kChainLength), nullptr);
  EXPECT_EQ(sceneForChainIndex(-1), nullptr);
}

// The rest of the chain from the wash on, each activity played by its player: its settings
// panel's next button leads through the loading screen to the next, and after the last the
// chain is back at the vehicle selection.
TEST(Placeholders, WalkTheRestOfTheChainBackToTheVehicleSelection) {
  bw::DriverOptions options;
  options.assetsDir = BW_TEST_ASSETS;  // the panel's buttons take their size from their pictures
  bw::TestDriver driver(createApplication, options);
  driver.launch();
  WhichLevel = 3;
  RedirectView(3);
  driver.advanceFrames(1);
  for (int step = 3; step < kChainLength; ++step) {
    ASSERT_EQ(screenOf(driver), chainSceneName(step));
    ASSERT_EQ(WhichLevel, step);
    const PlayResult played = playRunningScreen(driver);
    ASSERT_TRUE(played.finished) << played.failure;
    driver.wait(1.5);  // the panel takes touches again
    bw::Node* next = driver.firstByTag(SettingPanel::kNextTag);
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->isVisible());
    driver.tap(next->anchorWorldPosition());
    driver.wait(1);
    ASSERT_EQ(screenOf(driver), "Loading_Screen");
    driver.wait(6.5);
  }
  EXPECT_EQ(screenOf(driver), "LevelScreen");
  EXPECT_EQ(WhichLevel, 0);
}

}  // namespace
}  // namespace brimwash
