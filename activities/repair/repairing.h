#pragma once
// The repair, second activity of the chain: the chosen vehicle built from its part pictures,
// with damage that seven tools wear away phase by phase, and for cars three close-ups (bulb,
// bonnet, battery) opened as child layers of this screen.
//
// One tool is active at a time (opacity 255, the tapping hand on it). Dragged from the panel,
// it rubs its damage: every touch move that keeps its contact area on an item lowers the item's
// opacity by 3, and below 30 the item is gone (76 contacts from 255). Tool 2 taken to the lamp
// opens the bulb close-up; tool 7 (cars only) taken to the battery marker opens the bonnet
// close-up, which leads to the battery close-up. The close-ups call PanelCome when they close;
// after the last phase the panel leaves and the settings panel offers "next".
//
// While `bgSprite` runs any action (a rubbing sound's gate, the wait before the bulb close-up
// or before the settings panel) and while a close-up (tag 100) is open, new touches pick up
// nothing. One finger at a time: the tool belongs to the finger that picked it; other fingers
// neither move it nor put it back.
#include <array>
#include <string>
#include <vector>

#include "app/scene_frame.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace bw {
class Layer;
class ParticleSystem;
class Sprite;
}  // namespace bw

namespace brimwash {

class HintAnimation;
class SettingPanel;

class Repairing : public GameLayer {
 public:
  static bw::RefPtr<bw::Scene> createScene();
  // The layer on its own; null when its creation step fails.
  static bw::RefPtr<Repairing> create();
  // The pictures the screen is made with for car (isCar) or motorbike `number`, its shared
  // layers' included, for the loading screen to get ready before its first visit.
  static std::vector<std::string> pictureNames(bool isCar, int number);

  // The close-ups' tag and z-order on this layer.
  static constexpr int kPopupTag = 100;
  static constexpr int kPopupZOrder = 100;
  // A tool that has been picked up (or used) carries this tag and cannot be picked up.
  static constexpr int kUsedToolTag = 10;
  static constexpr int kToolCount = 7;
  static constexpr int kArrowCount = 20;
  // Touches are taken from this long after creation.
  static constexpr float kTouchStartDelay = 2.0f;
  // A damage item below this opacity after a contact is gone.
  static constexpr int kRemovedBelow = 30;
  static constexpr int kRubStep = 3;
  // Where a tool or marker waits out of sight.
  static constexpr bw::Vec2 kOutOfSight{100000, 100000};
  // How the dragged tools stand to the finger.
  static constexpr bw::Vec2 kTowelOffset{-30, 50};       // tool 1's picture
  static constexpr bw::Vec2 kTorchOffset{400, -270};     // tool 5's picture
  static constexpr bw::Vec2 kTorchPatchOffset{-70, 50};  // tool 5's contact patch
  static constexpr bw::Vec2 kPatchOffset{-40, 0};        // tools 4 and 6's contact patch

  Repairing();
  ~Repairing() override;

  bool init() override;
  // Nothing happens per frame; the screen lives on its touches and actions.
  void update(float dt) override {}

  void CreateVehicle();
  void CreateDirt();
  void CreatePanel();
  // Makes the touch listener (not swallowing) and the back-key listener (which does nothing).
  void registerTouch();

  bool touchBegan(const bw::Touch& touch) override;
  void touchMoved(const bw::Touch& touch) override;
  void touchEnded(const bw::Touch& touch) override;
  void touchCancelled(const bw::Touch& touch) override;

  // Arrows at the damage still left for tool index `tool` (0 to 6).
  void ShowHint(int tool);
  // The tapping hand and every arrow parked.
  void HideAllArrowHint();
  // The phase switch the close-ups call when they close: 6 opens the battery close-up after
  // 1 s, 7 ends the repair, any other value offers tool index + 1 (2: the lamp is repaired).
  void PanelCome(int index);

  // The lamp part, the last of partSprites (null before CreateVehicle).
  bw::Sprite* lampPart() const;
  // Whether a close-up is open on this layer.
  bool hasPopup() const;

  bw::ParticleSystem* mopParticle = nullptr;
  bw::Sprite* bgSprite = nullptr;
  bw::Sprite* shadowSprite = nullptr;
  bw::Sprite* panelBg = nullptr;
  bw::Sprite* oilPuddle = nullptr;
  bw::Sprite* batterySprite = nullptr;
  bw::Layer* panelLayer = nullptr;
  std::vector<bw::RefPtr<bw::Sprite>> partSprites;
  std::vector<bw::RefPtr<bw::Sprite>> sprayStains;
  std::vector<bw::RefPtr<bw::Sprite>> scratches;
  std::vector<bw::RefPtr<bw::Sprite>> metalDirt;
  std::vector<bw::RefPtr<bw::Sprite>> welderDirt;
  SettingPanel* settingPanel = nullptr;
  // Children of panelLayer; tool n is tools[n - 1].
  std::vector<bw::Sprite*> tools;
  // The copy of a tool that follows the finger, tagged with the tool's index. Held here because
  // it leaves the tree by itself (slid out, or removed when the close-up opens).
  bw::RefPtr<bw::Sprite> dragTool;
  // Never seen: its box is the working area of tools 4, 5 and 6.
  bw::Sprite* hitBrush = nullptr;
  bool isToolHeld = false;
  HintAnimation* hint = nullptr;
  std::array<HintAnimation*, kArrowCount> arrowHints{};
  // The finger holding dragTool.
  int holdingFinger = -1;

 private:
  bool isCar_ = true;
  int vehicleNumber_ = 1;

  void pickUpTool(int i, int finger);
  void dragHeldTool();
  // One contact of the held tool with a list of damage; see the .cpp.
  void rub(const std::vector<bw::RefPtr<bw::Sprite>>& items, const bw::Node* contact, float gate,
           const char* sound, bool splash, bool hideAllOnRemoval);
  void splashAtTool();
  void completePhase(int tool);
  void reachLamp();
  void reachBattery();
  void putToolBack();
  // Tool n shown dimmed, and tool n made the active one.
  void dimTool(int n);
  void activateTool(int n);
  void turnPage();
  void finishRepair();
  // A close-up as a child layer, popping in.
  void openPopup(bw::RefPtr<bw::Layer> popup);
  void openBulbPopup();
  void openBonetPopup();
  void openBatteryPopup();
  bool isHoldingTouch(const bw::Touch& touch) const;
};

}  // namespace brimwash
