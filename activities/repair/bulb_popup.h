#pragma once
// The bulb close-up of the vehicle's lamp, for cars and motorbikes alike: the new bulb is dragged
// from the right into the holder (it fits as soon as its copy covers the holder's point, before
// the finger lifts), then switch 1 and then switch 2 are pressed, each moving its wire; the bulb
// lights and 2 s later the close-up closes and hands back with PanelCome(2).
#include <vector>

#include "activities/repair/repair_popup.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace bw {
class Sprite;
}

namespace brimwash {

class BulbPopup : public RepairPopup {
 public:
  static bw::RefPtr<bw::Scene> createScene();
  // A switch that can be pressed, and one that cannot (not yet its turn, or pressed).
  static constexpr uint8_t kPressable = 255;
  static constexpr uint8_t kNotPressable = 254;
  // The new bulb once it has been picked up.
  static constexpr int kTakenTag = 10;

  bool init() override;
  // 0 points at the holder.
  void ShowHint(int tool) override;

  // Broken, then the new bulb in place, then lit.
  bw::Sprite* bulbSprite = nullptr;
  bw::Sprite* holderSprite = nullptr;
  // Switch 1 and switch 2.
  bw::Sprite* buttons[2] = {};
  bw::Sprite* wireSprites[2] = {};
  // The new bulb waiting on the right.
  std::vector<bw::Sprite*> tools;
  // The copy of the new bulb that follows the finger.
  bw::RefPtr<bw::Sprite> dragTool;
  bool isToolHeld = false;

 private:
  void pickUpOrPress() override;
  bool isHolding() const override { return isToolHeld; }
  void moveHeld() override;
  void dropHeld() override;
  void pickUpBulb();
  void fitBulb();
  void press(int j);
};

}  // namespace brimwash
