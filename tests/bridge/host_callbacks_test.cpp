// What the host's callbacks do to the stored flags, the reward listener and the game clock.
#include "bridge/host_callbacks.h"

#include <string>
#include <vector>

#include "tests/bridge/bridge_fixture.h"

namespace bw {
namespace {

using testing::BridgeTest;

// Writes down the listener calls it hears, in order.
class ListenerLog : public AdbloomRewardListener {
 public:
  void onRewardAdLoaded() override { heard.push_back("loaded"); }
  void onRewardAdFailedToLoad() override { heard.push_back("failed"); }
  void onUserEarnedReward() override {
    // The flag is already stored when the listener hears of the reward.
    heard.push_back(SettingsStore::shared().getBool("WatchAdShowSuccessFully") ? "earned+flag"
                                                                               : "earned");
  }
  std::vector<std::string> heard;
};

using HostCallbacks = BridgeTest;

TEST_F(HostCallbacks, EarnedRewardStoresTheFlagWithOrWithoutAListener) {
  hostRewardAdLoaded();  // no listener: nothing to tell, nothing stored
  hostRewardAdFailedToLoad();
  EXPECT_FALSE(SettingsStore::shared().contains("WatchAdShowSuccessFully"));

  hostUserEarnedReward();
  EXPECT_TRUE(SettingsStore::shared().getBool("WatchAdShowSuccessFully"));

  // Flushed: a reopened store still has it.
  SettingsStore::shared().open(settingsPath());
  EXPECT_TRUE(SettingsStore::shared().getBool("WatchAdShowSuccessFully"));
}

TEST_F(HostCallbacks, TheRegisteredListenerHearsEachCallback) {
  ListenerLog first, second;
  Adbloom::setAdBloomRewardListener(&first);
  hostRewardAdLoaded();
  Adbloom::setAdBloomRewardListener(&second);  // replaces the first, which hears nothing more
  hostRewardAdFailedToLoad();
  hostUserEarnedReward();
  Adbloom::removeAdBloomRewardListener();
  hostRewardAdLoaded();
  EXPECT_EQ(first.heard, std::vector<std::string>{"loaded"});
  EXPECT_EQ(second.heard, (std::vector<std::string>{"failed", "earned+flag"}));
}

TEST_F(HostCallbacks, RewardPurchasedStoresTheNamedFlag) {
  hostRewardPurchased("WatchAdLevel5");
  EXPECT_TRUE(demoClass::checkReward("WatchAdLevel5"));
  SettingsStore::shared().open(settingsPath());
  EXPECT_TRUE(demoClass::checkReward("WatchAdLevel5"));
}

TEST_F(HostCallbacks, RewardPurchasedWithANullKeyIsIgnored) {
  hostRewardPurchased(std::nullopt);
  EXPECT_TRUE(SettingsStore::shared().keys().empty());
  EXPECT_EQ(logLines.take(),
            std::vector<std::string>{"host: RewardPurchased without a key, ignored"});
}

TEST_F(HostCallbacks, AHostileKeyCannotChangeOtherFlags) {
  SettingsStore& store = SettingsStore::shared();
  store.setBool("WatchAdLevel1", false);
  store.setBool("WatchAdLevel2", true);
  store.flush();
  const std::string hostile[] = {
      R"(x" value="true" /><boolean name="WatchAdLevel1)",
      R"("/><boolean name="WatchAdLevel2" value="false)",
      "</map><map><boolean name=\"WatchAdLevel1\" value=\"true\" />",
      "WatchAdLevel1\nWatchAdLevel1",
      std::string("WatchAdLevel1\0junk", 18),  // must not be cut to WatchAdLevel1 at the NUL
      "\xff\xfe not UTF-8",
      std::string(100 * 1024, 'k'),
  };
  for (const std::string& key : hostile) hostRewardPurchased(key);
  store.open(settingsPath());
  EXPECT_FALSE(store.getBool("WatchAdLevel1"));
  EXPECT_TRUE(store.getBool("WatchAdLevel2"));
  for (const std::string& key : store.keys()) {
    // Whatever was accepted is stored under its own full name, never as a third flag.
    EXPECT_TRUE(key == "WatchAdLevel1" || key == "WatchAdLevel2" ||
                std::find(std::begin(hostile), std::end(hostile), key) != std::end(hostile))
        << key;
  }
}

TEST_F(HostCallbacks, PauseAndResumeDriveTheGameClock) {
  hostAdActivityPause();
  EXPECT_TRUE(Stage::instance().isGameClockPaused());
  hostAdActivityResume();
  EXPECT_FALSE(Stage::instance().isGameClockPaused());
}

}  // namespace
}  // namespace bw
