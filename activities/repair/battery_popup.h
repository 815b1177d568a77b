#pragma once
// The battery close-up, last of a car's repair: two loose cables to connect one after the
// other, each dragged by its clamp (its centre 450 left of and 50 above the finger) and
// connected as soon as its box covers its terminal, before the finger lifts. Then a charge gauge
// slides in and fills, the close-up closes and hands back with PanelCome(7), ending the repair.
#include <vector>

#include "activities/repair/repair_popup.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace bw {
class ProgressBar;
class Sprite;
}  // namespace bw

namespace brimwash {

class BatteryPopup : public RepairPopup {
 public:
  static bw::RefPtr<bw::Scene> createScene();
  // A connected cable's tag.
  static constexpr int kConnectedTag = 10;

  bool init() override;
  // 0 points at cable 1's terminal, 1 at cable 2's.
  void ShowHint(int wire) override;

  bw::Sprite* batteryBody = nullptr;
  bw::Sprite* gaugeFrame = nullptr;
  // Fills from the bottom up while the battery charges.
  bw::ProgressBar* gaugeBar = nullptr;
  // Cable 1 and cable 2.
  std::vector<bw::Sprite*> wires;
  bool isWireHeld = false;
  // The dragged cable; -1 after a drop (read only while isWireHeld).
  int heldWire = -1;
  bw::Vec2 wireRestPos[2];

 private:
  void pickUpOrPress() override;
  bool isHolding() const override { return isWireHeld; }
  void moveHeld() override;
  void dropHeld() override;
  void connect(int wire);
  void charge();
};

}  // namespace brimwash
