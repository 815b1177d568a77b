/*
 * Runs the bulb repair as a chain in which one step unlocks the next. A touch enters through
 * pickUpOrPress(), a drag goes on through moveHeld(), and fitBulb() and press() hand the turn on
 * by raising the next switch's opacity to kPressable. The steps share no counter: the opacities,
 * the new bulb's tag and isToolHeld are the whole state.
 */
#include "activities/repair/bulb_popup.h"

#include <string>

#include "app/effects.h"
#include "app/hint_animation.h"
#include "engine/core/actions.h"
#include "engine/core/sprite.h"

namespace brimwash {

bw::RefPtr<bw::Scene> BulbPopup::createScene() { return makeScene<BulbPopup>(); }

bool BulbPopup::init() {
  if (!initPopup("BulbPopup", "R_BlackTransparent.png")) return false;
  createSprite(this, "RB_Popup.png", vec(kPopupCentre));
  bulbSprite = createSprite(this, "RB_Bulb1.png", vec(kBulbPos));
  holderSprite = createSprite(this, "RB_Bulb_Holder.png", vec(kHolderPos));
  for (int j = 0; j < 2; ++j) {
    const std::string n = std::to_string(j + 1);
    wireSprites[j] = createSprite(this, "RB_wire" + n + ".png", vec(kWireMadePos));
    buttons[j] = createSprite(this, "RB_Button" + n + ".png", vec(kSwitchMadePos));
    // Refuses presses until fitBulb() unlocks switch 1 and press(0) unlocks switch 2.
    buttons[j]->setOpacity(kNotPressable);
  }
  buttons[1]->setPosition(vec(kSwitch2Pos));
  wireSprites[1]->setPosition(vec(kBulbWire2Pos));
  wireSprites[1]->setFlipX(true);
  wireSprites[1]->setRotation(kBulbWire2Turn);
  createSprite(this, "RB_Popup_upper.png", vec(kPopupCentre));

  bw::Sprite* newBulb = createSprite(this, "RB_PanelTool1.png", vec(kNewBulbPos), 15);
  newBulb->setOpacity(150);
  newBulb->setOpacity(255);
  tools.push_back(newBulb);
  addHintLayers();
  if (hint) hint->ShowTapHintHand(newBulb->position(), 0, 0.6f);
  shiftDown(kPopupShift);
  return true;
}

void BulbPopup::ShowHint(int tool) {
  if (hint && tool == 0) hint->ShowArrowHint(vec(kHolderArrow), 0, 0, 0);
}

void BulbPopup::pickUpOrPress() {
  const bw::Sprite* newBulb = tools[0];
  if (hitTest(newBulb) && newBulb->isVisible() && newBulb->tag() != kTakenTag &&
      newBulb->opacity() == 255) {
    pickUpBulb();
    return;
  }
  // The break matters: press(0) makes switch 2 pressable at once, so without it the same touch
  // would go on to be tested against switch 2.
  for (int j = 0; j < 2; ++j) {
    if (hitTest(buttons[j]) && buttons[j]->opacity() == kPressable) {
      press(j);
      break;
    }
  }
}

void BulbPopup::pickUpBulb() {
  if (hint) {
    hint->stopAllActions();
    hint->HideHint();
  }
  TapSound();
  ShowHint(0);
  // Hidden, not removed, so that dropHeld() can offer it again in its old place.
  tools[0]->setVisible(false);
  tools[0]->setTag(kTakenTag);
  dragTool = createSprite(this, "RB_PanelTool1.png", touchPoint, 100);
  dragTool->setTag(0);
  isToolHeld = true;
}

void BulbPopup::press(int j) {
  HideAllArrowHint();
  if (j == 0) {
    if (hint) hint->ShowTapHintHand(buttons[1]->position(), 0, 0.6f);
    buttons[1]->setOpacity(kPressable);
  } else {
    bulbSprite->setImage("RB_Bulb3.png");
    AddParticle(this, bulbSprite->position(), false, true, 100, true);
    AppriciationSound(this);
    runAction(bw::sequence({bw::delay(2), bw::callback([this] { closePopup(2); })}));
  }
  // A press counts once per switch; the turn below is relative, so a second one would turn it
  // further.
  buttons[j]->setOpacity(kNotPressable);
  TapSound();
  buttons[j]->runAction(bw::rotateBy(0.1f, kSwitchTurn));
  wireSprites[j]->runAction(bw::moveTo(0.1f, vec(kBulbWirePressedPos[j])));
}

void BulbPopup::moveHeld() {
  dragTool->setPosition(touchPoint);
  if (dragTool->tag() == 0 && dragTool->boundingBox().containsPoint(vec(kHolderTarget))) fitBulb();
}

// Runs in mid-drag, so the held flag is cleared here: isHolding() is false before the finger
// lifts, and dropHeld() would put the new bulb back on offer.
void BulbPopup::fitBulb() {
  isToolHeld = false;
  HideAllArrowHint();
  AddParticle(this, bulbSprite->position(), false, true, 100, true);
  dragTool->removeFromParent();
  AppriciationSound(this);
  bulbSprite->setImage("RB_Bulb2.png");
  if (hint) hint->ShowTapHintHand(buttons[0]->position(), 0, 0.7f);
  buttons[0]->setOpacity(kPressable);
}

void BulbPopup::dropHeld() {
  HideAllArrowHint();
  if (hint) {
    hint->HideHint();
    hint->ShowTapHintHand(tools[0]->position(), 0, 0);
  }
  isToolHeld = false;
  // Tag and visibility go back together, because pickUpOrPress() tests both.
  tools[0]->setTag(0);
  tools[0]->setVisible(true);
  dragTool->removeFromParent();
}

}  // namespace brimwash
