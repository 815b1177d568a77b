// One journey through the real scenes: a locked motorbike unlocked by a rewarded video, picked,
// and left again from the jigsaw's exit popup.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/sprite.h"
#include "engine/widgets/menu_item.h"
#include "app/exit_popup.h"
#include "menus/level_screen.h"
#include "menus/main_level_screen.h"
#include "menus/main_screen.h"
#include "app/setting_panel.h"
#include "menus/watch_ad_popup.h"
#include "engine/script/script_runner.h"
#include "tests/menus/menus_fixture.h"

namespace brimwash::testing {
namespace {

template <typename T>
T* screenAs(bw::TestDriver& driver, const char* name) {
  EXPECT_EQ(driver.sceneName(), name);
  return static_cast<T*>(driver.mainLayer());
}

TEST(Journey, UnlockBikeThreeWithAVideoPlayItAndLeaveFromTheJigsaw) {
  auto driver = gameDriver(surface(1920, 1080));
  bw::SettingsStore& store = bw::SettingsStore::shared();
  store.setBool(kIsFirstTimeKey, true);  // a later start: the flags stay as they are
  for (int n = 1; n <= kUnlockFlagCount; ++n) store.setBool(watchAdLevelKey(n), n != 3);
  store.flush();
  driver->launch();

  // Title, then the motorbikes.
  driver->wait(1);
  tapOn(*driver, screenAs<MainScreen>(*driver, "MainScreen")->playButton);
  driver->wait(0.5);
  tapOn(*driver, screenAs<MainLevelScreen>(*driver, "MainLevelScreen")->categoryButtons[1]);
  driver->wait(1);
  auto* selection = screenAs<LevelScreen>(*driver, "LevelScreen");
  EXPECT_FALSE(isCarLevelScreen);

  // Page to bike 3: it carries the badge.
  for (int i = 0; i < 2; ++i) {
    tapOn(*driver, selection->nextArrow);
    driver->wait(0.7);
  }
  ASSERT_EQ(counter, 3);
  EXPECT_TRUE(selection->locks[3]->isVisible());

  // The badge's bike opens the popup; its watch button asks the host for a video, which the
  // host reports as watched from a thread of its own two seconds later.
  tapOn(*driver, selection->vehicles[3]);
  driver->wait(0.5);
  auto* popup = static_cast<WatchAdPopup*>(selection->childByTag(LevelScreen::kWatchAdPopupTag));
  ASSERT_NE(popup, nullptr);
  tapOn(*driver, popup->watchButton);
  driver->wait(2.1);
  EXPECT_TRUE(driver->hasLogLine("host callback: AdBloomOnUserEarnedReward"));
  EXPECT_FALSE(selection->locks[3]->isVisible());
  EXPECT_TRUE(store.getBool("WatchAdLevel3"));
  EXPECT_EQ(selection->childByTag(LevelScreen::kWatchAdPopupTag), nullptr);

  // Now bike 3 is picked and the jigsaw (or what stands in for it) opens.
  tapOn(*driver, selection->vehicles[3]);
  driver->wait(0.2);
  EXPECT_EQ(WhichBike, 3);
  EXPECT_EQ(WhichLevel, 1);
  ASSERT_EQ(screenName(*driver), "JIgSaw");
  auto* panel = static_cast<SettingPanel*>(driver->firstByClass("SettingPanel"));
  ASSERT_NE(panel, nullptr);

  // Settings, menu, and yes on the exit popup.
  tapOn(*driver, panel->items[0]);
  driver->wait(1);
  tapOn(*driver, panel->items[1]);
  driver->wait(0.6);
  auto* exit = static_cast<ExitPopup*>(panel->childByTag(SettingPanel::kExitPopupTag));
  ASSERT_NE(exit, nullptr);
  tapOn(*driver, exit->yesButton);
  driver->wait(0.5);

  // Back on the selection, on bike 3's page, outside the chain.
  selection = screenAs<LevelScreen>(*driver, "LevelScreen");
  EXPECT_EQ(WhichLevel, 0);
  EXPECT_EQ(counter, 3);
  EXPECT_FLOAT_EQ(selection->vehicles[3]->scale(), 1);
  EXPECT_FALSE(selection->locks[3]->isVisible());
}

// The same journey as the script in docs/journeys, played by the script runner with the game.
TEST(Journey, TheUnlockScriptPlaysToItsEnd) {
  bw::CommandTable table = bw::builtinCommands();
  addAppScriptCommands(table);
  bw::ScriptRunOptions options;
  options.assetsDir = BW_TEST_ASSETS;
  std::ostringstream trace;
  const bw::ScriptOutcome outcome = bw::runScriptFile(
      std::string(BW_SOURCE_DIR) + "/docs/journeys/unlock_bike_with_video.script", table,
      [] { return createApplication(); }, options, trace);
  ASSERT_EQ(outcome.exitCode, bw::kScriptOk) << outcome.error;

  // The scenes in order, and the unlock stored on the way.
  std::vector<std::string> scenes;
  std::istringstream lines(trace.str());
  for (std::string line; std::getline(lines, line);) {
    const std::string marker = R"("ev":"scene","name":")";
    if (const size_t at = line.find(marker); at != std::string::npos) {
      const size_t from = at + marker.size();
      scenes.push_back(line.substr(from, line.find('"', from) - from));
    }
  }
  EXPECT_EQ(scenes, (std::vector<std::string>{"MainScreen", "MainLevelScreen", "LevelScreen",
                                              "JIgSaw", "LevelScreen"}));
  EXPECT_NE(trace.str().find(R"("ev":"store","op":"set","key":"WatchAdLevel3","value":true)"),
            std::string::npos);
  EXPECT_NE(trace.str().find(R"("text":"WhichLevel==1")"), std::string::npos);
}

}  // namespace
}  // namespace brimwash::testing
