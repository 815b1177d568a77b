#include "app/placeholder_screen.h"

#include "app/effects.h"
#include "app/globals.h"
#include "app/router.h"
#include "engine/core/stage.h"
#include "engine/core/log.h"
#include "menus/setting_panel.h"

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
  // The whole visible area: the panel shifts this layer right by WidthAdjust on wide screens.
  const bw::Size visible = bw::Stage::instance().visibleSize();
  auto background = bw::ColorLayer::create(colourFor(index_), 255, visible.width, visible.height);
  background->setPosition(-WidthAdjust, 0);
  addChild(background);
  createSprite(this, "Placeholder_" + activityName_ + ".png", {650, 420});
  addTouchHandlers();
  addBackKeyHandler();
  settingPanel = SettingPanel::addTo(this);  // it also centres this layer on wide screens
  return true;
}

// A tap finishes the stand-in activity: its settings panel offers the next button.
bool PlaceholderScreen::touchBegan(const bw::Touch&) {
  if (finished_) return false;
  finished_ = true;
  settingPanel->OpenSettingPanel();
  return true;
}

}  // namespace brimwash
