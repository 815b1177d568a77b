/*
 * Runs a close-up in which tools from a sliding dish are used in a fixed order: towel,
 * screwdriver, oil can, water can, last tool. Picking one up hides it in the dish and makes a
 * copy, dragTool, whose tag says which step a move performs. Opacity doubles as state: a dish tool
 * can be picked up only at 255, a dust patch is gone at 0, and a screw is fastened or loosened by
 * its value. Each finished step makes the next tool opaque while the dish is away, so the order
 * holds without a step counter. The last tool closes the close-up.
 */
#include "activities/repair/bonet_popup.h"

#include <algorithm>
#include <string>

#include "app/effects.h"
#include "app/globals.h"
#include "app/hint_animation.h"
#include "engine/core/actions.h"
#include "engine/core/sprite.h"
#include "engine/particles/particle_system.h"

namespace brimwash {
namespace {

// A contact wears a dust patch by this much; below kGoneBelow it is gone.
constexpr uint8_t kRubStep = 3;
constexpr uint8_t kGoneBelow = 30;
// These two gates are lengths of a delay action used as a timer: while it runs, the towel's sound
// or the splash is not started again.
constexpr float kTowelGate = 0.68f;
constexpr float kSplashGate = 0.8f;
// How long each step keeps new touches out.
constexpr float kDustLock = 2.0f;
constexpr float kScrewLock = 2.0f;
constexpr float kOilLock = 6.0f;
constexpr float kLastToolLock = 1.0f;
const bw::Vec2 kAwayToTheRight{1000, 0};

const char* const kDishToolPicture[BonetPopup::kLastTool + 1] = {
    "R_Bonet_PanelTool1.png", "R_Bonet_PanelTool2.png", "R_Bonet_PanelTool3.png",
    "R_Bonet_PanelTool4.png", "R_Bonet_PanelTool5.png"};

bool intersects(const bw::Node* a, const bw::Node* b) {
  return a->boundingBox().intersects(b->boundingBox());
}

// A cap or lid hops aside, or back home, in one arc.
void hopTo(bw::Node* cap, bw::Vec2 place) { cap->runAction(bw::jumpTo(0.2f, place, 50, 1)); }

}  // namespace

bw::RefPtr<bw::Scene> BonetPopup::createScene() { return makeScene<BonetPopup>(); }

bool BonetPopup::init() {
  if (!initPopup("BonetPopup", "R_BonetBG.png")) return false;
  bayPicture = createSprite(this, "R_BonetPopUp_Bonet" + std::to_string(WhichCar) + ".png",
                            vec(kPopupCentre));
  // Patches and screws are made far outside the screen and get their real places in the loops
  // below.
  const bw::Vec2 park{100000, 100000};
  for (int k = 1; k <= kDustCount; ++k)
    dust.push_back(createSprite(this, "R_BonetDust" + std::to_string(k) + ".png", park));
  for (int k = 0; k < kScrewCount; ++k) {
    screws.push_back(createSprite(this, "R_Bonet_BonetScroo_1.png", park));
    screws.back()->setFlipX(k >= 3);
  }
  for (int k = 0; k < kScrewCount; ++k) screws[k]->setPosition(vec(kScrewPos[k]));
  for (int k = 0; k < kDustCount; ++k) dust[k]->setPosition(vec(kDustPos[k]));
  waterCap = createSprite(this, "R_Bonet_WaterTool.png", vec(kWaterCapPos));
  oilLid = createSprite(this, "R_Bonet_oilHood_lid1.png", vec(kOilLidPos));

  dish = createSprite(this, "R_BonetDish.png", vec(kDishStartPos), 15);
  // The dish is placed by its lower left corner. The tools are its children, so they slide in and
  // out with it.
  dish->setAnchorPoint({0, 0});
  for (int i = 0; i < kDishToolCount; ++i) {
    dishTools.push_back(createSprite(dish, kDishToolPicture[i], vec(kDishToolPos[i]), 15));
    dishTools.back()->setOpacity(0);
  }
  // Only the towel is on offer at first; the clear tools fail the opacity test in pickUpOrPress().
  dishTools[kTowel]->setOpacity(255);
  addHintLayers();

  auto splash = bw::ParticleSystem::create("Classroom_MopWaterParticle.plist");
  splash->setPosition(0, 0);
  splash->stop();
  mopParticle = splash.get();
  addChild(splash, 50);

  ToolEntry(dish, vec(kDishRestPos), 0.5f);
  if (hint) hint->ShowTapHintHand(vec(kDishHandPos), 0, 0.6f);
  shiftDown(kBonetPopupShift);
  return true;
}

// Points at what the tool still has left to do. For dust the arrow's number is the patch's number,
// which lets rubDust() hide the arrow of one cleared patch and leave the others.
void BonetPopup::ShowHint(int tool) {
  auto arrow = [this](int k, bw::Vec2 at) {
    if (arrowHints[k]) arrowHints[k]->ShowArrowHint(at, 0, 0, 0);
  };
  const bw::Vec2 above{0, 50};
  switch (tool) {
    case kTowel:
      for (int k = 0; k < kDustCount; ++k)
        if (dust[k]->opacity() != 0) arrow(k, dust[k]->position() + above);
      break;
    case kScrewdriver:
      for (int k = 0; k < kScrewCount; ++k)
        if (screws[k]->opacity() == kFastened) arrow(k, screws[k]->position() + above);
      break;
    case kOilCan: arrow(0, oilLid->position() + above); break;
    case kWaterCan: arrow(0, waterCap->position() + above); break;
    case kLastTool: arrow(0, vec(kLastToolArrow)); break;
    default: break;
  }
}

void BonetPopup::pickUpOrPress() {
  for (int i = 0; i < kDishToolCount && !isToolHeld; ++i)
    if (hitTest(dishTools[i]) && dishTools[i]->opacity() == 255) pickUp(i);
}

void BonetPopup::pickUp(int i) {
  if (hint) {
    hint->stopAllActions();
    hint->HideHint();
  }
  TapSound();
  ShowHint(i);
  bw::Sprite* tool = dishTools[i];
  tool->setVisible(false);
  // The dish tool keeps its opacity of 255 while it is hidden, so dropHeld() only has to show it
  // again.
  tool->setTag(kTakenTag);
  dragTool = createSprite(this, tool->texture(), touchPoint, 100);
  if (i == kScrewdriver) dragTool->setRotation(kScrewdriverTilt);
  // The tag is the tool's index in the dish; moveHeld() picks the step by it and dropHeld() finds
  // the tool to put back.
  dragTool->setTag(i);
  isToolHeld = true;
}

void BonetPopup::moveHeld() {
  dragTool->setPosition(touchPoint);
  switch (dragTool->tag()) {
    case kTowel: rubDust(); break;
    case kScrewdriver: turnScrew(); break;
    case kOilCan: pourOil(); break;
    case kWaterCan: pourWater(); break;
    case kLastTool: placeLastTool(); break;
    default: break;
  }
}

// Each move wears every patch the towel touches by 3. A patch that starts at 255 is at 30 after 75
// contacts, which is not yet below the limit, and goes at the 76th, at 27.
void BonetPopup::rubDust() {
  for (int k = 0; k < kDustCount; ++k) {
    bw::Sprite* patch = dust[k];
    if (patch->opacity() == 0 || !intersects(patch, dragTool.get())) continue;
    // This cannot wrap below zero: a patch under 30 is set to 0 at once and skipped from then on,
    // so at least 30 is left before each subtraction.
    patch->setOpacity(uint8_t(patch->opacity() - kRubStep));
    if (mopParticle->runningActionCount() == 0) {
      const bw::Rect box = dragTool->boundingBox();
      mopParticle->runAction(bw::delay(kSplashGate));
      mopParticle->restart();
      mopParticle->setPosition(box.midX() - 5, box.minY() + 28);
    }
    // The bay picture only lends its action list as the sound's timer.
    if (bayPicture->runningActionCount() == 0) {
      bayPicture->runAction(bw::delay(kTowelGate));
      PlaySound("towel.mp3");
    }
    if (patch->opacity() < kGoneBelow) {
      if (arrowHints[k]) arrowHints[k]->HideArrowHint();
      AddParticle(this, patch->position(), false, true, 1000, true);
      AppriciationSound(this);
      patch->setOpacity(0);
      // Checked only when a patch goes, so dustDone() runs once, with the last one.
      if (std::all_of(dust.begin(), dust.end(), [](auto* d) { return d->opacity() == 0; }))
        dustDone();
    }
  }
}

void BonetPopup::sendDragToolAway() {
  dragTool->runAction(bw::sequence({bw::moveBy(0.5f, kAwayToTheRight), bw::removeSelf()}));
}

// The dish leaves at once, the next tool turns opaque at 1 s, out of sight, and the dish starts
// back at 2 s. The finished tool is made clear so that it cannot be picked up again.
void BonetPopup::offerNextAfterExit(int finished, int next) {
  ToolExit(dish, vec(kDishAwayPos), 0);
  dishTools[finished]->setOpacity(0);
  // The dish comes back with the exit's sound and easing.
  runAction(
      bw::sequence({bw::delay(1), bw::callback([this, next] { dishTools[next]->setOpacity(255); }),
                    bw::delay(1), bw::callback([this] {
                      ToolExit(dish, vec(kDishRestPos), 0);
                      if (hint) hint->ShowTapHintHand(vec(kDishHandPosLow), 0, 0.6f);
                    })}));
}

void BonetPopup::dustDone() {
  HideAllArrowHint();
  isToolHeld = false;
  // The 2 s lock lasts just until the dish starts back with the screwdriver.
  Touch_Method(kDustLock);
  sendDragToolAway();
  offerNextAfterExit(kTowel, kScrewdriver);
}

// Marks the screw as loosened at first contact, before the wiggle, so no later move can start on
// it again. The tool stops being held here, and the rest runs by itself: five wiggles of 0.2 s,
// then loosenScrew() after 1 s.
void BonetPopup::turnScrew() {
  for (int k = 0; k < kScrewCount; ++k) {
    bw::Sprite* screw = screws[k];
    if (screw->opacity() != kFastened || !intersects(screw, dragTool.get())) continue;
    PlaySound("screw pull from tyre.mp3");
    isToolHeld = false;
    HideAllArrowHint();
    screw->setOpacity(kLoosened);
    dragTool->setPosition(screw->position() + vec(kScrewdriverOffset));
    // The two turns cancel out, so the screwdriver ends each wiggle at the tilt it began with.
    auto wiggle = bw::sequence({bw::rotateBy(0.1f, -10), bw::rotateBy(0.1f, 10)});
    dragTool->runAction(bw::sequence(
        {bw::repeat(wiggle, 5), bw::callback([this, k] { loosenScrew(k); }), bw::removeSelf()}));
    return;  // one screw per move
  }
}

void BonetPopup::loosenScrew(int k) {
  AddParticle(this, screws[k]->position(), false, true, 1000, true);
  AppriciationSound(this);
  screws[k]->setImage("R_Bonet_BonetScroo_0.png");
  // The screwdriver is offered again for the next screw.
  dishTools[kScrewdriver]->setVisible(true);
  dishTools[kScrewdriver]->setOpacity(255);
  // Until the last screw is loose the step ends here, with the screwdriver back in the dish. After
  // the last one, offerNextAfterExit() makes it clear again.
  if (!std::all_of(screws.begin(), screws.end(), [](auto* s) { return s->opacity() == kLoosened; }))
    return;
  HideAllArrowHint();
  isToolHeld = false;
  Touch_Method(kScrewLock);
  // The wiggling copy removes itself right after this, so it does not get to slide away.
  sendDragToolAway();
  offerNextAfterExit(kScrewdriver, kOilCan);
}

// Shared by both cans: the can tilts for 1 s, pours for 3 s, and at 4 s the cap hops home, the
// dish leaves and the can goes. capHome is passed in because the cap has moved aside by then.
void BonetPopup::pourFrom(bw::Sprite* cap, bw::Vec2 capHome, bw::Vec2 streamPos, float streamScale,
                          bool greyStream, int tool) {
  HideAllArrowHint();
  dragTool->setPosition(cap->position() + vec(kPourOffset));
  isToolHeld = false;
  hopTo(cap, vec(kCapAsidePos));
  bw::Sprite* can = dragTool.get();
  // The callbacks run seconds after this method returns, so they capture their values by copy.
  auto pour = [can, streamPos, streamScale, greyStream] {
    PlaySound("water pour.mp3");
    auto stream = bw::ParticleSystem::create("p2_milkSpilles.plist");
    if (greyStream) stream->setTextureFile("Greydot.png");
    stream->setPosition(streamPos);
    stream->setRotation(-90);
    stream->setScale(streamScale);
    // As a child of the can the stream is placed in the can's space and disappears with it.
    can->addChild(stream);
  };
  auto done = [this, cap, capHome, tool] {
    hopTo(cap, capHome);
    ToolExit(dish, vec(kDishAwayPos), 0);
    AddParticle(this, capHome, false, true, 100, true);
    AppriciationSound(this);
    dishTools[tool]->setOpacity(0);
  };
  can->runAction(bw::sequence({bw::rotateTo(1, kPourTilt), bw::callback(pour), bw::delay(3),
                               bw::callback(done), bw::removeSelf()}));
}

// Does nothing until the can touches the lid. The 6 s lock covers the 4 s of pouring and the 2 s
// until the dish returns with the water can.
void BonetPopup::pourOil() {
  if (!intersects(dragTool.get(), oilLid)) return;
  Touch_Method(kOilLock);
  pourFrom(oilLid, vec(kOilLidPos), vec(kOilStreamPos), 0.5f, false, kOilCan);
  // The dish comes back with the entry's sound and easing.
  runAction(bw::sequence({bw::delay(6), bw::callback([this] {
                            dishTools[kWaterCan]->setOpacity(255);
                            ToolEntry(dish, vec(kDishRestPos), 0);
                            if (hint) hint->ShowTapHintHand(vec(kDishHandPos), 0, 0.6f);
                          })}));
}

void BonetPopup::pourWater() {
  if (!intersects(dragTool.get(), waterCap)) return;
  pourFrom(waterCap, vec(kWaterCapPos), vec(kWaterStreamPos), 0.7f, true, kWaterCan);
  // The pour ends at 4 s and sends the dish away; a second later it comes back with the last tool.
  runAction(bw::sequence({bw::delay(5), bw::callback([this] {
                            dishTools[kLastTool]->setOpacity(255);
                            ToolEntry(dish, vec(kDishRestPos), 0);
                            if (hint) hint->ShowTapHintHand(vec(kDishHandPos), 0, 0.6f);
                          })}));
}

// Any overlap with the target square is enough; the tool then snaps into place. The lock lasts the
// same 1 s as the wait before closing.
void BonetPopup::placeLastTool() {
  const bw::Rect target{kLastToolTarget.x, kLastToolTarget.y, kLastToolTargetSide,
                        kLastToolTargetSide};
  if (!dragTool->boundingBox().intersects(target)) return;
  PlaySound("plunger put.mp3");
  Touch_Method(kLastToolLock);
  HideAllArrowHint();
  dragTool->setPosition(vec(kLastToolTarget));
  AddParticle(this, vec(kLastToolTarget), false, true, 100, true);
  isToolHeld = false;
  AppriciationSound(this);
  // The placed tool stays until the close-up is gone.
  dragTool->runAction(bw::sequence({bw::delay(1), bw::callback([this] { closePopup(6); })}));
}

// Puts the tool back in the dish, ready to be picked up again. Work already done stays: worn
// patches keep their opacity and loosened screws stay loose.
void BonetPopup::dropHeld() {
  HideAllArrowHint();
  if (hint) {
    hint->HideHint();
    hint->ShowTapHintHand(vec(kDishHandPos), 0, 0);
  }
  isToolHeld = false;
  // The tag must be read while dragTool is still at hand, before it is removed below.
  bw::Sprite* tool = dishTools[dragTool->tag()];
  tool->setTag(0);
  tool->setVisible(true);
  dragTool->removeFromParent();
}

}  // namespace brimwash
