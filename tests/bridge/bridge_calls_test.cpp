// Every call of the game into the host: its class, method, signature and arguments; and the
// screenshot that the share request hands over.
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/layer.h"
#include "engine/core/scene.h"
#include "engine/image/png.h"
#include "engine/platform/egl_offscreen_drawing.h"
#include "tests/bridge/bridge_fixture.h"

namespace bw {
namespace {

using testing::BridgeTest;
using testing::RecordingChannel;

// Runs the game's request functions against a recording host and checks the text of each call,
// what the queries make of the host's answers, and the picture that sharing leaves on disk. A
// request goes from Adbloom or demoClass through the host channel into host_, whose call list the
// tests compare. The base SetUp clears the channel, so host_ is installed after it; tests that
// need another host, or none, replace it. Calls that depend on the screen also read the Stage,
// which a test has to set up before the request.
class BridgeCalls : public BridgeTest {
 protected:
  void SetUp() override {
    BridgeTest::SetUp();
    setHostChannel(host_);
  }
  std::shared_ptr<RecordingChannel> host_ = std::make_shared<RecordingChannel>();
};

TEST_F(BridgeCalls, EachRequestNamesItsJavaMethod) {
  // The icon ad's arguments are surface pixels, so the screen is fixed before the calls: 1080 /
  // 768 gives 1.40625 pixels a design point. The 100 by 50 box centred on (650, 384) then has its
  // left edge at (650 - 50) * 1.40625 = 843.75 and its top at 1080 - (384 + 25) * 1.40625 =
  // 504.84, both cut to whole numbers.
  Stage::instance().setViewSize(1920, 1080);
  Stage::instance().setDesignResolution(1365.3334f, 768, FitPolicy::FixedHeight);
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
    // Emptied for each case, so the comparison below also fails when a request reaches the host
    // twice or not at all.
    host_->calls.clear();
    c.call();
    EXPECT_EQ(host_->calls, std::vector<std::string>{c.expected});
  }
}

TEST_F(BridgeCalls, QueriesReadTheHostsAnswers) {
  // The second answer ends in a space, which is enough to make it a no; the height comes from the
  // digits before the unit.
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
  // host_ is still alive but no longer the channel, so its empty list at the end shows that
  // nothing went to it.
  setHostChannel(nullptr);
  Adbloom::showBannerAdsTop();
  Adbloom::hideIconAd();
  demoClass::ShareScreen();
  demoClass::openURL("x");
  EXPECT_FALSE(Adbloom::isIconADLoaded());
  EXPECT_EQ(Adbloom::getBannerHeight(), 0);
  EXPECT_TRUE(host_->calls.empty());
}

// A host that notes whether the screenshot was already on disk when it was asked to share it.
class SharingChannel : public RecordingChannel {
 public:
  explicit SharingChannel(std::string shot) : shot_(std::move(shot)) {}
  void callVoid(const HostMethod& method, const HostArgs& args) override {
    // Looks at the disk at the moment of the request. The fixture starts with an empty folder, so
    // a file found here was written during this test.
    if (method.name == "ShareDialog") shotThereAtShare = std::filesystem::exists(shot_);
    RecordingChannel::callVoid(method, args);
  }
  bool shotThereAtShare = false;

