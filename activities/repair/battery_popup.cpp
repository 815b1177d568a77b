/*
 * Runs the battery close-up as a chain in which each success starts the next stage: cable 1, cable
 * 2, then the charge. A touch picks up a cable, moves carry it, and connect() fires from a move,
 * not from the lift. isWireHeld and heldWire hold the drag and are cleared together, by a
 * connection or by a drop; the waits between stages are delayed callbacks.
 */
#include "activities/repair/battery_popup.h"

#include <string>

#include "app/effects.h"
#include "app/hint_animation.h"
#include "engine/core/actions.h"
#include "engine/core/sprite.h"
#include "engine/widgets/progress_bar.h"

namespace brimwash {
namespace {

const char* const kLoosePicture[2] = {"R_BatteryPopup_Wire1_1.png", "R_BatteryPopup_Wire2_1.png"};
const char* const kConnectedPicture[2] = {"R_BatteryPopup_Wire1_2.png",
                                          "R_BatteryPopup_Wire2_2.png"};

}  // namespace

bw::RefPtr<bw::Scene> BatteryPopup::createScene() { return makeScene<BatteryPopup>(); }

bool BatteryPopup::init() {
  if (!initPopup("BatteryPopup", "R_BlackTransparent.png")) return false;
  createSprite(this, "RBattery_Popup.png", vec(kPopupCentre));
  batteryBody = createSprite(this, "RBattery_Battery.png", vec(kBatteryBodyPos));
  for (int i = 0; i < 2; ++i) {
    wireRestPos[i] = vec(kWireRestPos[i]);
    wires.push_back(createSprite(this, kLoosePicture[i], vec(kWireStartPos), 15));
  }
  wires[0]->setOpacity(255);
  // Only cable 1 slides in now; connect() brings in cable 2 once this one is in place.
  ToolEntry(wires[0], wireRestPos[0], 0);
  addHintLayers();

  gaugeFrame = createSprite(this, "RBattery_Pogress.png", vec(kGaugeStartPos));
  auto bar = bw::ProgressBar::create(bw::Sprite::create("R_Battery_Bar.png"));
  bar->setMidpoint({0.5f, 0});
  bar->setBarChangeRate({0, 1});
  bar->setPercentage(0);
  const bw::Size frame = gaugeFrame->contentSize();
  bar->setPosition(frame.width / 2, frame.height / 2);
  gaugeBar = bar.get();
  gaugeFrame->addChild(bar);

  if (hint) hint->ShowTapHintHand(vec(kWireHandPos[0]), 0, 0.6f);
  shiftDown(kPopupShift);
  return true;
}

// Other numbers are ignored, which also keeps the index inside the two terminals.
void BatteryPopup::ShowHint(int wire) {
  if (hint && (wire == 0 || wire == 1)) hint->ShowArrowHint(vec(kTerminalMark[wire]), 0, 0, 0);
}

// The loop ends as soon as a cable is held, so one touch never lifts two. A connected cable is
// ruled out by its tag and stays on its terminal.
void BatteryPopup::pickUpOrPress() {
  for (int i = 0; i < 2 && !isWireHeld; ++i) {
    const bw::Sprite* wire = wires[i];
    if (hitTest(wire) && wire->isVisible() && wire->tag() != kConnectedTag &&
        wire->opacity() == 255) {
      if (hint) {
        hint->stopAllActions();
        hint->HideHint();
      }
      TapSound();
      heldWire = i;
      ShowHint(i);
      isWireHeld = true;
    }
  }
}

void BatteryPopup::moveHeld() {
  bw::Sprite* wire = wires[heldWire];
  // With the finger at (900, 300) the cable's centre is at (450, 350), so the clamp end stays
  // under the finger.
  wire->setPosition(touchPoint + vec(kWireHoldOffset));
  if (wire->boundingBox().containsPoint(vec(kTerminalPoint[heldWire]))) connect(heldWire);
}

// The index is passed by value, so it still names the cable after heldWire is reset to -1. The
// follow-up runs on this layer, apart from the cable's own actions.
void BatteryPopup::connect(int i) {
  bw::Sprite* wire = wires[i];
  // A slide still under way (in, or back after a drop) would carry the cable off its terminal.
  wire->stopAllActions();
  wire->setImage(kConnectedPicture[i]);
  HideAllArrowHint();
  wire->setPosition(vec(kWireConnectedPos[i]));
  wire->setTag(kConnectedTag);
  heldWire = -1;
  isWireHeld = false;
  AddParticle(this, vec(kWireBurstPos[i]), false, true, 100, true);
  AppriciationSound(this);
  if (i == 0) {
    runAction(bw::sequence({bw::delay(1), bw::callback([this] {
                              if (hint) hint->ShowTapHintHand(vec(kWireHandPos[1]), 0, 1.0f);
                              ToolEntry(wires[1], wireRestPos[1], 0);
                            })}));
  } else {
    runAction(bw::sequence({bw::delay(1), bw::callback([this] { charge(); })}));
  }
}

// The gauge slides in during the first second, fills from 1 s to 4 s, and the close-up closes at 5
// s, leaving a second for the burst and the praise.
void BatteryPopup::charge() {
  ToolEntry(gaugeFrame, vec(kGaugePos), 0);
  gaugeBar->runAction(bw::sequence({bw::delay(1), bw::progressTo(3, 100), bw::callback([this] {
                                      AddParticle(this, vec(kPopupCentre), false, true, 100, true);
                                      AppriciationSound(this);
                                    }),
                                    bw::delay(1), bw::callback([this] { closePopup(7); })}));
}

// heldWire must be read for the hand and the slide home before it is reset, as -1 is no valid
// index.
void BatteryPopup::dropHeld() {
  HideAllArrowHint();
  if (hint) {
    hint->HideHint();
    hint->ShowTapHintHand(vec(kWireHandPos[heldWire]), 0, 1.0f);
  }
  wires[heldWire]->runAction(bw::moveTo(0.1f, wireRestPos[heldWire]));
  heldWire = -1;
  isWireHeld = false;
}

}  // namespace brimwash
