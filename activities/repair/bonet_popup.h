#pragma once
// The bonnet close-up of a car's engine bay, opened when tool 7 of the repair reaches the
// battery. A dish slides in from the left and offers one tool at a time: the towel for five dust
// patches, the screwdriver for six screws (one drag each), the oil can for the oil filler, the
// water can for the water filler and the last tool for its fixed spot. Then the close-up closes
// and hands back with PanelCome(6), which opens the battery close-up.
//
// State lives in opacities: a dust patch's is its remaining dirt; a screw is fastened at 255 and
// loosened at 254; a dish tool is offered at 255 and hidden at 0 (it can be picked up whenever it
// is at 255, whether it shows or not). The oil step refuses new touches for 6 s, the dust and
// screw steps for 2 s and the last tool for 1 s; the water step locks nothing.
#include <vector>

#include "activities/repair/repair_popup.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace bw {
class ParticleSystem;
class Sprite;
}  // namespace bw

namespace brimwash {

class BonetPopup : public RepairPopup {
 public:
  static bw::RefPtr<bw::Scene> createScene();
  // A fastened screw and a loosened one.
  static constexpr uint8_t kFastened = 255;
  static constexpr uint8_t kLoosened = 254;
  // A dish tool taken out of the dish.
  static constexpr int kTakenTag = 10;
  enum DishTool { kTowel, kScrewdriver, kOilCan, kWaterCan, kLastTool };

  bool init() override;
  // The arrows for dish tool `tool`: its dust patches, its screws, the oil lid, the water cap or
  // the last tool's spot.
  void ShowHint(int tool) override;

  // Positioned by its lower-left corner; its tools are its children.
  bw::Sprite* dish = nullptr;
  // The splash replayed while dust is rubbed.
  bw::ParticleSystem* mopParticle = nullptr;
  // Its running actions are the dust step's sound gate.
  bw::Sprite* bayPicture = nullptr;
  bw::Sprite* waterCap = nullptr;
  bw::Sprite* oilLid = nullptr;
  std::vector<bw::Sprite*> dishTools;
  std::vector<bw::Sprite*> dust;
  std::vector<bw::Sprite*> screws;
  // The copy of a dish tool that follows the finger; its tag is the dish tool's index.
  bw::RefPtr<bw::Sprite> dragTool;
  bool isToolHeld = false;

 private:
  void pickUpOrPress() override;
  bool isHolding() const override { return isToolHeld; }
  void moveHeld() override;
  void dropHeld() override;
  void pickUp(int tool);
  void rubDust();
  void dustDone();
  void turnScrew();
  void loosenScrew(int k);
  void pourOil();
  void pourWater();
  void placeLastTool();
  // Sends the held copy off to the right.
  void sendDragToolAway();
  // The dish leaves, and `next` is offered in it 2 s later (the dust and screw steps).
  void offerNextAfterExit(int finished, int next);
  // Pours from the copy at `streamPos`: the stream, then after 3 s `done` and the copy goes.
  void pourFrom(bw::Sprite* cap, bw::Vec2 capHome, bw::Vec2 streamPos, float streamScale,
                bool greyStream, int tool);
};

}  // namespace brimwash
