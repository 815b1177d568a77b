/*
 * Runs a wash in five phases, one tool each: cut the grass, scrub the tyres, foam the body, rinse
 * it, dry it. A touch on a waiting tool hides it and makes a draggable copy; each move of that
 * finger goes to the current tool's worker, which changes sprite opacities, and these are the
 * record of progress. When a worker finds its goal reached it calls completePhase, which retires
 * the tool and slides in the next. Delay actions on the background and on the first body-foam spot
 * serve as timers for sounds and for foam and rinse steps, so other actions put on those sprites
 * would hold the work back.
 */
#include "activities/wash/cleaning.h"

#include <algorithm>
#include <string>

#include "activities/wash/wash_table.h"
#include "app/effects.h"
#include "app/globals.h"
#include "app/hint_animation.h"
#include "engine/audio/audio.h"
#include "engine/core/actions.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/particles/particle_config.h"
#include "engine/particles/particle_system.h"
#include "engine/widgets/frame_animation.h"
#include "app/setting_panel.h"

namespace brimwash {
namespace {

constexpr bw::Vec2 kBackgroundPos{650, 384};
constexpr bw::Vec2 kVehiclePos{kWashVehiclePos.x, kWashVehiclePos.y};
constexpr float kCarShadowY = 158, kBikeShadowY = 138, kShadowX = 691.6f;
constexpr float kBrushScale = 3.0f;
constexpr float kTyreFoamScale = 1.15f;
// Foam, shower and towel steps (opacity per step or move).
constexpr int kScrubStep = 3, kRinseStep = 2;
// A tyre-foam spot this full counts as full.
constexpr int kTyreFoamFull = 231;
// The rinse and the drying end at this opacity or below.
constexpr int kWashedOut = 29;
// Foaming and rinsing advance at most once per this interval, however fast move events arrive, so
// those two phases have a minimum length. Scrubbing and drying count moves instead.
constexpr float kStepGateSeconds = 0.05f;
constexpr float kRubSoundGate = 1.98f, kTowelSoundGate = 0.68f;
// Shorter than kNextToolDelay: the hold asked for at a phase's end is 2.0 s, while the next tool
// sets off at 2.6 s.
constexpr float kCompletionLock = 2.0f;
// Both are counted from the phase's end, so the sequence in completePhase waits 0.6 s, sends the
// old tool out, then waits the remaining 2.0 s.
constexpr float kToolExitDelay = 0.6f, kNextToolDelay = 2.6f;
// The tapping hand shows this long after a tool starts to slide in.
constexpr float kHandAfterEntry = 0.6f;
// Where the emitter sits on the long tools' copies, from their centre.
constexpr bw::Vec2 kNozzleOffset{-630, 140};
// The scissors land here from the tuft they cut, and fly home after the cut.
constexpr bw::Vec2 kCutLanding{30, -40};
constexpr bw::Vec2 kCutTuftFall{0, -100};
constexpr float kCutSeconds = 1.0f, kScissorsFlight = 0.1f;
constexpr bw::Vec2 kArrowAboveTuft{0, 50};
constexpr bw::Vec2 kBodyArrowPos{688, 499.2f};
constexpr bw::Vec2 kToolBurstPos{664, 357.6f};
constexpr bw::Vec2 kBodyBurstPos{686.8f, 396};
// The short tools' bursts over everything of the vehicle, the body's among its foam.
constexpr int kToolBurstZ = 100, kBodyBurstZ = 10;

constexpr const char* kBrushPicture = "brush.png";
constexpr const char* kBackgroundPicture = "C_bg.png";
constexpr const char* kGrassPicture = "C_Grass1.png";
// The tyre-foam and body-foam spots alike.
constexpr const char* kFoamPicture = "C_Tyrebubble.png";

bw::Vec2 vec(WashPoint p) { return {p.x, p.y}; }

// Adds in int and clamps before narrowing, so a step past either end stops there instead of
// wrapping: 254 raised by 3 gives 255, and 1 raised by -2 gives 0.
uint8_t raised(uint8_t opacity, int by) { return uint8_t(std::clamp(int(opacity) + by, 0, 255)); }

// "C_Car3.png", "C_Bike2_Dirt.png", "C_Water_Car3.png".
std::string vehiclePicture(bool isCar, int number, const char* suffix = "") {
  return std::string("C_") + (isCar ? "Car" : "Bike") + std::to_string(number) + suffix + ".png";
}

std::string waterPicture(bool isCar, int number) {
  return std::string("C_Water_") + (isCar ? "Car" : "Bike") + std::to_string(number) + ".png";
}

std::string toolPicture(int number) { return "C_PanelItem" + std::to_string(number) + ".png"; }

const char* shadowPicture(bool isCar) { return isCar ? "R_Car_Sedow.png" : "R_Bike_Sedow.png"; }

// An endless emitter on a tool's copy, `offset` from the copy's centre.
void addToolParticles(bw::Sprite* tool, const char* file, bw::Vec2 offset) {
  auto effect = bw::ParticleSystem::create(file);
  const bw::Size size = tool->contentSize();
  // A child is placed from its parent's lower left corner, so half the size is added to turn an
  // offset from the centre into that space. On a 400 by 200 picture, kNozzleOffset gives (-430,
  // 240), which is outside the picture's left and top edges.
  effect->setPosition(bw::Vec2{size.width / 2, size.height / 2} + offset);
  effect->setDuration(bw::kEndless);
  tool->addChild(effect, 100);
}

}  // namespace

bw::RefPtr<bw::Scene> Cleaning::createScene() { return makeScene<Cleaning>(); }

std::vector<std::string> Cleaning::pictureNames(bool isCar, int number) {
  std::vector<std::string> names = {kBrushPicture,
                                    kBackgroundPicture,
                                    shadowPicture(isCar),
                                    vehiclePicture(isCar, number),
                                    vehiclePicture(isCar, number, "_Dirt"),
                                    vehiclePicture(isCar, number, "_WheelDirt"),
                                    kGrassPicture,
                                    kFoamPicture,
                                    waterPicture(isCar, number)};
  for (int i = 1; i <= kToolCount; ++i) names.push_back(toolPicture(i));
  for (const std::vector<std::string>& layer :
       {SettingPanel::pictureNames(), HintAnimation::pictureNames()})
    names.insert(names.end(), layer.begin(), layer.end());
  return names;
}

Cleaning::Cleaning() { setClassName("Cleaning"); }

bool Cleaning::init() {
  if (!GameLayer::init()) return false;
  // The panel also centres this layer on wide screens.
  settingPanel = SettingPanel::addTo(this);
  HintAnimation::addTo(this, hint, arrowHints);
  // Behind the background and far away: only its box is used.
  hitBrush = createSprite(this, kBrushPicture, kPark, -100);
  // Scaling widens the bounding box that patchTouches compares, so this number sets how near the
  // long tools must come to count as touching.
  hitBrush->setScale(kBrushScale);
  hitBrush->setTag(0);
  bgSprite = createSprite(this, kBackgroundPicture, kBackgroundPos);
  CreateVehicle();
  CreatePanel();

  // touchBegan takes only a tool whose opacity is exactly 255.
  tools[0]->setOpacity(255);
  ToolEntry(tools[0], toolPos[0], 0);
  if (hint) hint->ShowTapHintHand(toolPos[0], 0, kHandAfterEntry);
  runAfterDelay(
      "registerTouch", [this](float) { registerTouch(); }, kTouchStartDelay);
  return true;
}

void Cleaning::CreateVehicle() {
  isCar_ = isCarLevelScreen;
  vehicleNumber_ = isCar_ ? WhichCar : WhichBike;
  const bool car = isCar_;
  const int n = vehicleNumber_;
  const WheelGrassRow* wheels = wheelGrassRow(car, n);
  const FoamRow* foam = foamRow(car, n);
  // A missing row is logged and the screen is still built: the positions keep their initial
  // values, and every sprite below is made regardless, so the later loops over tufts, mud and foam
  // meet no null pointers.
  if (!wheels || !foam)
    bw::logf("Cleaning: no wash table row for %s %d", car ? "car" : "motorbike", n);

  shadowSprite = createSprite(this, shadowPicture(car),
                              {kShadowX, car ? kCarShadowY : kBikeShadowY});
  vehicleSprite = createSprite(this, vehiclePicture(car, n), kVehiclePos);
  dirtSprite = createSprite(this, vehiclePicture(car, n, "_Dirt"), kVehiclePos);

  if (wheels) {
    for (int w = 0; w < kWashWheelCount; ++w) wheelPos[w] = vec(wheels->wheelPos[w]);
    for (int k = 0; k < kWashGrassCount; ++k) grassPos[k] = vec(wheels->grassPos[k]);
  }
  const std::string mud = vehiclePicture(car, n, "_WheelDirt");
  for (int w = 0; w < kWashWheelCount; ++w) wheelDirt[w] = createSprite(this, mud, wheelPos[w]);

  // Each tyre-foam spot lies above the tufts made before it and below those made after it.
  for (int k = 0; k < kWashGrassCount; ++k) {
    grass[k] = createSprite(this, kGrassPicture, grassPos[k]);
    // Tufts 0 to 2 belong to the first wheel and those from 3 on to the second, where the same
    // picture is mirrored. ShowHint relies on this split too.
    if (k >= 3) grass[k]->setFlipX(true);
    tyreFoam[k] = createSprite(this, kFoamPicture, kPark);
    tyreFoam[k]->setScale(kTyreFoamScale);
    tyreFoam[k]->setOpacity(0);
  }
  if (foam) {
    for (int k = 0; k < kWashTyreFoamCount; ++k)
      tyreFoam[k]->setPosition(vec(foam->tyreFoamPos[k]));
    for (int i = 0; i < kWashBodyFoamCount; ++i) foamPos[i] = vec(foam->foamPos[i]);
  }
  for (int i = 0; i < kWashBodyFoamCount; ++i) {
    // Made even without a table row, since bodyFoam[0] is also the step timer and the measure of
    // progress for foaming and rinsing.
    bodyFoam[i] = createSprite(this, kFoamPicture, foamPos[i]);
    bodyFoam[i]->setOpacity(0);
    bodyFoam[i]->setScale(1);
  }
  waterSprite = createSprite(this, waterPicture(car, n), kVehiclePos);
  waterSprite->setOpacity(0);
}

void Cleaning::CreatePanel() {
  // Tools 0 and 1 rest at the design area's right edge; the long tools 2 to 4 beyond it, held
  // by a point far from their centre.
  toolPos = {bw::Vec2{1224.4f, 452.4f},
             {1224.4f, 452.4f},
             {1700.4f, 402.4f},
             {1700.4f, 402.4f},
             {1700.4f, 402.4f}};
  // Pictures are numbered from 1 but tools and toolPos from 0. The order of creation is the order
  // of the phases: phase n uses tools[n - 1]. Each tool starts displaced by kToolWaitOffset, and
  // ToolEntry later brings it to toolPos.
  for (int i = 1; i <= kToolCount; ++i) {
    bw::Sprite* tool = createSprite(this, toolPicture(i), toolPos[i - 1] + kToolWaitOffset);
    tool->setTag(kToolReadyTag);
    tools.push_back(tool);
  }
}

void Cleaning::registerTouch() {
  addTouchHandlers(false);
  addBackKeyHandler();
}

// --- Picking up and putting back -------------------------------------------------------------

bool Cleaning::touchBegan(const bw::Touch& touch) {
  // Claimed either way, so this touch's moves and end come here.
  if (bgSprite->runningActionCount() > 0 || isToolHeld) return true;
  for (int i = 0; i < kToolCount; ++i) {
    // Hidden, finished and not fully opaque tools are passed over, and the first match ends the
    // search, so one touch lifts one tool even though tools 0 and 1 share a resting place.
    const bw::Sprite* tool = tools[size_t(i)];
    if (hitTest(tool) && tool->isVisible() && tool->tag() != kToolDoneTag &&
        tool->opacity() == 255) {
      pickUpTool(i, touch.id);
      break;
    }
  }
  return true;
}

void Cleaning::pickUpTool(int index, int finger) {
  if (hint) {
    hint->stopAllActions();
    hint->HideHint();
  }
  TapSound();
  ShowHint(index);

  bw::Sprite* tool = tools[size_t(index)];
  tool->setVisible(false);
  const bool isLong = index >= 2;
  // The copy is what moves; the original stays at its resting place, hidden, so putting back needs
  // no travel. Long tools are drawn at an offset from the finger, short ones centred on it.
  dragTool = createSprite(this, tool->texture(),
                          touchPoint + (isLong ? kLongToolOffset : bw::Vec2{}), 100);
  // The tag carries the tool index: touchMoved picks the worker by it and putToolBack finds the
  // original by it.
  dragTool->setTag(index);
  isToolHeld = true;
  // Moves and lifts of other fingers are ignored while this one holds the tool.
  holdingFinger = finger;

  switch (index) {
    case 0:
      dragTool->runAction(
          bw::repeatForever(bw::animateFrames({"C_PanelItem1.png", "C_PanelItem1_1.png"}, 0.3f)));
      break;
    case 1: addToolParticles(dragTool.get(), "SoapBubble.plist", {}); break;
    case 2: addToolParticles(dragTool.get(), "SoapBubble.plist", kNozzleOffset); break;
    case 3:
      // The loop has no end of its own, so its id is kept: putToolBack stops it when the finger
      // lifts, and completePhase when the rinse is done.
      effectId = bw::Audio::shared().playEffect("shower.mp3", true);
      addToolParticles(dragTool.get(), "shower_view1_particle.plist", kNozzleOffset);
      break;
    case 4:
      dragTool->runAction(
          bw::repeatForever(bw::animateFrames({"C_PanelItem5_1.png", "C_PanelItem5.png"}, 0.2f)));
      break;
  }
}

void Cleaning::touchEnded(const bw::Touch& touch) {
  // The isToolHeld test matters after a cut or a finished phase, when the finger is often still
  // down. Without it, this lift would mark a finished tool ready again, or use dragTool after it
  // was set to null.
  if (isToolHeld && touch.id == holdingFinger) putToolBack();
}

void Cleaning::touchCancelled(const bw::Touch& touch) {
  if (isToolHeld && touch.id == holdingFinger) putToolBack();
}

void Cleaning::putToolBack() {
  HideAllArrowHint();
  bw::Audio::shared().stopEffect(effectId);
  // Read before removeDragTool below clears the pointer.
  const int t = dragTool->tag();
  bw::Sprite* tool = tools[size_t(t)];
  if (hint) {
    hint->HideHint();
    // For the long tools this is their resting place beyond the right edge.
    hint->ShowTapHintHand(tool->position(), 0, 0);
  }
  isToolHeld = false;
  tool->setTag(kToolReadyTag);
  tool->setVisible(true);
  removeDragTool();
}

void Cleaning::removeDragTool() {
  if (dragTool) dragTool->removeFromParent();
  dragTool = nullptr;
  holdingFinger = -1;
}

// --- Working -----------------------------------------------------------------------------------

void Cleaning::touchMoved(const bw::Touch& touch) {
  if (!isToolHeld || touch.id != holdingFinger) return;
  const int tag = dragTool->tag();
  if (tag >= 2) {
    dragTool->setPosition(touchPoint + kLongToolOffset);
    // The long tools work through this patch near the finger, not through their copy's own large
    // box. It has to be moved before the worker runs, because the worker tests it at once.
    hitBrush->setPosition(touchPoint + kPatchOffset);
  } else {
    dragTool->setPosition(touchPoint);
  }
  switch (tag) {
    case 0: cutGrass(); break;
    case 1: scrubTyres(); break;
    case 2: foamBody(); break;
    case 3: rinseBody(); break;
    case 4: dryBody(); break;
  }
}

void Cleaning::cutGrass() {
  for (int k = 0; k < kWashGrassCount; ++k) {
    bw::Sprite* tuft = grass[size_t(k)];
    // An opacity of 255 means uncut. The tuft's centre must lie inside the scissors' box.
    if (!dragTool->boundingBox().containsPoint(tuft->position()) || tuft->opacity() != 255)
      continue;
    HideAllArrowHint();
    PlaySound("scissor cut.mp3");
    // Marks the tuft as cut straight away, before the fade has run a frame, so it cannot be cut
    // twice and already counts in the check for the last tuft.
    tuft->setOpacity(254);
    dragTool->setPosition(tuft->position() + kCutLanding);
    tuft->runAction(bw::spawn({bw::moveBy(kCutSeconds, kCutTuftFall), bw::fadeOut(kCutSeconds)}));
    // The drag is over although the finger may still be down: the scissors fly home.
    isToolHeld = false;
    holdingFinger = -1;
    // The real scissors stay hidden until the callback, so they cannot be picked up again for 1.1
    // s: 1.0 s over the tuft and 0.1 s of flight. The copy removes itself as the last step, which
    // is why completePhase must leave it alone in phase 1.
    dragTool->runAction(bw::sequence({
        bw::delay(kCutSeconds),
        bw::moveTo(kScissorsFlight, toolPos[0]),
        bw::callback([this] {
          tools[0]->setVisible(true);
          if (hint) hint->ShowTapHintHand(toolPos[0], 0, 0);
          const bool allCut = std::all_of(grass.begin(), grass.end(),
                                          [](const bw::Sprite* g) { return g->opacity() != 255; });
          if (allCut) completePhase(1);
        }),
        bw::removeSelf(),
    }));
    // One cut per drag: with the tool no longer held, a second tuft under the same box must wait
    // for the next pick-up.
    return;
  }
}

void Cleaning::scrubTyres() {
  for (int k = 0; k < kWashTyreFoamCount; ++k) {
    bw::Sprite* spot = tyreFoam[size_t(k)];
    if (!dragTool->boundingBox().containsPoint(spot->position()) || spot->opacity() == 255)
      continue;
    HideAllArrowHint();
    // A held-back sound returns 0, which must not overwrite the id of the one still playing, or
    // putToolBack could not stop it.
    if (unsigned int id = playGatedSound("soap rub.mp3", kRubSoundGate)) effectId = id;
    // Each move adds 3 to every unfinished spot under the sponge. From 0, a spot reaches 231 after
    // 77 moves and then jumps to 255, which takes it out of the work.
    spot->setOpacity(raised(spot->opacity(), kScrubStep));
    if (spot->opacity() >= kTyreFoamFull) {
      spot->setOpacity(255);
      AppriciationSound(this);
    }
    const bool allFull = std::all_of(tyreFoam.begin(), tyreFoam.end(),
                                     [](const bw::Sprite* s) { return s->opacity() == 255; });
    if (allFull) {
      completePhase(2);
      // Needed, not just quicker: completePhase has set dragTool to null, and another pass of the
      // loop would read its box.
      return;
    }
  }
}

void Cleaning::foamBody() {
  // Spot 0 speaks for the whole body, because all body spots start at 0 and change by the same
  // amount in each step.
  if (!stepGateOpen() || !patchTouches(vehicleSprite) || bodyFoam[0]->opacity() == 255) return;
  HideAllArrowHint();
  if (unsigned int id = playGatedSound("soap rub.mp3", kRubSoundGate)) effectId = id;
  closeStepGate();
  // One point per step means 255 steps from clear to full, so at 0.05 s a step the foaming takes
  // at least about 12.75 s of rubbing. Progress is kept if the tool is put down in between.
  for (bw::Sprite* spot : bodyFoam) spot->setOpacity(raised(spot->opacity(), 1));
  const bool allFull = std::all_of(bodyFoam.begin(), bodyFoam.end(),
                                   [](const bw::Sprite* s) { return s->opacity() == 255; });
  if (allFull) completePhase(3);
}

void Cleaning::rinseBody() {
  if (!stepGateOpen() || !patchTouches(vehicleSprite) || bodyFoam[0]->opacity() == 0) return;
  // The shower's loop runs from the pick-up: no sound gate here.
  HideAllArrowHint();
  closeStepGate();
  for (bw::Sprite* spot : bodyFoam) spot->setOpacity(raised(spot->opacity(), -kRinseStep));
  for (bw::Sprite* spot : tyreFoam) spot->setOpacity(raised(spot->opacity(), -kRinseStep));
  waterSprite->setOpacity(raised(waterSprite->opacity(), kRinseStep));
  // Foam falls from 255 by 2 a step and reaches 29 after 113 steps, about 5.65 s at the quickest.
  // The water has then risen to 226, and completePhase lifts it to 255.
  if (bodyFoam[0]->opacity() <= kWashedOut) completePhase(4);
}

void Cleaning::dryBody() {
  if (!patchTouches(waterSprite) || waterSprite->opacity() == 0) return;
  HideAllArrowHint();
  playGatedSound("towel.mp3", kTowelSoundGate);
  // Every move counts: the towel has no step gate.
  waterSprite->setOpacity(raised(waterSprite->opacity(), -1));
  // From 255, one point per move, the limit of 29 is reached after 226 moves over the water
  // picture's box.
  if (waterSprite->opacity() <= kWashedOut) completePhase(5);
}

unsigned int Cleaning::playGatedSound(const char* file, float seconds) {
  // The delay on the background is the gate, and 0 tells the caller that nothing was started.
  // touchBegan looks at the same actions, so a tool dropped during a rub sound can be lifted again
  // only once the delay has run out.
  if (bgSprite->runningActionCount() > 0) return 0;
  bgSprite->runAction(bw::delay(seconds));
  return bw::Audio::shared().playEffect(file);
}

bool Cleaning::stepGateOpen() const { return bodyFoam[0]->runningActionCount() == 0; }

void Cleaning::closeStepGate() { bodyFoam[0]->runAction(bw::delay(kStepGateSeconds)); }

bool Cleaning::patchTouches(const bw::Sprite* target) const {
  // Compares upright boxes, not pixels, so transparent corners of the vehicle picture count as
  // touched. Both sprites are children of this layer, so their boxes share one space.
  return hitBrush->boundingBox().intersects(target->boundingBox());
}

// --- Phase ends --------------------------------------------------------------------------------

void Cleaning::completePhase(int phase) {
  // Phases count from 1 and tools from 0. The worker's state is settled at once, while the tool's
  // exit and its successor's entry are left to a timed sequence.
  const int t = phase - 1;
  bw::Sprite* tool = tools[size_t(t)];
  switch (phase) {
    case 3:
      AddParticle(this, kBodyBurstPos, false, true, kBodyBurstZ, true);
      AppriciationSound(this);
      break;
    case 4:
      // The rinse stops short of full water; drying starts from 255 so that its length does not
      // depend on the rinse's step size.
      waterSprite->setOpacity(255);
      bw::Audio::shared().stopEffect(effectId);
      dirtSprite->setOpacity(0);
      for (bw::Sprite* mud : wheelDirt) mud->setOpacity(0);
      AddParticle(this, kBodyBurstPos, false, true, kBodyBurstZ, true);
      AppriciationSound(this);
      break;
    case 5:
      waterSprite->setOpacity(0);
      AddParticle(this, {0, 0}, false, true, 100, false);
      if (settingPanel) settingPanel->OpenSettingPanel();
      AppriciationSound(this);
      break;
  }
  // The scissors' drag ended at the cut, so phase 1 has no copy to take away.
  if (phase > 1) isToolHeld = false;
  HoldTouchOFF(kCompletionLock);
  HideAllArrowHint();
  // The done tag keeps touchBegan from lifting this tool again.
  tool->setTag(kToolDoneTag);
  if (phase > 1) removeDragTool();
  if (phase == 3) {
    // The pick-up hid the original, so it is shown again, faded, for its way out.
    tool->setOpacity(150);
    tool->setVisible(true);
  }

  std::vector<bw::ActionRef> steps{
      bw::delay(kToolExitDelay),
      bw::callback([this, phase, t] {
        if (phase <= 2) {
          AddParticle(this, kToolBurstPos, false, true, kToolBurstZ, true);
          // Silent: this layer is running the sequence that makes the call.
          AppriciationSound(this);
        }
        ToolExit(tools[size_t(t)], toolPos[size_t(t)] + kToolWaitOffset, 0);
      }),
  };
  // The last phase has no successor, and tools[t + 1] would run past the end of the list.
  if (phase < kToolCount) {
    steps.push_back(bw::delay(kNextToolDelay - kToolExitDelay));
    steps.push_back(bw::callback([this, t] {
      ToolEntry(tools[size_t(t + 1)], toolPos[size_t(t + 1)], 0);
      // The hand points at the first tool's place for every tool. The long tools' own points lie
      // at x 1700.4, beyond the 1300-point design width, where a hand would not be seen.
      if (hint) hint->ShowTapHintHand(toolPos[0], 0, kHandAfterEntry);
    }));
  }
  // Run on the layer because the dragged copy is already gone; phase and t are captured by value
  // since the callbacks run after this method has returned.
  runAction(bw::sequence(std::move(steps)));

  if (phase == 4) {
    for (bw::Sprite* spot : bodyFoam) {
      // Drops the step delay that rinseBody has just started on spot 0, and the next line clears
      // the faint foam left at 29 or below.
      spot->stopAllActions();
      spot->setOpacity(0);
    }
  }
}

// --- Hints -------------------------------------------------------------------------------------

void Cleaning::ShowHint(int index) {
  auto arrowAt = [this](int k, bw::Vec2 position) {
    if (arrowHints[size_t(k)]) arrowHints[size_t(k)]->ShowArrowHint(position, 0, 0, 0);
  };
  switch (index) {
    case 0:
      // Arrow 0 is kept for the body, so tuft k uses arrow k + 1, and tufts already cut get none.
      for (int k = 0; k < kWashGrassCount; ++k)
        if (grass[size_t(k)]->opacity() == 255)
          arrowAt(1 + k, grass[size_t(k)]->position() + kArrowAboveTuft);
      break;
    case 1:
      // One arrow per wheel, over its first tuft (cut by now, so 50 points below its place).
      for (int k = 0; k < kWashTyreFoamCount; ++k) {
        // Several unfinished spots on one wheel just place the same arrow again, so a wheel loses
        // its arrow only when all its spots are full.
        if (tyreFoam[size_t(k)]->opacity() == 255) continue;
        if (k < 3)
          arrowAt(1, grass[0]->position() + kArrowAboveTuft);
        else
          arrowAt(2, grass[3]->position() + kArrowAboveTuft);
      }
      break;
    default: arrowAt(0, kBodyArrowPos); break;
  }
}

void Cleaning::HideAllArrowHint() {
  if (hint) {
    hint->HideHint();
    hint->HideArrowHint();
  }
  for (HintAnimation* arrow : arrowHints)
    if (arrow) arrow->HideArrowHint();
}

}  // namespace brimwash
