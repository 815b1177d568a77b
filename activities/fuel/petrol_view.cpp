#include "activities/fuel/petrol_view.h"

#include <string>

#include "activities/fuel/fuel_table.h"
#include "app/effects.h"
#include "app/globals.h"
#include "app/hint_animation.h"
#include "engine/core/actions.h"
#include "engine/core/log.h"
#include "engine/widgets/progress_bar.h"
#include "app/setting_panel.h"

namespace brimwash {
namespace {

constexpr const char* kBackgroundPicture = "PetrolView_BG.png";
// The pumps as they stand, nozzle and hose hung up.
constexpr const char* kPetrolPumpPicture = "PetrolView_Petrol2.png";
constexpr const char* kAirPumpPicture = "PetrolView_Airpump1.png";
constexpr const char* kGaugeFramePicture = "RBattery_Pogress.png";
constexpr const char* kGaugeBarPicture = "R_Battery_Bar.png";

constexpr bw::Vec2 kBackgroundPos{650, 384};
constexpr bw::Vec2 kDecorativePumpPos{483, 487};
constexpr bw::Vec2 kPetrolPumpPos{913, 487};
constexpr bw::Vec2 kAirPumpPos{1160, 448};
// The vehicle stands on its bottom centre. Cap and tyre overlay are made at a car's (613, 30) or a
// motorbike's stand point, and stay there for a vehicle without a row in the table.
constexpr bw::Vec2 kCarPos{537, 30};
constexpr bw::Vec2 kCarPartsPos{613, 30};
constexpr bw::Vec2 kBikePos{555, 30};
// The shadows, in the vehicle's own space: from its centre line and its bottom edge.
constexpr bw::Vec2 kCarShadowOffset{10, 14};
constexpr bw::Vec2 kBikeShadowOffset{6, 9};
constexpr int kPumpZ = 1;
constexpr int kVehicleZ = 2;
constexpr int kGaugeZ = 50;
constexpr int kPipeZ = 100;
constexpr int kBurstZ = 100;
// The arrow stands this far above the place it points at.
constexpr float kArrowAbove = 50;
// Where the nozzle rests in the open cap and the hose on the valve, from their points.
constexpr bw::Vec2 kNozzleInCap{-5, -15};
constexpr float kHoseOnValveX = 21;
constexpr float kHoseOnValveY = 15;
constexpr float kNozzleSettle = 0.3f;
constexpr float kHoseSettle = 0.5f;
// The fuel's timeline after the nozzle is in: the gauge waits, fills, the praise comes; the
// nozzle leaves a second later and the air pump is offered half a second after that.
constexpr float kGaugeWait = 0.5f;
constexpr float kGaugeFill = 3.5f;
constexpr float kNozzleStays = 1.0f;
constexpr float kAirPumpAfterNozzle = 0.5f;
// A tyre step's timeline after the hose is on the valve.
constexpr float kTyreChanges = 1.0f;
constexpr float kStepReward = 0.6f;
constexpr float kFinishAfterLastReward = 2.5f;
// The nozzle and the hose slide this far right when they are put away.
constexpr float kExitDistance = 2000;

std::string carPicture(int number, int kind) {
  return "PetrolView_Car_" + std::to_string(number) + "_" + std::to_string(kind) + ".png";
}

std::string bodyPicture(bool isCar, int number) {
  return isCar ? carPicture(number, 1) : "PetrolView_Bike_" + std::to_string(number) + "_1.png";
}

std::string shadowPicture(bool isCar) {
  return isCar ? "PetrolView_CarShadow.png" : "PetrolView_BikeShadow.png";
}

// A car's cap is its own picture; the motorbikes share one.
std::string capPictureOf(bool isCar, int number, bool open) {
  if (isCar) return carPicture(number, open ? 3 : 2);
  return open ? "PetrolView_BikePetrolTank2.png" : "PetrolView_BikePetrolTank1.png";
}

// The tyre overlay of an inflation step: 1 the flattest, 3 nearly full.
std::string wheelAirPicture(bool isCar, int picture) {
  return std::string(isCar ? "PetrolView_WheelAirCar" : "PetrolView_WheelAirBike") +
         std::to_string(picture) + ".png";
}

}  // namespace

bw::RefPtr<bw::Scene> PetrolView::createScene() { return makeScene<PetrolView>(); }

// What the station shows until the cap is opened: the nozzle, the hose, the open cap and the
// fuller tyres come with the child's steps.
std::vector<std::string> PetrolView::pictureNames(bool isCar, int number) {
  std::vector<std::string> names = {
      kBackgroundPicture,         kPetrolPumpPicture,   kAirPumpPicture,
      bodyPicture(isCar, number), shadowPicture(isCar), capPictureOf(isCar, number, false),
      wheelAirPicture(isCar, 1),  kGaugeFramePicture,   kGaugeBarPicture};
  for (const std::vector<std::string>& layer :
       {SettingPanel::pictureNames(), HintAnimation::pictureNames()})
    names.insert(names.end(), layer.begin(), layer.end());
  return names;
}

PetrolView::PetrolView() { setClassName("PetrolView"); }

bool PetrolView::init() {
  if (!GameLayer::init()) return false;
  wheelStep = 1;
  // The panel also centres this layer on wide screens.
  settingPanel = SettingPanel::addTo(this);
  // This screen takes touches at once; nothing lies below it that could want them.
  addTouchHandlers(true);
  addBackKeyHandler();

  bgSprite = createSprite(this, kBackgroundPicture, kBackgroundPos, 0);
  guardSprite = bgSprite;
  buildPumps();

  isCar_ = isCarLevelScreen;
  vehicleNumber_ = isCar_ ? WhichCar : WhichBike;
  buildVehicle(isCar_, vehicleNumber_);
  placeCapAndValve(isCar_, vehicleNumber_);
  buildHints();
  buildGauge();
  return true;
}

void PetrolView::buildPumps() {
  createSprite(this, kPetrolPumpPicture, kDecorativePumpPos, kPumpZ);  // only scenery
  pumps.push_back(createSprite(this, kPetrolPumpPicture, kPetrolPumpPos, kPumpZ));
  pumps.push_back(createSprite(this, kAirPumpPicture, kAirPumpPos, kPumpZ));
  for (const bw::RefPtr<bw::Sprite>& pump : pumps) {
    pump->setOpacity(kNotOffered);
    pump->setTag(0);  // may be picked up once offered
  }
}

void PetrolView::buildVehicle(bool isCar, int number) {
  const bw::Vec2 stand = isCar ? kCarPos : kBikePos;
  vehicleSprite = createSprite(this, bodyPicture(isCar, number), stand, kVehicleZ);
  vehicleSprite->setAnchorPoint({0.5f, 0});
  const float half = vehicleSprite->contentSize().width * 0.5f;
  const bw::Vec2 shadow = isCar ? kCarShadowOffset : kBikeShadowOffset;
  createSprite(vehicleSprite, shadowPicture(isCar), {half + shadow.x, shadow.y}, -1);
  const bw::Vec2 parts = isCar ? kCarPartsPos : kBikePos;
  tankSprite = createSprite(this, capPicture(false), parts, kVehicleZ);
  wheelAirSprite = createSprite(this, wheelAirPicture(isCar, 1), parts, kVehicleZ);
}

void PetrolView::placeCapAndValve(bool isCar, int number) {
  const FuelRow* row = fuelRow(isCar, number);
  if (!row) {
    bw::logf("PetrolView: no cap and valve for %s %d; they stay where they were made",
             isCar ? "car" : "motorbike", number);
    return;
  }
  tankSprite->setPosition(row->cap.x, row->cap.y);
  wheelAirSprite->setPosition(row->valve.x, row->valve.y);
}

void PetrolView::buildHints() {
  HintAnimation::addTo(this, hint, arrowHints);
  if (hint) hint->ShowTapHintHand(tankSprite->position(), 0, 0);
}

void PetrolView::buildGauge() {
  gaugeFrame = createSprite(this, kGaugeFramePicture, kGaugeParked, kGaugeZ);
  bw::RefPtr<bw::ProgressBar> bar = bw::ProgressBar::create(kGaugeBarPicture);
  // It fills upwards from the bottom edge.
  bar->setMidpoint({0.5f, 0});
  bar->setBarChangeRate({0, 1});
  const bw::Size frame = gaugeFrame->contentSize();
  bar->setPosition(frame.width / 2, frame.height / 2);
  bar->setPercentage(0);
  gaugeFrame->addChild(bar);
  gaugeBar = bar.get();
}

// --- Touches -------------------------------------------------------------------------------------

bool PetrolView::touchBegan(const bw::Touch& touch) {
  if (isTouchLocked()) return false;
  if (hitTest(tankSprite)) openCap();
  if (isDragging) {
    // A finger down after a cancel carries on the drag; any other takes nothing.
    if (holdingFinger == -1) holdingFinger = touch.id;
    return true;
  }
  for (int i = 0; i < int(pumps.size()); ++i) {
    const bw::Sprite* pump = pumps[size_t(i)].get();
    if (hitTest(pump) && pump->isVisible() && pump->tag() != kUsedTag &&
        pump->opacity() == kOffered) {
      pickUp(i);
      holdingFinger = touch.id;
      break;
    }
  }
  return true;
}

// Every touch of the cap opens it and offers the petrol pump, also once the fuel is in (the
// pump then stays used).
void PetrolView::openCap() {
  TapSound();
  if (hint) {
    hint->stopAllActions();
    hint->HideHint();
  }
  tankSprite->setImage(capPicture(true));
  if (hint) hint->ShowTapHintHand(pumps[kPetrolPump]->position(), 0, 0);
  pumps[kPetrolPump]->setOpacity(kOffered);
}

void PetrolView::closeCap() { tankSprite->setImage(capPicture(false)); }

std::string PetrolView::capPicture(bool open) const {
  return capPictureOf(isCar_, vehicleNumber_, open);
}

void PetrolView::pickUp(int i) {
  if (hint) {
    hint->stopAllActions();
    hint->HideHint();
  }
  TapSound();
  bw::Sprite* pump = pumps[size_t(i)].get();
  pump->setTag(kUsedTag);
  bw::Vec2 target;
  if (i == kPetrolPump) {
    pipeSprite = createSprite(this, "PetrolView_PetrolPipe1.png", touchPoint + kNozzleFromFinger,
                              kPipeZ);
    pipeSprite->setAnchorPoint({0, 0});
    pump->setImage("PetrolView_Petrol1.png");
    target = tankSprite->position();
  } else {
    pipeSprite = createSprite(this, "PetrolView_AirpumpPipe1.png", touchPoint + kHoseFromFinger,
                              kPipeZ);
    pipeSprite->setAnchorPoint({0.01f, 0.14f});
    pump->setImage("PetrolView_Airpump2.png");
    target = wheelAirSprite->position();
  }
  if (arrowHints[0]) arrowHints[0]->ShowArrowHint(target + bw::Vec2{0, kArrowAbove}, 0, 0, 0);
  pipeSprite->setTag(i);
  isDragging = true;
}

bool PetrolView::isHoldingTouch(const bw::Touch& touch) const {
  return isDragging && touch.id == holdingFinger;
}

void PetrolView::touchMoved(const bw::Touch& touch) {
  if (isTouchLocked() || !isHoldingTouch(touch) || !pipeSprite) return;
  switch (pipeSprite->tag()) {
    case kPetrolPump: dragNozzle(); break;
    case kAirPump: dragHose(); break;
    default: pipeSprite->setPosition(touchPoint); break;
  }
}

void PetrolView::dragNozzle() {
  pipeSprite->setPosition(touchPoint + kNozzleFromFinger);
  if (pipeSprite->boundingBox().containsPoint(tankSprite->position())) fuelUp();
}

void PetrolView::dragHose() {
  pipeSprite->setPosition(touchPoint + kHoseFromFinger);
  if (!pipeSprite->boundingBox().containsPoint(wheelAirSprite->position())) return;
  const int step = wheelStep;
  inflate(step);
  wheelStep = step + 1;
}

// The nozzle is in: the gauge slides in and fills, then the praise, the nozzle goes back and
// the air pump is offered. Fuel is given once: the petrol pump keeps its used tag.
void PetrolView::fuelUp() {
  isDragging = false;
  holdingFinger = -1;
  Touch_Method(kFuelLock);
  HideAllArrowHint();
  pumps[kPetrolPump]->setOpacity(kNotOffered);
  ToolEntry(gaugeFrame, kGaugeShown, 0);

  const bw::Vec2 cap = tankSprite->position();
  bw::RefPtr<bw::Sprite> nozzle = pipeSprite;
  gaugeBar->runAction(bw::sequence({
      bw::delay(kGaugeWait),
      bw::progressTo(kGaugeFill, 100),
      bw::callback([this, cap] {
        AddParticle(this, cap, false, true, kBurstZ, true);
        AppriciationSound(this);
      }),
      bw::delay(kNozzleStays),
      bw::callback([this, nozzle] {
        pumps[kPetrolPump]->setImage(kPetrolPumpPicture);
        ToolExit(nozzle.get(), nozzle->position() + bw::Vec2{kExitDistance, 0}, 0);
        gaugeFrame->setVisible(false);
      }),
      bw::delay(kAirPumpAfterNozzle),
      bw::callback([this] {
        pumps[kAirPump]->setOpacity(kOffered);
        if (hint) hint->ShowTapHintHand(pumps[kAirPump]->position(), 0, 0);
        closeCap();
      }),
  }));
  nozzle->runAction(bw::sequence({
      bw::moveTo(kNozzleSettle, cap + kNozzleInCap),
      bw::callback([] { PlaySound("water pour.mp3"); }),
  }));
}

// The hose is on the valve: the tyre fills a little, then the praise; after the last step the
// activity is complete.
void PetrolView::inflate(int step) {
  isDragging = false;
  holdingFinger = -1;
  Touch_Method(kAirLock);
  HideAllArrowHint();
  pumps[kAirPump]->setOpacity(kNotOffered);
  const bw::Vec2 valve = wheelAirSprite->position();
  const float valveWidth = wheelAirSprite->contentSize().width;
  pipeSprite->runAction(bw::moveTo(
      kHoseSettle, {valve.x - valveWidth * 0.5f + kHoseOnValveX, valve.y + kHoseOnValveY}));

  auto tyreChanges = bw::callback([this, step] {
    if (step < kInflations)
      wheelAirSprite->setImage(wheelAirPicture(isCar_, step + 1));
    else
      wheelAirSprite->setVisible(false);  // the tyre is full
    PlaySound("water spray.mp3");
  });
  auto reward = bw::callback([this, step] {
    stepReward();
    if (step < kInflations) offerAirPump();
  });
  std::vector<bw::ActionRef> timeline{bw::delay(kTyreChanges), tyreChanges, bw::delay(kStepReward),
                                      reward};
  if (step >= kInflations) {
    timeline.push_back(bw::delay(kFinishAfterLastReward));
    timeline.push_back(bw::callback([this] {
      AddParticle(this, {0, 0}, false, true, kBurstZ, false);
      if (settingPanel) settingPanel->OpenSettingPanel();
    }));
  }
  // Run on the overlay, not on this layer: the layer is the praise voice's guard.
  wheelAirSprite->runAction(bw::sequence(std::move(timeline)));
}

void PetrolView::stepReward() {
  AddParticle(this, wheelAirSprite->position(), false, true, kBurstZ, true);
  AppriciationSound(this);
  pumps[kAirPump]->setImage(kAirPumpPicture);
  if (pipeSprite)
    ToolExit(pipeSprite.get(), pipeSprite->position() + bw::Vec2{kExitDistance, 0}, 0);
  gaugeFrame->setVisible(false);
}

void PetrolView::offerAirPump() {
  bw::Sprite* pump = pumps[kAirPump].get();
  pump->setOpacity(kOffered);
  pump->setTag(0);
  if (hint) hint->ShowTapHintHand(pump->position(), 0, 0);
}

void PetrolView::touchEnded(const bw::Touch& touch) {
  if (isTouchLocked()) return;
  // Only the holding finger lets go; the others just log where they lifted.
  if (isHoldingTouch(touch)) returnPipe();
  logTouchEnd(touchPoint);
}

// Let go before the target: the nozzle or hose goes, its pump may be picked up again and the
// hand shows on it.
void PetrolView::returnPipe() {
  HideAllArrowHint();
  pumps[kPetrolPump]->setImage(kPetrolPumpPicture);
  pumps[kAirPump]->setImage(kAirPumpPicture);
  const int from = pipeSprite ? pipeSprite->tag() : kPetrolPump;
  bw::Sprite* pump = pumps[size_t(from == kAirPump ? kAirPump : kPetrolPump)].get();
  if (hint) {
    hint->HideHint();
    hint->ShowTapHintHand(pump->position(), 0, 0);
  }
  isDragging = false;
  holdingFinger = -1;
  pump->setTag(0);
  pump->setVisible(true);
  if (pipeSprite) pipeSprite->runAction(bw::removeSelf());
}

// A cancelled touch leaves everything as it is; a held nozzle waits for the next finger.
void PetrolView::touchCancelled(const bw::Touch& touch) {
  logTouchCancelled();
  if (isHoldingTouch(touch)) holdingFinger = -1;
}

// --- What every activity offers ------------------------------------------------------------------

void PetrolView::HideAllArrowHint() {
  for (HintAnimation* arrows : arrowHints)
    if (arrows) arrows->HideArrowHint();
}

void PetrolView::Enable_Keyback() {
  auto listener = bw::KeyListener::create();
  listener->onKeyReleased = [this](bw::KeyCode key) { keyReleased(key); };
  addKeyListener(listener);
}

void PetrolView::ShowHint(int n) {
  if ((n == kPetrolPump || n == kAirPump) && hint)
    hint->ShowTapHintHand(pumps[size_t(n)]->position(), 0, 0);
}

}  // namespace brimwash
