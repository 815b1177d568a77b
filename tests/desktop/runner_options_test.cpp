// The brimwash command line: every option in both spellings, and the arguments it refuses.
#include <gtest/gtest.h>

#include "desktop/runner_options.h"

namespace brimwash {
namespace {

TEST(RunnerOptions, ReadsEveryOption) {
  RunnerOptions o;
  std::string error;
  // ASSERT rather than EXPECT: if the parse fails, the test stops here and prints the parser's
  // message, instead of reporting every field below as wrong.
  ASSERT_TRUE(
      parseRunnerOptions({"--headless", "--script", "a.script", "--trace", "t.jsonl", "--screen",
                          "1920x1080", "--seed", "42", "--data", "d", "--assets", "as"},
                         o, error))
      << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.scriptPath, "a.script");
  EXPECT_EQ(o.tracePath, "t.jsonl");
  // One argument fills two fields: 1920x1080 is split at the x into width 1920 and height 1080.
  EXPECT_EQ(o.screenWidth, 1920);
  EXPECT_EQ(o.screenHeight, 1080);
  EXPECT_EQ(o.seed, 42u);
  EXPECT_EQ(o.dataDir, "d");
  EXPECT_EQ(o.assetsDir, "as");
}

TEST(RunnerOptions, AcceptsEqualsFormAndLeavesDefaults) {
  RunnerOptions o;
  std::string error;
  // Everything after the equals sign is the value, so the space in "x y.script" stays part of one
  // path. Zero is a valid seed, though --monkey, --bike and --draw-check-every refuse it.
  ASSERT_TRUE(parseRunnerOptions({"--script=x y.script", "--headless", "--seed=0"}, o, error));
  EXPECT_EQ(o.scriptPath, "x y.script");
  EXPECT_EQ(o.seed, 0u);
  // Options that were not given must read as false or empty, so a caller can tell them from given
  // ones.
  EXPECT_FALSE(o.screenWidth);
  EXPECT_TRUE(o.tracePath.empty());
  EXPECT_TRUE(o.dataDir.empty());
}

TEST(RunnerOptions, TheModeFollowsFromTheOptions) {
  struct Case {
    std::vector<std::string> args;
    RunMode mode;
  };
  // No option names the mode outright. --headless alone does not settle it: with --script it gives
  // Script, with --demo it stays Demo. --screen and --record go with both Window and Monkey, and
  // an empty command line opens the window.
  const Case cases[] = {
      {{}, RunMode::Window},
      {{"--fullscreen", "--record", "r.script", "--screen", "800x600", "--shots", "d"},
       RunMode::Window},
      {{"--headless", "--script", "a", "--shots", "d"}, RunMode::Script},
      {{"--demo"}, RunMode::Demo},
      {{"--demo", "--headless", "--bike", "11", "--shots", "d"}, RunMode::Demo},
      {{"--demo", "--no-shots"}, RunMode::Demo},
      {{"--monkey", "5", "--seed", "3", "--screen", "2048x1536", "--record", "m.script"},
       RunMode::Monkey},
  };
  for (const Case& c : cases) {
    // Fresh options for each case, so nothing parsed for one row can decide the mode of the next.
    RunnerOptions o;
    std::string error;
    ASSERT_TRUE(parseRunnerOptions(c.args, o, error)) << error;
    // The argument count tells which row failed, as it differs in each: 0, 7, 5, 1, 6, 2 and 8. A
    // new row needs a count of its own to stay recognisable.
    EXPECT_EQ(o.mode, c.mode) << c.args.size();
  }
  RunnerOptions o;
  std::string error;
  ASSERT_TRUE(parseRunnerOptions({"--demo", "--bike=11"}, o, error));
  EXPECT_EQ(o.bike, 11);
  EXPECT_FALSE(o.car);
  // This parses into the same options that just took --demo and --bike. It passes only if what an
  // earlier call left there does not count as a conflict with --monkey.
  ASSERT_TRUE(parseRunnerOptions({"--monkey=100000", "--draw-check-every", "10"}, o, error));
  EXPECT_EQ(o.monkeyEvents, 100000u);
  EXPECT_EQ(o.drawCheckEvery, 10u);
}

TEST(RunnerOptions, HelpAndVersionNeedNothingElse) {
  RunnerOptions o;
  std::string error;
  EXPECT_TRUE(parseRunnerOptions({"--help"}, o, error));
  EXPECT_TRUE(o.help);
  EXPECT_TRUE(parseRunnerOptions({"--version"}, o, error));
  EXPECT_TRUE(o.version);
  // The equals form is refused for an option that takes no value.
  EXPECT_FALSE(parseRunnerOptions({"--version=2"}, o, error));
}

TEST(RunnerOptions, RefusesBadArguments) {
  // The message is only a fragment of the expected error, so the wording around it may change
  // freely.
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // Numbers must be read to their end: 12abc and 1920x1080x1 fail although they start well. A
  // missing value and an empty one get different messages, and the highest number depends on the
  // vehicle: 11 is refused for --car but accepted for --bike.
  const Case cases[] = {
      {{"--script", "a"}, "--script needs --headless"},
      {{"--headless"}, "needs --script FILE or --demo"},
      {{"--headless", "--script"}, "--script needs a value"},
      {{"--headless", "--script", ""}, "non-empty"},
      {{"--headless", "--script", "a", "--screen", "1920"}, "--screen takes WxH"},
      {{"--headless", "--script", "a", "--screen", "0x768"}, "--screen takes WxH"},
      {{"--headless", "--script", "a", "--screen", "1920x1080x1"}, "--screen takes WxH"},
      {{"--headless", "--script", "a", "--screen", "x768"}, "--screen takes WxH"},
      {{"--headless", "--script", "a", "--seed", "-3"}, "--seed takes"},
      {{"--headless", "--script", "a", "--seed", "12abc"}, "--seed takes"},
      {{"--headless", "--script", "a", "--fast"}, "unknown option `--fast`"},
      {{"--headless=yes", "--script", "a"}, "takes no value"},
      {{"--headless", "a.script"}, "unexpected argument `a.script`"},
      {{"--headless", "--script", "a", "--record", "r"}, "--record are for the window"},
      {{"--headless", "--script", "a", "--fullscreen"}, "--record are for the window"},
      {{"--headless", "--script", "a", "--car", "2"}, "--car and --bike are for --demo"},
      {{"--bike", "2"}, "--car and --bike are for --demo"},
      {{"--demo", "--script", "a"}, "takes no --script"},
      {{"--demo", "--trace", "t"}, "takes no --trace or --data"},
      {{"--demo", "--car", "1", "--bike", "1"}, "one vehicle"},
      {{"--demo", "--car", "11"}, "--car takes a number from 1 to 10"},
      {{"--demo", "--bike", "0"}, "--bike takes a number from 1 to 11"},
      {{"--demo", "--fullscreen"}, "are for the window"},
      {{"--headless", "--script", "a", "--no-shots"}, "--no-shots is for --demo"},
      {{"--monkey", "0"}, "--monkey takes a number of events from 1"},
      {{"--monkey", "ten"}, "--monkey takes a number of events from 1"},
      {{"--monkey", "5", "--demo"}, "two different runs"},
      {{"--monkey", "5", "--headless", "--script", "a"}, "--monkey takes only"},
      {{"--monkey", "5", "--car", "2"}, "--monkey takes only"},
      {{"--monkey", "5", "--draw-check-every", "0"}, "--draw-check-every takes"},
      {{"--headless", "--script", "a", "--draw-check-every", "2"}, "is for --monkey"},
  };
  for (const Case& c : cases) {
    RunnerOptions o;
    std::string error;
    // EXPECT lets the remaining rows run after a failure, so one run shows every argument list
    // that is wrongly accepted or explained.
    EXPECT_FALSE(parseRunnerOptions(c.args, o, error)) << c.message;
    EXPECT_NE(error.find(c.message), std::string::npos) << "got: " << error;
  }
}

}  // namespace
}  // namespace brimwash
