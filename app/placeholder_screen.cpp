#include "app/placeholder_screen.h"

#include "app/globals.h"
#include "app/router.h"
#include "engine/core/director.h"
#include "engine/core/log.h"

#include "app/screen_headers.h"
#ifdef BW_HAS_SETTING_PANEL
#include "menus/setting_panel.h"
#endif

namespace brimwash {
namespace {

// A colour per screen, so screenshots of the chain tell the placeholders apart.
bw::Color3 colourFor(int index) {
  static const bw::Color3 kColours[] = {
      {90, 90, 90},    {230, 140, 60}, {200, 80, 80},  {80, 150, 220},
      {90, 180, 110},  {170, 110, 200}, {220, 190, 70},
  };
  if (index < 0 || index >= kChainLength) return {60, 60, 120};
  return kColours[index];
}

}  // namespace

const char* chainSceneName(int index) {
  static const char* const kNames[] = {"LevelScreen", "JIgSaw",    "Repairing", "Cleaning",
                                       "PetrolView",  "V1Tracing", "RacingView"};
  if (index == PlaceholderScreen::kTitleIndex) return "MainScreen";
  if (index < 0 || index >= kChainLength) return "";
  return kNames[index];
}

PlaceholderScreen::PlaceholderScreen(int index)
    : index_(index), activityName_(chainSceneName(index)) {
  setClassName("PlaceholderScreen");
  setName(activityName_);
}

bw::RefPtr<bw::Scene> PlaceholderScreen::createScene(int index) {
  bw::RefPtr<bw::Scene> scene = bw::Scene::create();
  auto layer = bw::makeRef<PlaceholderScreen>(index);
  if (layer->init()) scene->addChild(layer);
  return scene;
}

bool PlaceholderScreen::init() {
  if (!GameLayer::init()) return false;
  bw::logf("placeholder screen for %s", activityName_.c_str());
  addChild(bw::ColorLayer::create(colourFor(index_), 255));
  addTouchHandlers();
  addBackKeyHandler();

#ifdef BW_HAS_SETTING_PANEL
  // The panel also centres this layer on wide screens.
  if (index_ >= 1 && index_ < kChainLength) panel_ = SettingPanel::addTo(this);
#endif
  if (!panel_) centreOnScreen();
  return true;
}

bool PlaceholderScreen::touchBegan(const bw::Touch&) {
  if (finished_) return false;
  finished_ = true;
  finish();
  return true;
}

void PlaceholderScreen::finish() {
  if (index_ == kTitleIndex) {
    bw::Director::shared().replaceScene(sceneForChainIndex(0));
    return;
  }
  if (index_ == 0) {
    isCarLevelScreen = true;
    WhichCar = 1;
    WhichLevel = 1;
    RedirectView(1);
    return;
  }
#ifdef BW_HAS_SETTING_PANEL
  if (panel_) {
    panel_->OpenSettingPanel();
    return;
  }
#endif
  // Without a panel the chain moves on as the loading screen would move it.
  WhichLevel += 1;
  bw::logf("WhichLevel==%d", WhichLevel);
  RedirectView(WhichLevel);
}

}  // namespace brimwash
