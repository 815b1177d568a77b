/*
 * Runs the panel of buttons that an activity carries: a settings button that fans out three
 * others, and a next button that leads to the loading screen. Taps on the menu items arrive at
 * ActionOnSettingPanel, which dispatches by tag unless an action is running on the panel itself.
 * An activity reports its end through OpenSettingPanel, which reveals the next button. The sound
 * state lives in the global `music`, so a panel made later starts with the matching picture.
 */
#include "app/setting_panel.h"

#include <string>
#include <vector>

#include "app/effects.h"
#include "app/exit_popup.h"
#include "app/globals.h"
#include "app/router.h"
#include "app/scene_frame.h"
#include "bridge/adbloom.h"
#include "engine/audio/audio.h"
#include "engine/core/actions.h"
#include "engine/core/stage.h"
#include "engine/core/log.h"
#include "engine/widgets/menu.h"
#include "engine/widgets/menu_item.h"

namespace brimwash {
namespace {

struct ItemSpec {
  const char* image;
  int tag;
};

// The order matters: the code reaches buttons by index (0 settings, 1 menu, 2 sound, 4 next), and
// `items` is filled in this same order.
constexpr ItemSpec kItems[] = {
    {"Setting_Setting.png", SettingPanel::kSettingsTag},
    {"Setting_Menu.png", SettingPanel::kMenuTag},
    {"Setting_SoundOn.png", SettingPanel::kSoundTag},
    {"Setting_MoreApp.png", SettingPanel::kMoreAppsTag},
    {"Setting_Next.png", SettingPanel::kNextTag},
};

constexpr const char* kSoundOn = "Setting_SoundOn.png";
constexpr const char* kSoundOff = "Setting_SoundOff.png";
constexpr int kNext = 4;
// How long the fan takes to move and every button stays off after a move.
constexpr float kFanSeconds = 1.0f;
// Waited after creation, so the panel knows its host.
constexpr float kPlaceDelay = 0.005f;
// The volume the panel's sound switch mutes the music to.
constexpr float kMutedVolume = 1e-7f;

bw::Size visibleSize() { return bw::Stage::instance().visibleSize(); }

}  // namespace

// The host's child list keeps the panel alive; the returned pointer owns nothing and must not
// outlive it there. init() has already run when side_ is set, which is why the placing that reads
// side_ is delayed.
SettingPanel* SettingPanel::addTo(bw::Node* activity, PanelSide side) {
  if (!activity) {
    bw::log("SettingPanel: no activity to add the panel to");
    return nullptr;
  }
  bw::RefPtr<SettingPanel> panel = makeLayer<SettingPanel>();
  if (!panel) return nullptr;
  panel->side_ = side;
  activity->addChild(panel, kZOrder);
  return panel.get();
}

std::vector<std::string> SettingPanel::buttonPictures() { return {kItems[kNext].image}; }

std::vector<std::string> SettingPanel::pictureNames() {
  std::vector<std::string> names;
  for (const ItemSpec& item : kItems) names.push_back(item.image);
  return names;
}

bw::RefPtr<bw::Scene> SettingPanel::scene() { return makeScene<SettingPanel>(); }

bool SettingPanel::init() {
  if (!bw::Layer::init()) return false;
  setClassName("SettingPanel");
  setSettingPanel();
  runAction(bw::sequence({bw::delay(kPlaceDelay), bw::callback([this] { placeInHost(); })}));
  return true;
}

void SettingPanel::setSettingPanel() {
  const bw::Size win = visibleSize();
  // Counts the fan's buttons without the settings button, so loops from 0 to itemCount cover four
  // items and loops from 1 cover three.
  itemCount = 3;

  std::vector<bw::RefPtr<bw::MenuItem>> made;
  for (size_t i = 0; i < items.size(); ++i) {
    auto item = bw::MenuItem::create(
        kItems[i].image, kItems[i].image,
        [this](bw::MenuItem* sender) { ActionOnSettingPanel(sender); });
    item->setTag(kItems[i].tag);
    items[i] = item.get();
    made.push_back(item);
  }

  items[kNext]->setPosition(win.width - 70, win.height - 120);
  items[kNext]->setVisible(false);

  auto menu = bw::Menu::create(made);
  menu->setPosition(0, 0);
  settingMenu = menu.get();
  addChild(menu);

  // The volume is touched only when sound is off; a panel made with sound on leaves it as it
  // stands.
  if (!music) {
    items[2]->setNormalImage(kSoundOff);
    bw::Audio::shared().setBackgroundMusicVolume(0);
  }

  // The fan starts closed: all four buttons share one spot and only the settings button shows.
  for (int i = 0; i <= itemCount; ++i) {
    items[size_t(i)]->setPosition(70, win.height - 120);
    items[size_t(i)]->setEnabled(true);
    items[size_t(i)]->setVisible(i == 0);
  }

  isOpen = 0;
  // Lowers the whole panel: with a visible height of 768 the buttons stand at 648 in the panel and
  // 568 in its host.
  setPositionY(-80);
}

void SettingPanel::placeInHost() {
  if (side_ == PanelSide::Right) {
    const bw::Size win = visibleSize();
    // Keeps the next button 135 to the left of the fan: at a width of 1136 they stand at 931 and
    // 1066.
    items[kNext]->setPosition(win.width - 205, win.height - 120);
    for (int i = 0; i <= itemCount; ++i)
      items[size_t(i)]->setPosition(win.width - 70, win.height - 120);
  }
  // The two shifts cancel out: with WidthAdjust at 100 the host moves to 100 and the panel to -100
  // inside it, so the activity is centred while the buttons keep to the screen's edges.
  if (parent()) parent()->setPositionX(WidthAdjust);
  setPositionX(-WidthAdjust);
}

void SettingPanel::ActionOnSettingPanel(bw::MenuItem* sender) {
  if (runningActionCount() > 0) return;  // a creation, menu or next delay is still running
  switch (sender->tag()) {
    case kSettingsTag: toggleFan(); break;
    case kMenuTag: openExitPopup(); break;
    case kSoundTag: toggleSound(); break;
    case kMoreAppsTag: Adbloom::showMoreApps(); break;
    case kNextTag: goToNext(); break;
    default: break;
  }
}

// Each button k drops k heights below the fan's starting spot: from y 648 with a height of 90 they
// go to 558, 468 and 378. Closing brings them back to the settings button and hides them only
// after the move.
void SettingPanel::toggleFan() {
  ScaleInOutEffectOnce(items[0]);
  TapSound();
  const bw::Vec2 button = items[0]->position();
  const bw::Vec2 first = fanItem(1)->position();
  isOpen = isOpen ? 0 : 1;
  for (int k = 1; k <= itemCount; ++k) {
    bw::MenuItem* item = fanItem(k);
    item->stopAllActions();
    // The stopped action may have left the item part-scaled, which would distort the height
    // measured below.
    item->setScale(1.0f);
    if (isOpen) {
      const float h = item->boundingBox().height;
      const bw::Vec2 to{first.x, first.y - float(k) * h};
      item->runAction(bw::spawn({bw::show(), bw::easeBackOut(bw::moveTo(kFanSeconds, to))}));
    } else {
      item->runAction(bw::sequence({bw::moveTo(kFanSeconds, button), bw::hide()}));
    }
  }
  // The buttons stay off as long as the move lasts, so a new toggle does not measure from a button
  // still on its way.
  disableForOneSecond();
}

void SettingPanel::openExitPopup() {
  // A tap the popup let through during its own short lock must not stack a second popup.
  if (childByTag(kExitPopupTag)) return;
  // Comes before TapSound, which would otherwise be cut off as well.
  bw::Audio::shared().stopAllEffects();
  ScaleInOutEffectOnce(items[1]);
  TapSound();
  // During this half second the panel has a running action, so ActionOnSettingPanel ignores
  // further taps; the tag check above takes over once the popup is added. If the popup cannot be
  // made, nothing is added and a later tap can try again.
  runAction(bw::sequence({
      bw::delay(0.5f),
      bw::callback([this] {
        if (bw::RefPtr<ExitPopup> popup = makeLayer<ExitPopup>())
          addChild(popup, kExitPopupZOrder, kExitPopupTag);
      }),
  }));
}

void SettingPanel::toggleSound() {
  ScaleInOutEffectOnce(items[2]);
  TapSound();
  music = !music;
  // Only the volume changes; the music is not stopped, so switching back on needs no restart.
  bw::Audio::shared().setBackgroundMusicVolume(music ? BgVolume : kMutedVolume);
  items[2]->setNormalImage(music ? kSoundOn : kSoundOff);
}

// The buttons go off at once, and the running delay also makes ActionOnSettingPanel refuse taps
// until the scene is replaced.
void SettingPanel::goToNext() {
  setButtonsEnabled(false);
  TapSound();
  runAction(bw::sequence({
      bw::delay(1.0f),
      bw::callback([] { bw::Stage::instance().replaceScene(loadingScene()); }),
  }));
}

void SettingPanel::OpenSettingPanel() {
  disableForOneSecond();
  const bw::Vec2 first = fanItem(1)->position();
  for (int k = 1; k <= itemCount; ++k) {
    bw::MenuItem* item = fanItem(k);
    item->stopAllActions();
    const float h = item->boundingBox().height;
    // Spaced 10 wider than in toggleFan: from y 648 with a height of 90 the buttons go to 548, 448
    // and 348.
    const bw::Vec2 to{first.x, first.y - (h + 10) * float(k)};
    item->runAction(bw::easeBackOut(bw::moveTo(kFanSeconds, to)));
  }
  // The next button becomes visible at once but takes no taps until disableForOneSecond's timer
  // fires.
  items[kNext]->setVisible(true);
  ScaleInOutEffect(items[kNext]);
}

void SettingPanel::EnabledPanel() { setButtonsEnabled(true); }

void SettingPanel::disableForOneSecond() {
  setButtonsEnabled(false);
  runAfterDelay(
      "EnabledPanel", [this](float) { EnabledPanel(); }, kFanSeconds);
}

// Covers hidden buttons too; being enabled does not make a button visible.
void SettingPanel::setButtonsEnabled(bool enabled) {
  for (bw::MenuItem* item : items) item->setEnabled(enabled);
}

}  // namespace brimwash
