// The Java host of headless runs and the game's script commands: the game clock paused and
// resumed from another thread, rewarded videos delivered in script time, every host call in
// the trace, and `store` / `host` in scripts.
#include <atomic>
#include <mutex>
#include <sstream>
#include <thread>

#include "app/headless_host.h"
#include "desktop/game_commands.h"
#include "bridge/adbloom.h"
#include "bridge/host_callbacks.h"
#include "engine/core/actions.h"
#include "engine/core/trace.h"
#include "engine/script/script.h"
#include "engine/script/script_runner.h"
#include "engine/storage/settings_store.h"
#include "tests/app/game_fixture.h"

namespace brimwash {
namespace {

// Captures trace lines (the host's threads write some of them).
class TraceLines {
 public:
  // The sink holds `this`, so the object must stay where it is for as long as the sink is set.
  TraceLines() {
    bw::setTraceSink([this](const std::string& line) {
      std::lock_guard lock(mutex_);
      lines_.push_back(line);
    });
  }
  // Takes the sink away before the members go, so that no later trace line is written into a
  // destroyed vector.
  ~TraceLines() { bw::setTraceSink({}); }
  bool has(std::string_view part) {
    std::lock_guard lock(mutex_);
    for (const std::string& line : lines_)
      if (line.find(part) != std::string::npos) return true;
    return false;
  }

 private:
  std::mutex mutex_;
  std::vector<std::string> lines_;
};

// A node of the running scene moving right by 60 points a second.
bw::Node* mover(bw::TestDriver& driver) {
  // The scene keeps the node alive after the local reference is gone, so the returned pointer is
  // good while that scene runs. The move lasts 10 s, longer than the tests wait.
  auto node = bw::Node::create();
  driver.runningScene()->addChild(node);
  node->runAction(bw::moveBy(10, {600, 0}));
  return node.get();
}

TEST(HostClock, PauseAndResumeFromAnotherThreadHoldTheGameClock) {
  bw::TestDriver driver(createApplication);
  driver.launch();
  bw::Node* node = mover(driver);
  driver.wait(0.5);
  EXPECT_NEAR(node->positionX(), 30, 1e-3);

  // Joining at once means the pause call has returned before the next frame is stepped, while it
  // still comes from a thread other than the test's.
  std::thread(bw::hostAdActivityPause).join();
  const uint64_t frames = bw::Stage::instance().frameCount();
  driver.wait(1);
  EXPECT_NEAR(node->positionX(), 30, 1e-3);  // frames go on, the game's time stands still
  EXPECT_EQ(bw::Stage::instance().frameCount(), frames + 60);

  std::thread(bw::hostAdActivityResume).join();
  driver.wait(0.5);
  // Half a second adds 30 points to the 30 from before the pause. If the paused second were caught
  // up on resume, the node would be at 120.
  EXPECT_NEAR(node->positionX(), 60, 1e-3);
}

TEST(HeadlessHost, ReportsEveryHostCallInTheTrace) {
  // Declared before the driver and so destroyed after it: lines traced while the driver shuts down
  // still find a living sink.
  TraceLines trace;
  bw::TestDriver driver(createApplication);
  driver.launch();
  Adbloom::showBannerAdsTop();
  EXPECT_TRUE(trace.has(R"("ev":"host","class":"com/sdk/adbloom/AdbloomStagekit",)"
                        R"("method":"bannerAdTop","sig":"()V","args":[])"));
  EXPECT_TRUE(driver.hasLogLine("host: " + testing::kBannerTop));
}

TEST(HeadlessHost, DeliversARewardedVideoAfterTwoSecondsOfScriptTime) {
  bw::TestDriver driver(createApplication);
  driver.launch();
  bw::Node* node = mover(driver);
  Adbloom::showRewardAds();
  EXPECT_TRUE(bw::Stage::instance().isGameClockPaused());

  // The delivery is counted in script time, which `wait` moves on even though the game clock is
  // paused. Counted on the game clock, it would never come due. 1.9 s is just short of it and the
  // next 0.1 s reaches the full 2 s.
  driver.wait(1.9);
  EXPECT_FALSE(bw::SettingsStore::shared().getBool("WatchAdShowSuccessFully"));
  EXPECT_TRUE(bw::Stage::instance().isGameClockPaused());
  driver.wait(0.1);
  EXPECT_TRUE(bw::SettingsStore::shared().getBool("WatchAdShowSuccessFully"));
  EXPECT_FALSE(bw::Stage::instance().isGameClockPaused());
  EXPECT_NEAR(node->positionX(), 0, 1e-3);  // nothing moved while the video played
  EXPECT_TRUE(driver.hasLogLine("host callback: AdBloomOnUserEarnedReward"));
}

// The draw step belongs to whoever draws (screenshots, the renderer); the host's deliveries go on.
TEST(HeadlessHost, DeliversWhateverTheDrawStepDoes) {
  int draws = 0;
  bw::TestDriver driver([&draws] {
    std::unique_ptr<bw::Application> app = createApplication();
    // Set after createApplication has returned and before the launch, so the video is delivered
    // with a draw step that does nothing but count.
    bw::Stage::instance().setDrawCallback([&draws] { ++draws; });
    return app;
  });
  driver.launch();
  Adbloom::showRewardAds();
  driver.wait(2);
  EXPECT_GT(draws, 0);
  EXPECT_TRUE(bw::SettingsStore::shared().getBool("WatchAdShowSuccessFully"));
  EXPECT_FALSE(bw::Stage::instance().isGameClockPaused());
}

// Runs script lines through the game's commands on one driver, so a test can look at the state
// between them. A line that cannot be read, or fails, is the result.
class ScriptPlayer {
 public:
  // Both sets of commands must be in the table before `run`, because parseScript reads the lines
  // against it.
  ScriptPlayer() {
    bw::addBuiltinCommands(table_);
    addGameScriptCommands(table_);
  }
  // The whole text is read before any command runs, so one unreadable line means that nothing is
  // carried out. After that, commands run in order up to the first that returns an error; an empty
  // string means all went well. The driver is shared between calls, so a later call goes on from
  // the state the earlier one left.
  std::string run(std::string_view text) {
    bw::ParsedScript parsed = bw::parseScript(text, table_);
    if (parsed.error) return "unreadable: " + parsed.error->message;
    bw::ScriptContext context{driver, options_};
    for (const bw::ScriptCommand& command : parsed.script.commands)
      if (std::string error = command.run(context, command); !error.empty()) return error;
    return {};
  }

