#pragma once
// An activity as the settings panel sees one: a layer of a given class that adds its panel in
// its creation step and counts the touches that reach it.
#include <string>

#include "app/scene_frame.h"
#include "engine/widgets/menu_item.h"
#include "app/setting_panel.h"
#include "tests/menus/menus_fixture.h"

namespace brimwash::testing {

class StubActivity : public GameLayer {
 public:
  StubActivity(std::string className, PanelSide side) : side_(side) {
    setClassName(std::move(className));
  }
  bool init() override {
    if (!GameLayer::init()) return false;
    addTouchHandlers();
    addBackKeyHandler();
    settingPanel = SettingPanel::addTo(this, side_);
    return true;
  }
  bool touchBegan(const bw::Touch&) override {
    ++touches;
    return true;
  }

  SettingPanel* settingPanel = nullptr;
  int touches = 0;

 private:
  PanelSide side_;
};

inline SceneMaker activity(const std::string& className, PanelSide side = PanelSide::Left) {
  return [className, side] {
    auto scene = bw::Scene::create();
    auto layer = bw::makeRef<StubActivity>(className, side);
    if (layer->init()) scene->addChild(layer);
    return scene;
  };
}

inline StubActivity* activityOf(bw::TestDriver& driver) {
  return static_cast<StubActivity*>(driver.mainLayer());
}

inline bw::Vec2 worldPositionOf(const bw::Node* node) { return node->anchorWorldPosition(); }

// Opens the fan and waits until its buttons work again.
inline void openFan(bw::TestDriver& driver, SettingPanel* panel) {
  tapOn(driver, panel->items[0]);
  driver.wait(1.0);
}

}  // namespace brimwash::testing
