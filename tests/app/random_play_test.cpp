// A child does not play by the rules: random taps, drags, two fingers, the back key, trips to the
// background and the host's callbacks from its own thread, through every screen of the game.
// Nothing may crash (the sanitizer build checks memory and undefined behaviour too), and the
// game must stay on one of its own screens.
#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <thread>

#include "activities/players.h"
#include "app/chain_table.h"
#include "bridge/host_callbacks.h"
#include "tests/app/game_fixture.h"

namespace brimwash {
namespace {

struct RandomPlay {
  uint32_t seed;
  int width, height;
};

class RandomPlayTest : public ::testing::TestWithParam<RandomPlay> {};

TEST_P(RandomPlayTest, NeverCrashesAndStaysOnAScreenOfTheGame) {
  const RandomPlay play = GetParam();
  bw::DriverOptions options;
  options.surfaceWidth = play.width;
  options.surfaceHeight = play.height;
  options.seed = play.seed;
  options.assetsDir = BW_TEST_ASSETS;  // real picture sizes, so taps land on real buttons
  bw::TestDriver driver(createApplication, options);
  driver.launch();

  std::mt19937 random(play.seed);
  auto anywhere = [&] {
    return bw::Vec2{std::uniform_real_distribution<float>(0, 1300)(random),
                    std::uniform_real_distribution<float>(0, 768)(random)};
  };
  auto chance = [&](int inHundred) { return int(random() % 100) < inHundred; };
  std::set<std::string> screensSeen;
  for (int event = 0; event < 1500; ++event) {
    const int kind = int(random() % 100);
    if (kind < 55) {
      driver.tap(anywhere());
    } else if (kind < 75) {
      driver.drag(anywhere(), anywhere(), 0.05f + float(random() % 30) / 60);
    } else if (kind < 82) {  // a second finger joins a drag
      const bw::Vec2 from = anywhere();
      driver.touchDown(from, 0);
      driver.advanceFrames(2);
      driver.touchDown(anywhere(), 1);
      driver.touchMove(anywhere(), 0);
      driver.advanceFrames(2);
      driver.touchUp(anywhere(), 1);
      driver.touchUp(from, 0);
    } else if (kind < 86) {
      driver.pressBack();
    } else if (kind < 88) {
      driver.enterBackground();
      driver.wait(0.5);
      driver.enterForeground();
    } else if (kind < 91) {  // the host rewards a video, from its own thread
      std::thread(chance(50) ? bw::hostUserEarnedReward : bw::hostRewardAdLoaded).join();
    } else if (playerFor(driver.sceneName()) && chance(30)) {
      // Random fingers rarely finish an activity; finishing it lets the play reach the rest.
      playRunningScreen(driver);
    } else {
      driver.wait(float(random() % 120) / 60);
    }
    driver.advanceFrames(1 + int(random() % 20));
    screensSeen.insert(driver.sceneName());
  }
  driver.wait(8);  // let whatever was started finish

  // The menus around the chain, and the chain's screens (app/chain_table.h), built or not.
  static const std::set<std::string> kScreens = [] {
    std::set<std::string> screens = {"MainScreen", "MainLevelScreen", "Loading_Screen",
                                     "PlaceholderScreen"};
    for (const ChainStep& step : kChain) screens.insert(step.screen);
    return screens;
  }();
  for (const std::string& screen : screensSeen) EXPECT_TRUE(kScreens.count(screen)) << screen;
  EXPECT_TRUE(kScreens.count(driver.sceneName())) << driver.sceneName();
  // The play gets past the menus and the jigsaw, into the rest of the chain (a placeholder, or
  // a built screen from the repair on).
  EXPECT_TRUE(screensSeen.count("Loading_Screen"));
  const bool pastTheJigsaw = screensSeen.count("PlaceholderScreen") > 0 ||
                             std::any_of(kChain + 2, std::end(kChain), [&](const ChainStep& step) {
                               return screensSeen.count(step.screen) > 0;
                             });
  EXPECT_TRUE(pastTheJigsaw);
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomPlayTest,
                         ::testing::Values(RandomPlay{1, 1300, 768}, RandomPlay{2, 1920, 1080},
                                           RandomPlay{3, 2048, 1536}, RandomPlay{4, 1365, 768}),
                         [](const ::testing::TestParamInfo<RandomPlay>& p) {
                           return "seed" + std::to_string(p.param.seed);
                         });

}  // namespace
}  // namespace brimwash
