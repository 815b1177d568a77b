// The desktop stand-in for the Java host: what it logs and traces, and how it "shows" a
// rewarded video.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "bridge/desktop_host_channel.h"
#include "tests/bridge/bridge_fixture.h"

namespace bw {
namespace {

using testing::BridgeTest;
using testing::Lines;

// Checks the desktop host channel: requests become log lines and trace events, queries get
// negative answers, and a rewarded video pauses the game, waits two seconds, grants the reward and
// resumes. Each test plugs in a channel through useHost with one of two delays: the scripted one,
// which moves when the test advances it, or an empty one, with which the channel waits on a real
// thread. Log and trace lines are collected apart, and taking them empties the collection, so a
// check sees what came since the last take.
class DesktopHost : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    setTraceSink([this](const std::string& line) { traceLines.add(line); });
    // A fixed time makes the trace text predictable; hostTrace and the expected events rely on t
    // being 1.5.
    setTraceTime(1.5);
  }
  void useHost(RewardDelay delay) { setHostChannel(std::make_shared<DesktopHostChannel>(delay)); }

  // The lines of `lines` that start with `prefix`.
  static std::vector<std::string> only(std::vector<std::string> lines, std::string_view prefix) {
    std::erase_if(lines, [&](const std::string& l) { return !l.starts_with(prefix); });
    return lines;
  }
  std::vector<std::string> hostTrace() {
    // The prefix includes the closing quote of the event name, so events of other kinds are
    // dropped; the take removes them from the list as well.
    return only(traceLines.take(), R"({"t":1.5,"ev":"host")");
  }

  Lines traceLines;
  // Its advance takes a point in time, not a step: 10 and then 11.99 moves the clock on by 1.99 s.
  ScriptedRewardDelay scripted;
};

