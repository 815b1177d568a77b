#pragma once
// The overlay every activity carries: a settings button in a top corner that fans out three
// items (back to the menu, sound switch, more apps), and a next button that stays hidden until
// the activity is finished. It also centres its host on wide screens (the host's x becomes
// WidthAdjust, the panel's own -WidthAdjust, so its buttons keep to the real screen edges).
//
// An activity adds it during its own creation step:
//
//   #include "menus/setting_panel.h"
//   settingPanel = SettingPanel::addTo(this);                   // buttons at the top left
//   settingPanel = SettingPanel::addTo(this, PanelSide::Right); // at the top right (the jigsaw)
//
// and calls settingPanel->OpenSettingPanel() once the activity is complete.
#include <array>
#include <string>
#include <vector>

#include "engine/core/layer.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace bw {
class Menu;
class MenuItem;
}  // namespace bw

namespace brimwash {

// The top corner the settings button and its fan keep to.
enum class PanelSide { Left, Right };

class SettingPanel : public bw::Layer {
 public:
  // The panel's z-order on its activity, and the items' tags (the items' indexes + 1000).
  static constexpr int kZOrder = 1000;
  static constexpr int kSettingsTag = 1000;
  static constexpr int kMenuTag = 1001;
  static constexpr int kSoundTag = 1002;
  static constexpr int kMoreAppsTag = 1003;
  static constexpr int kNextTag = 1004;
  // The exit popup on the panel.
  static constexpr int kExitPopupTag = 1000;
  static constexpr int kExitPopupZOrder = 100;

  // A new panel added to `activity` at z-order 1000, its buttons on `side`; null (logged) when
  // there is no activity.
  // The pictures the panel shows as it is made, for a screen asked ahead for with it.
  static std::vector<std::string> pictureNames();
  // The picture of the button that leads on (next), which the launch checks is installed.
  static std::vector<std::string> buttonPictures();
  static SettingPanel* addTo(bw::Node* activity, PanelSide side = PanelSide::Left);
  // A scene holding a panel of its own.
  static bw::RefPtr<bw::Scene> scene();

  bool init() override;

  // Builds the five items, all but the settings button hidden.
  void setSettingPanel();
  // The activity is complete: every button off for 1 s, the fan spaced out, the next button
  // shown and pulsing.
  void OpenSettingPanel();
  // The items' one callback, dispatching on the sender's tag.
  void ActionOnSettingPanel(bw::MenuItem* sender);
  // Items 0 to 3 and the next button back on.
  void EnabledPanel();

  // 0 settings, 1 menu, 2 sound, 3 more apps, 4 next.
  std::array<bw::MenuItem*, 5> items{};
  // The fan's items are 1 to itemCount.
  int itemCount = 0;
  // 1 while the settings button has the fan spread out.
  int isOpen = 0;
  bw::Menu* settingMenu = nullptr;

 private:
  // The host-dependent step, once the panel sits in its host: the buttons go to the right-hand
  // side if the host asked for it, and the host is centred.
  void placeInHost();
  void toggleFan();
  void openExitPopup();
  void toggleSound();
  void goToNext();
  // Every button off, back on after 1 s (a pending switch-on is replaced).
  void disableForOneSecond();
  void setButtonsEnabled(bool enabled);
  bw::MenuItem* fanItem(int k) const { return items[size_t(k)]; }

  PanelSide side_ = PanelSide::Left;
};

}  // namespace brimwash
