#pragma once
// The wash, third activity of the chain: the chosen car or motorbike stands dirty, with mud on
// both wheels and three tufts of grass caught round each. Five tools come in one at a time from
// beyond the right edge, and each phase ends by itself once its tool's job is done:
//
//   1 scissors      cut each tuft (one tuft per drag; the scissors fly back to the panel)
//   2 tyre scrubber rub the six tyre-foam spots up to full (+3 per contact)
//   3 foam tool     foam the body (+1 per step, at most one step per 0.05 s)
//   4 shower        rinse the foam away (-2 per step) while the wet layer comes up (+2)
//   5 towel         dry the wet layer (-1 per move)
//
// Which phase runs is not stored: a finished tool has the tag 10 and the later ones still wait out
// of sight. Progress lives in opacities (a tuft at 255 stands, any other value is cut). Two gates
// are running actions: a rub or towel sound runs a delay on the background, and while it runs no
// tool is picked up; a foam or shower step runs a 0.05 s delay on the first body-foam spot.
//
// One finger at a time: the held tool belongs to the finger that picked it up; other fingers
// neither move it nor put it back.
#include <array>
#include <string>
#include <vector>

#include "app/scene_frame.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace bw {
class Sprite;
}

namespace brimwash {

class HintAnimation;
class SettingPanel;

class Cleaning : public GameLayer {
 public:
  static bw::RefPtr<bw::Scene> createScene();
  // The pictures the screen loads for a vehicle as it is made and shows its first tool (the
  // tools' working frames come with a pick-up), so a screen before it can have them decoded ahead.
  static std::vector<std::string> pictureNames(bool isCar, int number);

  static constexpr int kToolCount = 5;
  static constexpr int kArrowHintCount = 20;
  // A tool's tag while it can be used, and once its phase is complete.
  static constexpr int kToolReadyTag = 0;
  static constexpr int kToolDoneTag = 10;
  // Touches are taken from this long after creation.
  static constexpr float kTouchStartDelay = 2.0f;
  // Where the tyre-foam spots and the contact patch wait: out of sight.
  static constexpr bw::Vec2 kPark{100000, 100000};
  // A long tool's copy is drawn this far from the finger, which holds its working end, and the
  // contact patch this far.
  static constexpr bw::Vec2 kLongToolOffset{500, -170};
  static constexpr bw::Vec2 kPatchOffset{-70, 0};
  // Tools wait this far right of their resting places.
  static constexpr bw::Vec2 kToolWaitOffset{1000, 0};

  Cleaning();

  bool init() override;
  // Nothing happens per frame; the screen lives on its touches and actions.
  void update(float dt) override {}
  // The back key does nothing here.
  void keyReleased(bw::KeyCode key) override {}

  void CreateVehicle();
  void CreatePanel();
  // Makes the touch listener (not swallowing) and the back-key listener.
  void registerTouch();

  bool touchBegan(const bw::Touch& touch) override;
  void touchMoved(const bw::Touch& touch) override;
  void touchEnded(const bw::Touch& touch) override;
  void touchCancelled(const bw::Touch& touch) override;

  // The arrows for the tool `index` just picked up.
  void ShowHint(int index);
  void HideAllArrowHint();

  bw::Sprite* bgSprite = nullptr;
  bw::Sprite* shadowSprite = nullptr;
  bw::Sprite* vehicleSprite = nullptr;
  bw::Sprite* dirtSprite = nullptr;
  std::array<bw::Sprite*, 2> wheelDirt{};
  std::array<bw::Sprite*, 6> grass{};
  std::array<bw::Sprite*, 6> tyreFoam{};
  std::array<bw::Sprite*, 27> bodyFoam{};
  std::array<bw::Vec2, 2> wheelPos{};
  std::array<bw::Vec2, 6> grassPos{};
  std::array<bw::Vec2, kToolCount> toolPos{};
  std::array<bw::Vec2, 27> foamPos{};
  // The last "soap rub.mp3" or "shower.mp3" started; putting a tool back stops it.
  unsigned int effectId = 0;
  SettingPanel* settingPanel = nullptr;
  std::vector<bw::Sprite*> tools;
  // The copy of the held tool that follows the finger; its tag is the tool's index. Held strongly:
  // it leaves the tree when the tool is put back or its phase ends.
  bw::RefPtr<bw::Sprite> dragTool;
  // Invisible; its box (the brush at scale 3) is the working area of tools 2 to 4.
  bw::Sprite* hitBrush = nullptr;
  bw::Sprite* waterSprite = nullptr;
  bool isToolHeld = false;
  HintAnimation* hint = nullptr;
  std::array<HintAnimation*, kArrowHintCount> arrowHints{};
  // The finger holding the tool.
  int holdingFinger = -1;

 private:
  void pickUpTool(int index, int finger);
  void putToolBack();
  void cutGrass();
  void scrubTyres();
  void foamBody();
  void rinseBody();
  void dryBody();
  // Starts `file` when the sound gate on the background is open, and closes it for `seconds`.
  // Returns the new effect's id, or 0 when the gate was closed.
  unsigned int playGatedSound(const char* file, float seconds);
  // Whether the foam and shower may take a step now, and closing that gate for 0.05 s.
  bool stepGateOpen() const;
  void closeStepGate();
  bool patchTouches(const bw::Sprite* target) const;
  // Phase p (1 to 5) is done.
  void completePhase(int phase);
  void removeDragTool();

  bool isCar_ = true;
  int vehicleNumber_ = 1;
};

}  // namespace brimwash