TEST_F(DesktopHost, EachRequestIsOneLogLineAndOneTraceEvent) {
  // No screen size is set, so the icon ad is placed on the stage as a reset leaves it, with a
  // surface 768 high; hiding the ad therefore gives a top of 768.
  useHost(scripted.delay());
  // The link with quotes and a line break is expected in escaped form in both outputs, so one
  // request stays one line.
  struct Case {
    std::function<void()> call;
    std::string log;
    std::string trace;
  } cases[] = {
      {Adbloom::hideBannerAds, "host: com/sdk/adbloom/AdbloomStagekit.hideBanner ()V []",
       R"({"t":1.5,"ev":"host","class":"com/sdk/adbloom/AdbloomStagekit","method":"hideBanner","sig":"()V","args":[]})"},
      {[] { Adbloom::showRectangleBanner(4); },
       "host: com/sdk/adbloom/AdbloomStagekit.showRectangleBanner (I)V [4]",
       R"({"t":1.5,"ev":"host","class":"com/sdk/adbloom/AdbloomStagekit","method":"showRectangleBanner","sig":"(I)V","args":[4]})"},
      {Adbloom::hideIconAd, "host: com/sdk/adbloom/AdbloomStagekit.showIconAd (IIII)V [0,768,0,0]",
       R"({"t":1.5,"ev":"host","class":"com/sdk/adbloom/AdbloomStagekit","method":"showIconAd","sig":"(IIII)V","args":[0,768,0,0]})"},
      {demoClass::openRateGame, "host: org/stagekit/cpp/AppActivity.openRateGame ()V []",
       R"({"t":1.5,"ev":"host","class":"org/stagekit/cpp/AppActivity","method":"openRateGame","sig":"()V","args":[]})"},
      {[] { demoClass::openURL("https://example.org/\"a\"\nb"); },
       R"(host: org/stagekit/cpp/AppActivity.openURL (Ljava/lang/String;)V ["https://example.org/\"a\"\nb"])",
       R"({"t":1.5,"ev":"host","class":"org/stagekit/cpp/AppActivity","method":"openURL","sig":"(Ljava/lang/String;)V","args":["https://example.org/\"a\"\nb"]})"},
      {demoClass::ShowFullScreenAd, "host: org/stagekit/cpp/AdActivity.ShowFullScreenAd ()V []",
       R"({"t":1.5,"ev":"host","class":"org/stagekit/cpp/AdActivity","method":"ShowFullScreenAd","sig":"()V","args":[]})"},
      {[] { Adbloom::getBannerHeight(); },
       "host: com/sdk/adbloom/AdbloomStagekit.bannerHeight ()Ljava/lang/String; []",
       R"({"t":1.5,"ev":"host","class":"com/sdk/adbloom/AdbloomStagekit","method":"bannerHeight","sig":"()Ljava/lang/String;","args":[]})"},
  };
  for (const Case& c : cases) {
    c.call();
    EXPECT_EQ(logLines.take(), std::vector<std::string>{c.log});
    EXPECT_EQ(hostTrace(), std::vector<std::string>{c.trace});
  }
}

TEST_F(DesktopHost, EveryRequestIsReportedOnceUnderItsMethod) {
  // The scripted clock is not advanced in this test, so the two rewarded videos stay waiting and
  // no reward arrives among the later cases.
  useHost(scripted.delay());
  struct Case {
    std::function<void()> call;
    const char* method;
  } cases[] = {
      {Adbloom::showBannerAdsTop, "bannerAdTop"},
      {Adbloom::showBannerAdsBottom, "bannerAdBottom"},
      {Adbloom::hideBannerAds, "hideBanner"},
      {Adbloom::showInterstitialAds, "interstitialAd"},
      {[] { Adbloom::showRectangleBanner(4); }, "showRectangleBanner"},
      {Adbloom::hideRectangleBanner, "rectangleBannerHide"},
      {Adbloom::showRewardAds, "RewardVideoAD"},
      {Adbloom::showMoreApps, "moreApps"},
      {Adbloom::ShowOverlayAD, "ShowAlertAD"},
      {[] { Adbloom::isIconADLoaded(); }, "isIconLoaded"},
      {[] { Adbloom::isOverlayADLoaded(); }, "isAlertLoaded"},
      {[] { Adbloom::getBannerHeight(); }, "bannerHeight"},
      {[] { Adbloom::showIconAd(100, 100, 50, 50); }, "showIconAd"},
      {Adbloom::hideIconAd, "showIconAd"},
      {demoClass::ShareScreen, "ShareDialog"},
      {demoClass::openRateGame, "openRateGame"},
      {[] { demoClass::openURL("https://example.org/"); }, "openURL"},
      {demoClass::keyBackPressed, "keyBackPressed"},
      {[] { demoClass::ShowRewardVideo("WatchAdLevel2"); }, "ShowRewardAd"},
      {demoClass::ShowFullScreenAd, "ShowFullScreenAd"},
  };
  for (const Case& c : cases) {
    c.call();
    // The filter is needed because some requests log more: a rewarded video adds its Pause
    // callback, and sharing without a scene adds the failed screenshot.
    const std::vector<std::string> logged = only(logLines.take(), "host: ");
    const std::vector<std::string> traced = hostTrace();
    ASSERT_EQ(logged.size(), 1u) << c.method;
    ASSERT_EQ(traced.size(), 1u) << c.method;
    // The dot before the name and the space after it make it match as a whole, not as part of a
    // longer name.
    EXPECT_NE(logged[0].find(std::string(".") + c.method + " "), std::string::npos) << logged[0];
    EXPECT_NE(traced[0].find(std::string(R"("method":")") + c.method + '"'), std::string::npos)
        << traced[0];
  }
}

TEST_F(DesktopHost, ShareIsLoggedAfterTheScreenshotAttempt) {
  useHost(scripted.delay());
  // No scene runs, so the screenshot fails and logs first; the request to share follows all the
  // same.
  demoClass::ShareScreen();
  EXPECT_EQ(
      logLines.take(),
      (std::vector<std::string>{
          "share: could not save the screenshot " + dir() + "Image_Save.png",
          R"(host: org/stagekit/cpp/AppActivity.ShareDialog (Ljava/lang/String;)V ["Image_Save.png"])"}));
}

TEST_F(DesktopHost, ALinkIsNeverHandedToAShell) {
  useHost(scripted.delay());
  const std::string planted = dir() + "planted";
  // Each text would create the planted file if a shell ran it: by a second command, by either form
  // of command substitution, or by closing a single quote.
  for (const std::string& url : {"x; touch " + planted, "$(touch " + planted + ")",
                                 "`touch " + planted + "`", "x' && touch '" + planted}) {
    demoClass::openURL(url);
  }
  EXPECT_FALSE(std::filesystem::exists(planted));
  EXPECT_EQ(logLines.take().size(), 4u);
}

TEST_F(DesktopHost, QueriesAnswerNothingLoaded) {
  useHost(scripted.delay());
  EXPECT_FALSE(Adbloom::isIconADLoaded());
  EXPECT_FALSE(Adbloom::isOverlayADLoaded());
  EXPECT_EQ(Adbloom::getBannerHeight(), 0);
}

// Notes the thread the reward arrives on.
class RewardThread : public AdbloomRewardListener {
 public:
  void onRewardAdLoaded() override {}
  void onRewardAdFailedToLoad() override {}
  void onUserEarnedReward() override {
    // Both values are taken inside the callback, because the clock runs again by the time the test
    // looks.
    clockPausedThen = Stage::instance().isGameClockPaused();
    thread = std::this_thread::get_id();
  }
  std::thread::id thread;
  bool clockPausedThen = false;
};

TEST_F(DesktopHost, ARewardedVideoPausesForTwoScriptSecondsThenRewardsAndResumes) {
  useHost(scripted.delay());
  RewardThread listener;
  Adbloom::setAdBloomRewardListener(&listener);
  SettingsStore& store = SettingsStore::shared();

  scripted.advance(10);  // the video's two seconds count from the request
  Adbloom::showRewardAds();
  EXPECT_EQ(only(logLines.take(), "host callback: "),
            std::vector<std::string>{"host callback: Pause"});
  EXPECT_TRUE(Stage::instance().isGameClockPaused());
  EXPECT_FALSE(store.getBool("WatchAdShowSuccessFully"));

  // A request at 10 is due at 12, so 11.99 must leave the video waiting.
  scripted.advance(11.99);
  EXPECT_TRUE(Stage::instance().isGameClockPaused());
  EXPECT_FALSE(store.getBool("WatchAdShowSuccessFully"));
  EXPECT_EQ(scripted.pending(), 1u);

  // 120 frames of 1/60 s, summed the way a frame loop sums them.
  double now = 10;
  // The sum can miss 12 by a rounding error, and the video has to end there all the same.
  for (int i = 0; i < 120; ++i) now += bw::kFrameSeconds;
  // The checks below read the results without waiting, so they rely on advance returning after the
  // callbacks have run on their own thread.
  scripted.advance(now);
  EXPECT_TRUE(store.getBool("WatchAdShowSuccessFully"));
  EXPECT_FALSE(Stage::instance().isGameClockPaused());
  EXPECT_EQ(scripted.pending(), 0u);
  EXPECT_TRUE(listener.clockPausedThen);  // the reward comes first, then the resume
  EXPECT_EQ(only(logLines.take(), "host callback: "),
            (std::vector<std::string>{"host callback: AdBloomOnUserEarnedReward",
                                      "host callback: Resume"}));
  EXPECT_NE(listener.thread, std::this_thread::get_id());
  // A listener that was not called would hold the default id, which also differs from this thread,
  // so the check above needs this one beside it.
  EXPECT_NE(listener.thread, std::thread::id());
}

TEST_F(DesktopHost, ARewardVideoForAKeyGrantsThatKey) {
  useHost(scripted.delay());
  demoClass::ShowRewardVideo("WatchAdLevel9");
  EXPECT_TRUE(Stage::instance().isGameClockPaused());
  scripted.advance(2);
  EXPECT_EQ(only(logLines.take(), "host callback: "),
            (std::vector<std::string>{"host callback: Pause",
                                      R"(host callback: RewardPurchased ["WatchAdLevel9"])",
                                      "host callback: Resume"}));
  EXPECT_TRUE(demoClass::checkReward("WatchAdLevel9"));
  // A reward for a key sets that key and leaves alone the general flag, which showRewardAds leads
  // to.
  EXPECT_FALSE(SettingsStore::shared().getBool("WatchAdShowSuccessFully"));
  EXPECT_FALSE(Stage::instance().isGameClockPaused());
}

TEST_F(DesktopHost, TheWindowGameWaitsOnARealThread) {
  useHost({});
  // Taken before the request, so the measured time covers the whole wait.
  const auto start = std::chrono::steady_clock::now();
  Adbloom::showRewardAds();
  EXPECT_TRUE(Stage::instance().isGameClockPaused());
  SettingsStore& store = SettingsStore::shared();
  // The flag is set from another thread, so the test polls for it; the limit of 20 s keeps a lost
  // reward from hanging the run.
  while (!store.getBool("WatchAdShowSuccessFully") &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_TRUE(store.getBool("WatchAdShowSuccessFully"));
  // The bound is 10 ms under the two seconds, which leaves room for small timing differences.
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1990));
  // The resume follows the reward on the same thread; give it the moment it needs.
  while (Stage::instance().isGameClockPaused() &&
         std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(Stage::instance().isGameClockPaused());
}

TEST_F(DesktopHost, AWindowGameClosingDropsAVideoStillShowing) {
  useHost({});
  Adbloom::showRewardAds();
  setHostChannel(nullptr);  // the channel goes: its waiting thread is woken and joined
  // After the join the waiting thread can no longer set the flag, so one look is enough.
  EXPECT_FALSE(SettingsStore::shared().getBool("WatchAdShowSuccessFully"));
}

}  // namespace
}  // namespace bw
