// Every call of the game into the host: its class, method, signature and arguments.
#include <functional>

#include "tests/bridge/bridge_fixture.h"

namespace bw {
namespace {

using testing::BridgeTest;
using testing::RecordingChannel;

class BridgeCalls : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    setHostChannel(host_);
  }
  std::shared_ptr<RecordingChannel> host_ = std::make_shared<RecordingChannel>();
};

TEST_F(BridgeCalls, EachRequestNamesItsJavaMethod) {
  Director::shared().setViewSize(1920, 1080);
  Director::shared().setDesignResolution(1365.3334f, 768, FitPolicy::FixedHeight);
  const std::string sdk = "com/sdk/adbloom/AdbloomStagekit.";
  const std::string app = "org/stagekit/cpp/AppActivity.";
  const std::string ads = "org/stagekit/cpp/AdActivity.";
  struct Case {
    std::function<void()> call;
    std::string expected;
  } cases[] = {
      {Adbloom::showBannerAdsTop, sdk + "bannerAdTop ()V []"},
      {Adbloom::showBannerAdsBottom, sdk + "bannerAdBottom ()V []"},
      {Adbloom::hideBannerAds, sdk + "hideBanner ()V []"},
      {Adbloom::showInterstitialAds, sdk + "interstitialAd ()V []"},
      {[] { Adbloom::showRectangleBanner(4); }, sdk + "showRectangleBanner (I)V [4]"},
      {[] { Adbloom::showRectangleBanner(RectangleBannerTopRight); },
       sdk + "showRectangleBanner (I)V [2]"},
      {Adbloom::hideRectangleBanner, sdk + "rectangleBannerHide ()V []"},
      {Adbloom::showRewardAds, sdk + "RewardVideoAD ()V []"},
      {Adbloom::showMoreApps, sdk + "moreApps ()V []"},
      {Adbloom::ShowOverlayAD, sdk + "ShowAlertAD ()V []"},
      {[] { Adbloom::showIconAd(650, 384, 100, 50); }, sdk + "showIconAd (IIII)V [843,504,140,70]"},
      {Adbloom::hideIconAd, sdk + "showIconAd (IIII)V [0,1080,0,0]"},
      {[] { Adbloom::isIconADLoaded(); }, sdk + "isIconLoaded ()Ljava/lang/String; []"},
      {[] { Adbloom::isOverlayADLoaded(); }, sdk + "isAlertLoaded ()Ljava/lang/String; []"},
      {[] { Adbloom::getBannerHeight(); }, sdk + "bannerHeight ()Ljava/lang/String; []"},
      {demoClass::openRateGame, app + "openRateGame ()V []"},
      {[] { demoClass::openURL("https://example.org/a?b=1&c=\"d\""); },
       app + R"(openURL (Ljava/lang/String;)V ["https://example.org/a?b=1&c=\"d\""])"},
      {demoClass::keyBackPressed, app + "keyBackPressed ()V []"},
      {[] { demoClass::ShowRewardVideo("WatchAdLevel3"); },
       ads + R"(ShowRewardAd (Ljava/lang/String;)V ["WatchAdLevel3"])"},
      {demoClass::ShowFullScreenAd, ads + "ShowFullScreenAd ()V []"},
  };
  for (const Case& c : cases) {
    host_->calls.clear();
    c.call();
    EXPECT_EQ(host_->calls, std::vector<std::string>{c.expected});
  }
}

TEST_F(BridgeCalls, QueriesReadTheHostsAnswers) {
  host_->answers = {{"isIconLoaded", "YES"}, {"isAlertLoaded", "YES "}, {"bannerHeight", "96px"}};
  EXPECT_TRUE(Adbloom::isIconADLoaded());
  EXPECT_FALSE(Adbloom::isOverlayADLoaded());
  EXPECT_EQ(Adbloom::getBannerHeight(), 96);

  host_->answers.clear();  // the methods are missing now
  EXPECT_FALSE(Adbloom::isIconADLoaded());
  EXPECT_FALSE(Adbloom::isOverlayADLoaded());
  EXPECT_EQ(Adbloom::getBannerHeight(), 0);
}

TEST_F(BridgeCalls, WithoutAHostCallsDoNothingAndQueriesAnswerNo) {
  setHostChannel(nullptr);
  Adbloom::showBannerAdsTop();
  Adbloom::hideIconAd();
  demoClass::ShareScreen();
  demoClass::openURL("x");
  EXPECT_FALSE(Adbloom::isIconADLoaded());
  EXPECT_EQ(Adbloom::getBannerHeight(), 0);
  EXPECT_TRUE(host_->calls.empty());
}

TEST_F(BridgeCalls, ShareScreenSavesInTheWritableDirAndSharesTheBareName) {
  std::vector<std::string> savedTo;
  setScreenshotTaker([&](const std::string& path) {
    savedTo.push_back(path);
    return true;
  });
  demoClass::ShareScreen();
  EXPECT_EQ(savedTo, std::vector<std::string>{dir() + "Image_Save.png"});
  EXPECT_EQ(
      host_->calls,
      std::vector<std::string>{
          R"(org/stagekit/cpp/AppActivity.ShareDialog (Ljava/lang/String;)V ["Image_Save.png"])"});
  EXPECT_TRUE(logLines.take().empty());
}

TEST_F(BridgeCalls, AFailedScreenshotIsLoggedAndTheShareStillAsked) {
  for (bool withTaker : {false, true}) {
    host_->calls.clear();
    setScreenshotTaker(withTaker ? ScreenshotTaker([](const std::string&) { return false; })
                                 : ScreenshotTaker());
    demoClass::ShareScreen();
    EXPECT_EQ(logLines.take(), std::vector<std::string>{"share: could not save the screenshot " +
                                                        dir() + "Image_Save.png"});
    ASSERT_EQ(host_->calls.size(), 1u);
    EXPECT_NE(host_->calls[0].find("ShareDialog"), std::string::npos);
  }
}

TEST_F(BridgeCalls, CheckRewardReadsTheStoredFlag) {
  SettingsStore::shared().setBool("WatchAdLevel7", true);
  SettingsStore::shared().setBool("WatchAdLevel8", false);
  EXPECT_TRUE(demoClass::checkReward("WatchAdLevel7"));
  EXPECT_FALSE(demoClass::checkReward("WatchAdLevel8"));
  EXPECT_FALSE(demoClass::checkReward("NeverWritten"));
  EXPECT_TRUE(host_->calls.empty());
}

}  // namespace
}  // namespace bw
