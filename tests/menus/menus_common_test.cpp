// What every menu screen and popup shares: the ads each one asks for as it is built, the back
// key doing nothing, and the touch log lines.
#include <gtest/gtest.h>

#include "app/exit_popup.h"
#include "menus/level_screen.h"
#include "menus/loading_screen.h"
#include "menus/main_level_screen.h"
#include "menus/main_screen.h"
#include "menus/watch_ad_popup.h"
#include "tests/menus/stub_activity.h"

namespace brimwash::testing {
namespace {

struct ScreenCase {
  const char* name;
  SceneMaker make;
  std::vector<std::string> adsAtCreation;
};

void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }

// The icon ad's zero box at the design origin: the bottom-left corner, 768 pixels down.
const std::string kHideIcon = "showIconAd [0,768,0,0]";
const std::string kHideBanner = "hideBanner []";
const std::string kHideRectangle = "rectangleBannerHide []";

// A settings panel with its exit popup open, as the menu button leaves it.
bw::RefPtr<bw::Scene> activityWithExitPopup() {
  bw::RefPtr<bw::Scene> scene = activity("Cleaning")();
  auto* host = static_cast<StubActivity*>(scene->children().front().get());
  host->settingPanel->addChild(makeLayer<ExitPopup>(), SettingPanel::kExitPopupZOrder,
                               SettingPanel::kExitPopupTag);
  return scene;
}

std::vector<ScreenCase> screens() {
  return {
      {"MainScreen", MainScreen::createScene, {kHideRectangle, kHideBanner, kHideIcon}},
      {"MainLevelScreen", MainLevelScreen::createScene, {kHideIcon, kHideBanner, kHideRectangle}},
      {"LevelScreen", LevelScreen::createScene, {kHideIcon, kHideBanner, kHideRectangle}},
      {"Loading_Screen",
       Loading_Screen::createScene,
       {kHideIcon, kHideBanner, "interstitialAd []", "showRectangleBanner [4]"}},
      {"WatchAdPopup", WatchAdPopup::createScene, {}},
      {"ExitPopup", activityWithExitPopup, {kHideBanner, "showRectangleBanner [4]", kHideIcon}},
  };
}

// The title, category and vehicle selection.
std::vector<ScreenCase> menuStyleScreens() {
  std::vector<ScreenCase> all = screens();
  all.resize(3);
  return all;
}

class EveryScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(EveryScreen, AsksForItsAdsAsItIsBuilt) {
  auto driver = sceneDriver(GetParam().make);
  driver->launch();
  EXPECT_EQ(hostCalls(*driver), GetParam().adsAtCreation);
}

TEST_P(EveryScreen, TheBackKeyDoesNothing) {
  auto driver = sceneDriver(GetParam().make);
  driver->launch();
  driver->wait(1.5);  // past the loading screen's key switch-on and the popup's registration
  const std::string scene = driver->sceneName();
  driver->clearLog();
  const size_t audioCalls = driver->audioCalls().size();
  driver->pressBack();
  driver->wait(0.5);
  EXPECT_EQ(driver->sceneName(), scene);
  EXPECT_TRUE(driver->logLines().empty());
  EXPECT_EQ(driver->audioCalls().size(), audioCalls);
}

INSTANTIATE_TEST_SUITE_P(Menus, EveryScreen, ::testing::ValuesIn(screens()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The menu-style screens log where a touch ended, in their own space, and a cancelled touch.
class TouchLog : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(TouchLog, EndsAndCancelsAreLoggedInTheLayersSpace) {
  auto driver = sceneDriver(GetParam().make, surface(1920, 1080));
  driver->launch();
  const float x = 1300 - 10 + WidthAdjust;  // a point that hits no button
  driver->touchDown({x, 20});
  driver->touchMove({x, 21});
  driver->touchUp({x, 22});
  EXPECT_TRUE(driver->hasLogLine("Vec2(1290,22)"));
  driver->touchDown({x, 20});
  driver->touchCancel({x, 20});
  EXPECT_TRUE(driver->hasLogLine("touch cancelled"));
}

INSTANTIATE_TEST_SUITE_P(MenuStyle, TouchLog, ::testing::ValuesIn(menuStyleScreens()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
}  // namespace brimwash::testing