 private:
  std::string shot_;
};

// A PNG's colour type, from its header: 2 is RGB, 6 RGBA.
int pngColourType(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // The colour type is byte 25, after the signature (8 bytes), the chunk's length and type (8),
  // width and height (8) and the bit depth (1), so 26 bytes are enough.
  char header[26] = {};
  in.read(header, sizeof header);
  // A missing file, or one shorter than 26 bytes, leaves the stream failed and gives -1, which is
  // no colour type.
  return in ? header[25] : -1;
}

TEST_F(BridgeCalls, ShareScreenSavesTheSceneInTheWritableDirThenSharesTheBareName) {
  auto host = std::make_shared<SharingChannel>(dir() + "Image_Save.png");
  setHostChannel(host);
  Stage::instance().setViewSize(1920, 1080);
  Stage::instance().setDesignResolution(1365.3334f, 768, FitPolicy::FixedHeight);
  RefPtr<Scene> scene = Scene::create();
  scene->addChild(ColorLayer::create(Color3{200, 0, 0}, 255));
  Stage::instance().startScene(scene);

  demoClass::ShareScreen();
  EXPECT_TRUE(host->shotThereAtShare);
  EXPECT_EQ(
      host->calls,
      std::vector<std::string>{
          R"(org/stagekit/cpp/AppActivity.ShareDialog (Ljava/lang/String;)V ["Image_Save.png"])"});
  Image saved;
  ASSERT_TRUE(decodePng(dir() + "Image_Save.png", saved));
  // The picture is 1300 points wide, not the 1365 of the design resolution set above, and it is
  // not scaled up to the screen.
  EXPECT_EQ(saved.width, 1300);
  EXPECT_EQ(saved.height, 768);
  // The decoded image holds four bytes a pixel even for an RGB file, so the header has to be read
  // to tell that no alpha was saved.
  EXPECT_EQ(pngColourType(dir() + "Image_Save.png"), 2);
  // The render target was in the scene only while it drew.
  EXPECT_EQ(scene->childCount(), 1u);
  EXPECT_TRUE(logLines.take().empty());
}

TEST_F(BridgeCalls, AFailedScreenshotIsLoggedAndTheShareStillAsked) {
  struct Case {
    const char* what;
    bool withScene;
    bool withDir;
  } cases[] = {{"no scene runs", false, true},
               {"the writable directory cannot be made", true, false}};
  // The order of the cases matters: the second changes the writable directory, and nothing in the
  // loop puts it back.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host_->calls.clear();
    Stage::instance().reset();
    if (c.withScene) Stage::instance().startScene(Scene::create());
    if (!c.withDir) {
      // A plain file blocks the path, as no folder can be made under it. The temporary stream
      // closes at the end of this statement, so the file is there before the directory is set.
      std::ofstream(dir() + "taken") << "a file where the folder should be";
      setWritableDir(dir() + "taken/");
    }
    // Read after the directory may have changed, since the log line names the path in use at the
    // time of the share.
    const std::string path = shareImagePath();
    demoClass::ShareScreen();
    const std::vector<std::string> logged = logLines.take();
    ASSERT_FALSE(logged.empty());
    EXPECT_EQ(logged.back(), "share: could not save the screenshot " + path);
    ASSERT_EQ(host_->calls.size(), 1u);
    EXPECT_NE(host_->calls[0].find("ShareDialog"), std::string::npos);
  }
}

// With real pixels: the picture is the design area as drawn, its top row first, whatever the
// screen's size.
TEST_F(BridgeCalls, TheSharedPictureShowsTheDesignAreaTopRowFirst) {
  Stage::instance().setViewSize(1920, 1080);
  Stage::instance().setDesignResolution(1365.3334f, 768, FitPolicy::FixedHeight);
  std::string why;
  std::unique_ptr<OffscreenDrawing> drawing = OffscreenDrawing::create(1920, 1080, &why);
  if (!drawing) GTEST_SKIP() << "EGL cannot start here: " << why;
  RefPtr<Scene> scene = Scene::create();
  // Red over the lower half of the design area, blue in its top-right corner.
  scene->addChild(ColorLayer::create(Color3{255, 0, 0}, 255, 1300, 384));
  // The corner covers x 1200 to 1299 and y 668 to 767, which are image rows 0 to 99; the red
  // layer's y 0 to 383 are rows 384 to 767.
  RefPtr<ColorLayer> corner = ColorLayer::create(Color3{0, 0, 255}, 255, 100, 100);
  corner->setPosition(1200, 668);
  scene->addChild(corner);
  Stage::instance().startScene(scene);

  demoClass::ShareScreen();
  Image saved;
  ASSERT_TRUE(decodePng(dir() + "Image_Save.png", saved));
  ASSERT_EQ(saved.width, 1300);
  ASSERT_EQ(saved.height, 768);
  // Rows top-down: image row 0 is design y 767.
  auto pixel = [&](int x, int row) {
    const size_t i = (size_t(row) * size_t(saved.width) + size_t(x)) * 4;
    return std::vector<int>{saved.rgba[i], saved.rgba[i + 1], saved.rgba[i + 2]};
  };
  // A picture saved upside down would fail the first two checks: row 700 would show design y 700,
  // which is black, and row 100 design y 100, which is red.
  EXPECT_EQ(pixel(650, 700), (std::vector<int>{255, 0, 0}));  // low in the picture
  EXPECT_EQ(pixel(650, 100), (std::vector<int>{0, 0, 0}));    // high, nothing drawn
  EXPECT_EQ(pixel(1250, 50), (std::vector<int>{0, 0, 255}));  // the top-right corner
  EXPECT_EQ(pixel(1150, 50), (std::vector<int>{0, 0, 0}));
}

TEST_F(BridgeCalls, CheckRewardReadsTheStoredFlag) {
  SettingsStore::shared().setBool("WatchAdLevel7", true);
  SettingsStore::shared().setBool("WatchAdLevel8", false);
  EXPECT_TRUE(demoClass::checkReward("WatchAdLevel7"));
  EXPECT_FALSE(demoClass::checkReward("WatchAdLevel8"));
  EXPECT_FALSE(demoClass::checkReward("NeverWritten"));
  // The answers come from the settings store; the host is not asked.
  EXPECT_TRUE(host_->calls.empty());
}

}  // namespace
}  // namespace bw
