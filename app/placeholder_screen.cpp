#include "app/placeholder_screen.h"

#include "app/effects.h"
#include "app/globals.h"
#include "engine/core/stage.h"
#include "engine/core/log.h"
#include "app/setting_panel.h"

namespace brimwash {
namespace {

// The chain table's colour for the screen, so screenshots of the chain tell the placeholders apart.
bw::Color3 colourFor(int index) {
  const ChainStep* step = chainStep(index);
  if (!step) return {60, 60, 120};
  return {step->red, step->green, step->blue};
}

}  // namespace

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
  createSprite(this, placeholderPictureName(activityName_), {650, 420});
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
