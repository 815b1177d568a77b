// The monkey's run is its own reproducer: the replay it writes plays the same run to the same
// screen at the same time. And the faults it found, each kept as the state that showed it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "activities/racing/racing_player.h"
#include "activities/racing/racing_view.h"
#include "app/globals.h"
#include "desktop/app_entry.h"
#include "desktop/monkey.h"
#include "engine/script/script_runner.h"
#include "tests/app/game_fixture.h"

namespace brimwash {
namespace {

namespace fs = std::filesystem;

struct MonkeyRun {
  uint64_t seed;
  int width, height;
};

class MonkeyReplay : public ::testing::TestWithParam<MonkeyRun> {};

TEST_P(MonkeyReplay, ThePlayedScriptEndsWhereTheMonkeyEnded) {
  const MonkeyRun run = GetParam();
  const fs::path replay = fs::temp_directory_path() / ("monkey_test_" + std::to_string(getpid()) +
                                                       "_" + std::to_string(run.seed) + ".script");
  MonkeyOptions options;
  options.events = 600;
  options.seed = run.seed;
  options.screenWidth = run.width;
  options.screenHeight = run.height;
  options.assetsDir = BW_TEST_ASSETS;
  options.replayPath = replay.string();
  std::ostringstream summary;
  ASSERT_EQ(runMonkey(options, createApplication, summary), 0) << summary.str();
  std::smatch ended;
  const std::string text = summary.str();
  ASSERT_TRUE(std::regex_search(text, ended, std::regex("ended on (\\w+) at ([0-9.]+) s"))) << text;

  bw::CommandTable table = bw::builtinCommands();
  addAppScriptCommands(table);
  std::string script;
  ASSERT_TRUE(bw::readScriptFile(replay.string(), script));
  script += "note end\n";
  bw::ScriptRunOptions replayOptions;
  replayOptions.assetsDir = BW_TEST_ASSETS;
  std::ostringstream trace;
  const bw::ScriptOutcome outcome = bw::runScriptText(script, table, createApplication,
                                                      replayOptions, trace);
  fs::remove(replay);
  ASSERT_EQ(outcome.exitCode, bw::kScriptOk) << outcome.error;

  // The last scene of the replay and the time of its end are the monkey's.
  std::string lastScene, endTime;
  std::istringstream lines(trace.str());
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    if (std::regex_search(line, m, std::regex(R"re("ev":"scene","name":"(\w+)")re")))
      lastScene = m[1];
    if (std::regex_search(line, m, std::regex(R"re(^\{"t":([0-9.]+),"ev":"note","text":"end")re")))
      endTime = m[1];
  }
  EXPECT_EQ(lastScene, ended[1].str());
  EXPECT_NEAR(std::stod(endTime), std::stod(ended[2].str()), 0.006);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeyReplay,
                         ::testing::Values(MonkeyRun{5, 1300, 768}, MonkeyRun{6, 2048, 1536}),
                         [](const auto& p) { return "seed" + std::to_string(p.param.seed); });

// The monkey's taps crashed the race; its player, started then, must restart the run as a child
// would (the game-over's button) and finish, so the chain can go on.
// A replay that cannot be written cannot reproduce the run: the summary says so, and the run fails.
TEST(MonkeyReplayFile, AWriteThatFailsIsToldAndFailsTheRun) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  MonkeyOptions options;
  options.events = 20;
  options.assetsDir = BW_TEST_ASSETS;
  options.replayPath = "/dev/full";
  std::ostringstream summary;
  EXPECT_EQ(runMonkey(options, createApplication, summary), 1);
  const std::string text = summary.str();
  EXPECT_EQ(text.find("the replay is /dev/full"), std::string::npos) << text;
  EXPECT_NE(
      text.find("monkey: cannot write the replay /dev/full: the write failed at line 1, so the "
                "replay is incomplete\n"),
      std::string::npos)
      << text;
}

TEST(MonkeyFaults, TheRacePlayerFinishesARunThatAlreadyCrashed) {
  bw::TestDriver driver(testing::sceneApp([] {
                          isCarLevelScreen = true;
                          WhichCar = 1;
                          WhichLevel = 6;
                          return RacingView::createScene();
                        }),
                        {.assetsDir = BW_TEST_ASSETS});
  driver.launch();
  RacingPlayOptions crash;
  crash.goal = RacingGoal::Crash;
  ASSERT_EQ(playRacing(driver, crash).end, RacingEnd::Crashed);
  const PlayResult played = playRacing(driver);
  EXPECT_TRUE(played.finished) << played.failure;
}

}  // namespace
}  // namespace brimwash