  bw::TestDriver driver{createApplication};

 private:
  bw::CommandTable table_;
  bw::ScriptRunOptions options_;
};

// The player is a base of the fixture, so each test gets its own driver and can call `run` and
// read `driver` directly.
class ScriptLines : public ::testing::Test, public ScriptPlayer {};

TEST_F(ScriptLines, StorePresetsFlagsBeforeLaunch) {
  ASSERT_EQ(run("store IsFirstTime true\nstore WatchAdLevel4 false\nlaunch"), "");
  bw::SettingsStore& store = bw::SettingsStore::shared();
  EXPECT_FALSE(store.getBool("WatchAdLevel4"));
  EXPECT_FALSE(store.contains("WatchAdLevel5"));  // not a first start: nothing unlocked
}

// Records the callbacks the ad SDK's listener hears, and on which thread.
struct ListenerProbe : AdbloomRewardListener {
  void onRewardAdLoaded() override { heard("loaded"); }
  void onRewardAdFailedToLoad() override { heard("failed"); }
  void onUserEarnedReward() override { heard("earned"); }
  // Adds one entry to each vector, so the two stay in step: onMainThread[i] tells which thread
  // made calls[i].
  void heard(std::string what) {
    calls.push_back(std::move(what));
    onMainThread.push_back(std::this_thread::get_id() == main);
  }
  // Taken when the probe is built, so the probe must be made on the test's own thread for the
  // comparison to mean anything.
  std::thread::id main = std::this_thread::get_id();
  std::vector<std::string> calls;
  std::vector<bool> onMainThread;
};

TEST_F(ScriptLines, HostCallbacksRunOnAThreadOfTheirOwn) {
  ListenerProbe probe;
  Adbloom::setAdBloomRewardListener(&probe);
  ASSERT_EQ(run("launch\nhost reward-loaded\nhost reward-failed\nhost reward-earned\n"
                "host reward-purchased WatchAdLevel13"),
            "");
  Adbloom::removeAdBloomRewardListener();

  // Four callbacks are sent but three are heard: reward-purchased does not reach this listener and
  // shows only in the store and the log.
  EXPECT_EQ(probe.calls, (std::vector<std::string>{"loaded", "failed", "earned"}));
  EXPECT_EQ(probe.onMainThread, (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(bw::SettingsStore::shared().getBool("WatchAdShowSuccessFully"));
  // The KEY given to reward-purchased is itself the name of the flag that is set to true.
  EXPECT_TRUE(bw::SettingsStore::shared().getBool("WatchAdLevel13"));
  EXPECT_TRUE(driver.hasLogLine("host callback: AdBloomOnRewardADLoaded"));
  EXPECT_TRUE(driver.hasLogLine(R"(host callback: RewardPurchased ["WatchAdLevel13"])"));
}

TEST_F(ScriptLines, HostPauseAndResumeHoldTheGameClock) {
  ASSERT_EQ(run("launch\nhost pause"), "");
  EXPECT_TRUE(bw::Stage::instance().isGameClockPaused());
}

TEST_F(ScriptLines, HostResumeWorksInTheBackgroundToo) {
  // The resume arrives between background and foreground. If it were lost there, the earlier pause
  // would still hold the clock once the game is back in front.
  ASSERT_EQ(run("launch\nhost pause\nbackground\nhost resume\nforeground"), "");
  EXPECT_FALSE(bw::Stage::instance().isGameClockPaused());
}

TEST(GameScript, BadLinesSayWhy) {
  // Longer than any key the store takes, yet within a script line's limit.
  const std::string hugeKey(4000, 'k');
  struct Case {
    std::string script;
    std::string error;
  } cases[] = {
      {"store IsFirstTime yes", "`store` takes true or false, not `yes`"},
      {"store \"\" true", "the store refused the key ``"},
      // A huge word is cut as unreadable lines are.
      {"store " + hugeKey + " true",
       "the store refused the key `" + hugeKey.substr(0, bw::kMaxEchoedBytes) + "…` (4000 bytes)"},
      {"store k " + hugeKey, "`store` takes true or false, not `" +
                                 hugeKey.substr(0, bw::kMaxEchoedBytes) + "…` (4000 bytes)"},
      {"host pause", "unreadable: "},  // before launch
      {"launch\nstore IsFirstTime true", "unreadable: "},
      {"launch\nhost dance",
       "`host` knows reward-earned, reward-loaded, reward-failed, reward-purchased KEY, pause "
       "and resume, not dance"},
      {"launch\nhost reward-purchased", "`host reward-purchased` needs a KEY"},
      {"launch\nhost pause now", "`host pause` takes no KEY"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    ScriptPlayer player;
    const std::string error = player.run(c.script);
    EXPECT_TRUE(error.starts_with(c.error)) << error;
  }
}

TEST(GameScript, PlaysThroughTheRunnerAndTracesTheCallbacks) {
  bw::CommandTable table = bw::builtinCommands();
  addAppScriptCommands(table);
  std::ostringstream trace;
  const bw::ScriptOutcome outcome = bw::runScriptText(
      "store IsFirstTime true\nlaunch\nhost reward-purchased WatchAdLevel5\nhost pause\nwait 0.5\n"
      "host resume\n",
      table, createApplication, {}, trace);
  ASSERT_EQ(outcome.exitCode, bw::kScriptOk) << outcome.error;
  const std::string text = trace.str();
  // The log text contains quotes of its own, which the JSON trace writes with backslashes; the
  // pattern has to include them.
  EXPECT_NE(text.find(R"("ev":"log","text":"host callback: RewardPurchased [\"WatchAdLevel5\"]")"),
            std::string::npos);
  EXPECT_NE(text.find(R"("ev":"store","op":"set","key":"WatchAdLevel5","value":true)"),
            std::string::npos);
  // The closing quote in the pattern matters: without it, a key such as WatchAdLevel13 would match
  // as well. The key must be absent because IsFirstTime was preset, so the launch unlocks nothing.
  EXPECT_EQ(text.find(R"("key":"WatchAdLevel1")"), std::string::npos);
  EXPECT_NE(text.find(R"("ev":"log","text":"host callback: Resume")"), std::string::npos);
}

}  // namespace
}  // namespace brimwash
