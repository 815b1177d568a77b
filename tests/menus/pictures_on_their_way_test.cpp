// Pictures that come in packs while the game runs, as in the browser: the selection asks for the
// shown vehicle's jigsaw and, once one is picked, for all its activities; the loading screen
// waits with a full bar until the next activity's pictures are here, and the jigsaw, picked
// before its pictures came, opens through the loading screen. Nothing starts without its pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "app/router.h"
#include "engine/core/asset_packs.h"
#include "engine/widgets/progress_bar.h"
#include "menus/level_screen.h"
#include "menus/loading_screen.h"
#include "menus/main_level_screen.h"
#include "menus/main_screen.h"
#include "tests/menus/menus_fixture.h"

namespace brimwash::testing {
namespace {

// Packs that come when the test says: every file asked for is on its way until arrive().
class PacksOnTheirWay : public bw::AssetPacks {
 public:
  void fetch(const std::vector<std::string>& files) override {
    asked.insert(files.begin(), files.end());
  }
  bool here(const std::vector<std::string>& files) override {
    for (const std::string& file : files)
      if (!arrived.count(file)) return false;
    return true;
  }
  void arrive() { arrived.insert(asked.begin(), asked.end()); }
  void keepEveryPack() override { ++keepCalls; }

  std::set<std::string> asked;
  std::set<std::string> arrived;
  int keepCalls = 0;
};

class PicturesOnTheirWay : public ::testing::Test {
 protected:
  void SetUp() override {
    auto owned = std::make_unique<PacksOnTheirWay>();
    packs = owned.get();
    bw::AssetPacks::install(std::move(owned));
  }
  void TearDown() override { bw::AssetPacks::install(nullptr); }

  bool asked(const std::string& screen, VehicleKey vehicle) const {
    for (const std::string& file : screenPicturesFromTables(screen, vehicle))
      if (!packs->asked.count(file)) return false;
    return true;
  }

  PacksOnTheirWay* packs = nullptr;
};

struct PickCase {
  const char* name;
  bool jigsawHereAtThePick;
  std::vector<std::string> scenes;  // from the selection on
};

TEST_F(PicturesOnTheirWay, APickedVehicleOpensItsJigsawOnlyWithItsPictures) {
  const PickCase cases[] = {
      {"here", true, {"LevelScreen", "JIgSaw"}},
      {"on its way", false, {"LevelScreen", "Loading_Screen", "JIgSaw"}},
  };
  for (const PickCase& c : cases) {
    SCOPED_TRACE(c.name);
    packs->asked.clear();
    packs->arrived.clear();
    auto driver = sceneDriver([] {
      WhichLevel = 1;  // as a launch leaves it
      isCarLevelScreen = true;
      counter = 3;
      return LevelScreen::createScene();
    });
    std::vector<std::string> scenes;
    driver->onSceneChange([&](const std::string& name) { scenes.push_back(name); });
    driver->launch();
    driver->wait(0.2);
    // The shown vehicle's jigsaw is asked for, and only that, before any pick.
    EXPECT_TRUE(asked("JIgSaw", {true, 3}));
    EXPECT_FALSE(asked("Repairing", {true, 3}));
    if (c.jigsawHereAtThePick) packs->arrive();

    tapOn(*driver, static_cast<LevelScreen*>(driver->mainLayer())->vehicles[3]);
    for (const ChainStep& step : kChain) EXPECT_TRUE(asked(step.screen, {true, 3})) << step.screen;
    driver->wait(6.5);  // past the loading screen's fill
    if (!c.jigsawHereAtThePick) {
      EXPECT_EQ(driver->sceneName(), "Loading_Screen");
      EXPECT_EQ(WhichLevel, 0);  // the step before the jigsaw, which the fill moves on from
      EXPECT_TRUE(driver->hasLogLine("loading: waiting for the pictures of JIgSaw"));
      packs->arrive();
      driver->wait(0.1);
    }
    EXPECT_EQ(screenName(*driver), "JIgSaw");
    EXPECT_EQ(WhichLevel, 1);
    EXPECT_EQ(scenes, c.scenes);
  }
}

TEST_F(PicturesOnTheirWay, TheLoadingScreenWaitsFullUntilTheNextActivitysPicturesAreHere) {
  auto driver = sceneDriver([] {
    WhichLevel = 1;
    isCarLevelScreen = false;
    WhichBike = 5;
    return Loading_Screen::createScene();
  });
  driver->launch();
  driver->wait(0.1);
  EXPECT_TRUE(asked("Repairing", {false, 5}));
  driver->wait(20);
  auto* screen = static_cast<Loading_Screen*>(driver->mainLayer());
  EXPECT_EQ(driver->sceneName(), "Loading_Screen");
  EXPECT_EQ(screen->progressBar->percentage(), 100);
  EXPECT_EQ(WhichLevel, 1);

  packs->arrive();
  driver->advanceFrames(1);
  EXPECT_EQ(screenName(*driver), "Repairing");
  EXPECT_EQ(WhichLevel, 2);
  int waitLines = 0;
  for (const std::string& line : driver->logLines())
    waitLines += line == "loading: waiting for the pictures of Repairing";
  EXPECT_EQ(waitLines, 1);
}

// The title asks for the category's pictures once it shows; a tap on play before they are here
// waits on the title (a second tap is not taken) and the category opens as they come.
TEST_F(PicturesOnTheirWay, TheTitlesPlayWaitsForTheCategorysPictures) {
  auto driver = sceneDriver([] { return MainScreen::createScene(); });
  std::vector<std::string> scenes;
  driver->onSceneChange([&](const std::string& name) { scenes.push_back(name); });
  driver->launch();
  driver->wait(0.2);
  EXPECT_TRUE(std::all_of(MainLevelScreen::pictureNames().begin(),
                          MainLevelScreen::pictureNames().end(),
                          [&](const std::string& f) { return packs->asked.count(f) > 0; }));
  auto* title = static_cast<MainScreen*>(driver->mainLayer());
  tapOn(*driver, title->playButton);
  driver->wait(12);  // past the play button's touch lock
  tapOn(*driver, title->playButton);
  driver->wait(1);
  EXPECT_EQ(driver->sceneName(), "MainScreen");
  EXPECT_TRUE(driver->hasLogLine("title: waiting for the pictures of MainLevelScreen"));

  packs->arrive();
  driver->advanceFrames(1);
  EXPECT_EQ(driver->sceneName(), "MainLevelScreen");
  driver->wait(1);
  EXPECT_EQ(scenes, (std::vector<std::string>{"MainScreen", "MainLevelScreen"}));
}

// Only the loading screen after the first activity asks for every pack to be kept for later.
TEST_F(PicturesOnTheirWay, AfterTheFirstActivityEveryPackIsKeptForLater) {
  for (int level = 0; level < kChainLength; ++level) {
    SCOPED_TRACE(level);
    packs->keepCalls = 0;
    auto driver = sceneDriver([level] {
      WhichLevel = level;
      return Loading_Screen::createScene();
    });
    driver->launch();
    driver->wait(0.1);
    EXPECT_EQ(packs->keepCalls, level == 1 ? 1 : 0);
  }
}

}  // namespace
}  // namespace brimwash::testing
