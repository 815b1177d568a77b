#pragma once
// The filling station, fourth activity of the chain: the chosen car or motorbike stands between
// a petrol pump and an air pump. The player opens the fuel cap, drags the petrol nozzle onto it
// and watches the fuel gauge fill; then drags the air hose to the front tyre's valve three times
// until the tyre is full. Each success earns a burst and a praise; the last one opens the
// settings panel, whose next button leads on.
//
// State lives on the sprites: a pump is offered at opacity 255 (254 when not) and may be picked
// up only while its tag is not kUsedTag; the dragged nozzle or hose carries the index of the pump
// it came from as its tag. While the background runs an action the screen is locked: a touch
// that begins then is refused for its whole life, even if the lock ends before the finger lifts.
//
// One finger holds the nozzle or hose: other fingers neither move it nor let it go. A cancelled
// touch keeps it held, and the next finger down carries on the drag.
#include <array>
#include <string>
#include <vector>

#include "app/scene_frame.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/core/sprite.h"

namespace bw {
class ProgressBar;
}

namespace brimwash {

class HintAnimation;
class SettingPanel;

class PetrolView : public GameLayer {
 public:
  static bw::RefPtr<bw::Scene> createScene();
  // The pictures the station loads when it is made for that vehicle, and its first frames.
  static std::vector<std::string> pictureNames(bool isCar, int number);

  // Indexes into `pumps`, also the dragged sprite's tag.
  static constexpr int kPetrolPump = 0;
  static constexpr int kAirPump = 1;
  // A pump whose nozzle or hose is out, or that has done its job.
  static constexpr int kUsedTag = 10;
  static constexpr uint8_t kOffered = 255;
  static constexpr uint8_t kNotOffered = 254;
  // Where the finger holds the nozzle and the hose: their working ends are this far from it.
  static constexpr bw::Vec2 kNozzleFromFinger{-200, -100};
  static constexpr bw::Vec2 kHoseFromFinger{-200, 0};
  // The touch locks while the fuel flows and while a tyre is pumped.
  static constexpr float kFuelLock = 6.0f;
  static constexpr float kAirLock = 4.0f;
  // The tyre is full after this many inflations.
  static constexpr int kInflations = 3;
  // Where the fuel gauge waits and where it slides in.
  static constexpr bw::Vec2 kGaugeParked{2012, 187};
  static constexpr bw::Vec2 kGaugeShown{1212, 187};

  PetrolView();

  bool init() override;

  bool touchBegan(const bw::Touch& touch) override;
  void touchMoved(const bw::Touch& touch) override;
  void touchEnded(const bw::Touch& touch) override;
  void touchCancelled(const bw::Touch& touch) override;
  // The back key has no effect on this screen.
  void keyReleased(bw::KeyCode) override {}

  // Hides the arrows of all twenty arrow layers (not the tapping hand).
  void HideAllArrowHint();
  // What every activity offers; nothing on this screen calls them.
  void Enable_Keyback();
  void ShowHint(int n);
  void ToolsEntry(int n) {}

  SettingPanel* settingPanel = nullptr;
  // 0 the petrol pump, 1 the air pump; held while they are in the list.
  std::vector<bw::RefPtr<bw::Sprite>> pumps;
  bw::Sprite* vehicleSprite = nullptr;
  // The fuel cap, closed or open.
  bw::Sprite* tankSprite = nullptr;
  // The flat tyre over the front wheel: three pictures, then hidden.
  bw::Sprite* wheelAirSprite = nullptr;
  // The inflation that comes next: 1 to 3, 4 once the tyre is full.
  int wheelStep = 1;
  HintAnimation* hint = nullptr;
  std::array<HintAnimation*, 20> arrowHints{};
  // The nozzle or hose made last; it may leave the tree, so it is held.
  bw::RefPtr<bw::Sprite> pipeSprite;
  bool isDragging = false;
  // The finger that holds pipeSprite; -1 after a cancel, until the next finger takes over.
  int holdingFinger = -1;
  // The background, also the guard of the touch lock.
  bw::Sprite* bgSprite = nullptr;
  bw::Sprite* gaugeFrame = nullptr;
  bw::ProgressBar* gaugeBar = nullptr;

 private:
  void buildPumps();
  void buildVehicle(bool isCar, int number);
  void placeCapAndValve(bool isCar, int number);
  void buildHints();
  void buildGauge();

  void openCap();
  void closeCap();
  std::string capPicture(bool open) const;
  void pickUp(int pump);
  // Whether this touch moves or lets go of the held nozzle or hose.
  bool isHoldingTouch(const bw::Touch& touch) const;
  void dragNozzle();
  void dragHose();
  void fuelUp();
  void inflate(int step);
  // The praise and the hose put away once a tyre step is done.
  void stepReward();
  void offerAirPump();
  void returnPipe();

  bool isCar_ = true;
  int vehicleNumber_ = 1;
};

}  // namespace brimwash
