/*
 * Builds the race screen and carries it from countdown to result. The countdown's last callback
 * calls startRun(), which sets two separate clocks going: the road step in Layermovement() and the
 * gauge's chain of delays in progressStart(). The vehicle keeps its height while trackLayer slides
 * down beneath it, so collisions compare the two in this layer's space. isRaceOver is the latch
 * shared by the ways a run can end, a crash, an empty gauge or the finish, and the touch handlers
 * read it to refuse lane changes. A restart resets no field; it replaces the whole scene.
 */
#include "activities/racing/racing_view.h"

#include "activities/racing/racing_table.h"
#include "app/effects.h"
#include "app/globals.h"
#include "app/hint_animation.h"
#include "engine/core/actions.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine/core/stage.h"
#include "engine/particles/particle_system.h"
#include "engine/widgets/progress_bar.h"
#include "app/numbered_name.h"
#include "app/setting_panel.h"

namespace brimwash {
namespace {

constexpr bw::Vec2 kCentre{650, 384};
constexpr float kTileX = 650;
constexpr int kTrackZ = 1;
constexpr uint8_t kOverlayOpacity = 150;
constexpr bw::Vec2 kFuelGaugePos{1190, 367};
constexpr int kFuelGaugeZ = 10;
constexpr bw::Vec2 kNumberPos{650, 350};
constexpr bw::Vec2 kFinishPos{650, 250};
constexpr bw::Vec2 kGameOverPos{650, 400};
constexpr bw::Vec2 kDoneButtonPos{650, 150};
// The start hint: the hand taps the right lane.
constexpr bw::Vec2 kStartHintPos{915, 200};
constexpr float kStartHintRotation = 30;
// The countdown number's grow, hold and shrink.
constexpr float kNumberGrow = 0.4f, kNumberHold = 0.5f, kNumberShrink = 0.2f;
constexpr int kCountdownNumbers = 4;
// The run ends once the track layer is below y = -400 - H × (tileCount + 1).
constexpr float kFinishMargin = 400;
// A taken can fades out, and stays busy a while longer so it is not taken twice.
constexpr float kCanFade = 0.2f, kCanBusy = 1.0f;
// After the restart tap no other touch is taken while the new run fades in.
constexpr float kRestartLock = 2.0f, kRestartFade = 1.0f;
// The pictures the screen is made with (the vehicle's comes from racingVehiclePicture).
constexpr const char* kStartTilePicture = "RacingView_BG1.png";
constexpr const char* kMiddleTilePicture = "RacingView_BG2.png";
constexpr const char* kFinishTilePicture = "RacingView_BG3.png";
constexpr const char* kOverlayPicture = "R_BlackTransparent.png";
constexpr const char* kGaugeBackPicture = "RacingView_FuelProbressBack.png";
constexpr const char* kGaugeFillPicture = "RacingView_FuelProbress.png";
constexpr const char* kDoneButtonPicture = "Done.png";
constexpr const char* kLayermovement = "Layermovement";
constexpr const char* kProgressStop = "progressStop";

// The lane bands, over the whole design height; the first that holds a touch wins.
struct LaneBand {
  float minX, maxX;
};
constexpr LaneBand kLaneBands[3] = {{318, 558}, {543, 783}, {785, 1025}};
constexpr float kBandMinY = 0, kBandMaxY = 768;

const char* objectPicture(RacingObjectKind kind) {
  switch (kind) {
    case RacingObjectKind::Fuel: return "RacingView_Object3.png";
    case RacingObjectKind::Obstacle2: return "RacingView_Object2.png";
    case RacingObjectKind::Obstacle1: return "RacingView_Object1.png";
  }
  return "";
}

// The countdown's number k, 1 to kCountdownNumbers.
std::string countdownPicture(int k) { return numberedName("RacingView_Number%d.png", k); }

}  // namespace

bw::RefPtr<bw::Scene> RacingView::createScene() { return makeScene<RacingView>(); }

// The vehicle comes from the arguments, not from the globals buildVehicle() reads. Of the
// countdown only number 1 is listed, since the others are set later by startCountdown().
std::vector<std::string> RacingView::pictureNames(bool isCar, int number) {
  std::vector<std::string> names = {kStartTilePicture, kMiddleTilePicture, kFinishTilePicture};
  for (RacingObjectKind kind :
       {RacingObjectKind::Fuel, RacingObjectKind::Obstacle2, RacingObjectKind::Obstacle1})
    names.push_back(objectPicture(kind));
  names.insert(names.end(),
               {racingVehiclePicture(isCar, number), kOverlayPicture, kGaugeBackPicture,
                kGaugeFillPicture, countdownPicture(1), kDoneButtonPicture});
  for (const std::vector<std::string>& layer :
       {SettingPanel::pictureNames(), HintAnimation::pictureNames()})
    names.insert(names.end(), layer.begin(), layer.end());
  return names;
}

RacingView::RacingView() { setClassName("RacingView"); }

// The object lists give up their share of the road objects with the screen.
RacingView::~RacingView() = default;

int RacingView::laneForTouch(bw::Vec2 p) {
  if (p.y < kBandMinY || p.y > kBandMaxY) return -1;
  for (int lane = 0; lane < 3; ++lane)
    if (p.x >= kLaneBands[lane].minX && p.x <= kLaneBands[lane].maxX) return lane;
  return -1;
}

// Uses the same picture height that buildTrack() spaces the tiles by, so the stop stays matched to
// the road. With 768-point tiles and 35 of them it is -400 - 768 × 36 = -28048. Before the track
// is built it gives -400.
float RacingView::finishY() const {
  const float tileHeight = bgSprite ? bgSprite->contentSize().height : 0;
  return -kFinishMargin - tileHeight * float(tileCount + 1);
}

// The order matters: the road objects need trackLayer, startCountdown() shows the veil made just
// before it, and update() reads fuelBar, so the gauge must exist before scheduleUpdate().
bool RacingView::init() {
  if (!GameLayer::init()) return false;
  // The panel also centres this layer on wide screens.
  settingPanel = SettingPanel::addTo(this);
  addListeners();
  buildTrack();
  buildRoadObjects();
  buildVehicle();
  addHintLayers();
  dimOverlay = createSprite(this, kOverlayPicture, kCentre, kOverlayZ);
  dimOverlay->setOpacity(kOverlayOpacity);
  dimOverlay->setVisible(false);
  buildFuelGauge();
  startCountdown();
  doneButton = createSprite(this, kDoneButtonPicture, kDoneButtonPos, kDoneButtonZ);
  doneButton->setVisible(false);
  ScaleInOutEffect(doneButton);
  scheduleUpdate();
  return true;
}

void RacingView::addListeners() {
  addBackKeyHandler();
  // The race is the bottom screen: nothing below it would hear a touch it let through.
  addTouchHandlers(true);
}

// Stacks the road upward from the first tile, each centre one tile height above the last. With
// 768-point tiles the middle ones sit at y 1152 to 27264 and the finish tile at 28032.
void RacingView::buildTrack() {
  auto layer = bw::Layer::create();
  trackLayer = layer.get();
  addChild(layer);
  bgSprite = createSprite(trackLayer, kStartTilePicture, kCentre, kTrackZ);
  guardSprite = bgSprite;
  const float tileHeight = bgSprite->contentSize().height;
  tileCount = kRacingTileCount;
  for (int i = 1; i <= tileCount; ++i)
    createSprite(trackLayer, kMiddleTilePicture, {kTileX, tileHeight * float(i) + kCentre.y},
                 kTrackZ);
  createSprite(trackLayer, kFinishTilePicture,
               {kTileX, tileHeight * float(tileCount + 1) + kCentre.y}, kTrackZ);
  // One more tile above the finish: when the layer stops at -28048 the finish tile's top edge is
  // at screen y 368, and this tile covers the road from there up.
  createSprite(trackLayer, kMiddleTilePicture,
               {kTileX, tileHeight * float(tileCount + 2) + kCentre.y}, kTrackZ);
}

// The objects are children of the track layer, so moving that layer moves them all and their own
// positions stay fixed. The list an object goes into decides what meeting it does: takeCans()
// reads one, crashIntoObstacles() the other two.
void RacingView::buildRoadObjects() {
  for (const RacingObjectRow& row : kRacingObjects) {
    bw::RefPtr<bw::Sprite> object(createSprite(trackLayer, objectPicture(row.kind),
                                               {kRacingLaneX[row.lane], racingObjectY(row.step)},
                                               kTrackZ));
    switch (row.kind) {
      case RacingObjectKind::Fuel: fuelCans.push_back(object); break;
      case RacingObjectKind::Obstacle2: crashObjects2.push_back(object); break;
      case RacingObjectKind::Obstacle1: crashObjects1.push_back(object); break;
    }
  }
}

void RacingView::buildVehicle() {
  const std::string picture = racingVehiclePicture(isCarLevelScreen,
                                                   isCarLevelScreen ? WhichCar : WhichBike);
  const bw::Vec2 position{kRacingLaneX[1], isCarLevelScreen ? kRacingCarY : kRacingBikeY};
  vehicleSprite = createSprite(this, picture, position, kVehicleZ);
}

void RacingView::addHintLayers() { HintAnimation::addTo(this, hint, arrowHints, kHintZ); }

void RacingView::buildFuelGauge() {
  fuel = kFullTank;
  fuelBarBack = createSprite(this, kGaugeBackPicture, kFuelGaugePos, kFuelGaugeZ);
  auto bar = bw::ProgressBar::create(kGaugeFillPicture);
  // It shrinks toward its bottom edge.
  bar->setMidpoint({0.5f, 0});
  bar->setBarChangeRate({0, 1});
  // The bar is a child of its frame, so half the frame's size centres it there.
  const bw::Size frame = fuelBarBack->contentSize();
  bar->setPosition(frame.width / 2, frame.height / 2);
  bar->setPercentage(float(kFullTank));
  fuelBar = bar.get();
  fuelBarBack->addChild(bar);
}

// Chains the numbers on one sprite: 0.5 s of waiting, then 4 × (0.4 + 0.5 + 0.2) s, so the run
// starts at 4.9 s. The veil shown here is also what makes touchBegan() refuse touches until then.
void RacingView::startCountdown() {
  countdownSprite = createSprite(this, countdownPicture(1), kNumberPos, kOverlayZ);
  countdownSprite->setScale(0);
  dimOverlay->setVisible(true);
  std::vector<bw::ActionRef> steps{bw::delay(kCountdownWait)};
  for (int k = 1; k <= kCountdownNumbers; ++k) {
    steps.push_back(bw::easeBackOut(bw::scaleTo(kNumberGrow, 1)));
    steps.push_back(bw::delay(kNumberHold));
    steps.push_back(bw::scaleTo(kNumberShrink, 0));
    // The picture changes while the sprite is at scale 0, so the swap is not seen. Callback k sets
    // number k + 1, and the last one starts the run instead.
    steps.push_back(bw::callback([this, k] {
      if (k < kCountdownNumbers)
        countdownSprite->setImage(countdownPicture(k + 1));
      else
        startRun();
    }));
  }
  countdownSprite->runAction(bw::sequence(std::move(steps)));
}

// Hiding the veil is what opens the lanes to touches, so it belongs with the start of the road and
// the fuel drain.
void RacingView::startRun() {
  dimOverlay->setVisible(false);
  ViewStart();
  progressStart();
  if (hint) hint->ShowTapHintHand(kStartHintPos, kStartHintRotation, 0);
}

void RacingView::ViewStart() {
  schedule(
      kLayermovement, [this](float) { Layermovement(); }, kStepSeconds);
}

// Stopping the bar's actions breaks the chain progressStart() keeps alive, and the road step is
// removed by the key ViewStart() gave it.
void RacingView::ViewStop() {
  fuelBar->stopAllActions();
  unschedule(kProgressStop);
  unschedule(kLayermovement);
}

// Each call takes a unit and queues the next call, so the gauge trails the count by one delay:
// fuel is 99 at once, the gauge shows 99 after 0.4 s and reaches 0 after 40 s. A can taken in the
// last 0.4 s, with fuel already 0, still saves the run, because the callback then shows 100. At 0
// the chain ends by itself.
void RacingView::progressStart() {
  if (fuel - 1 < 0) return;
  fuel -= 1;
  fuelBar->runAction(bw::sequence({bw::delay(kFuelStepSeconds), bw::callback([this] {
                                     fuelBar->setPercentage(float(fuel));
                                     progressStart();
                                   })}));
}

void RacingView::progressStop() {
  fuelBar->stopAllActions();
  unschedule(kProgressStop);
}

void RacingView::HideAllArrowHint() {
  for (HintAnimation* arrow : arrowHints)
    if (arrow) arrow->HideArrowHint();
}

void RacingView::Enable_Keyback() { addBackKeyHandler(); }

// --- The run ---------------------------------------------------------------------------------

void RacingView::Layermovement() {
  // The road moves first so that the checks see the new positions. The finish is tested last, so a
  // crash in the same step counts before it.
  trackLayer->setPositionY(trackLayer->positionY() - 1);
  takeCans();
  crashIntoObstacles();
  checkFinish();
}

// Objects are placed in the track layer and the vehicle in this one, so a point must be converted
// before they can be compared. An object at y 3040 is at screen y 136, a car's centre, once the
// layer is at -2904.
bw::Vec2 RacingView::onScreen(const bw::Node* object) const {
  return trackLayer->localToParentTransform().apply(object->position());
}

// Only the object's centre point is tested against the vehicle's box; the size of the object's
// picture plays no part.
bool RacingView::underVehicle(const bw::Node* object) const {
  return vehicleSprite->boundingBox().containsPoint(onScreen(object));
}

void RacingView::takeCans() {
  for (const bw::RefPtr<bw::Sprite>& can : fuelCans) {
    // A running action marks a can as already taken. The tallest vehicle, 244 points, needs about
    // 0.49 s to pass a can's centre, longer than the 0.2 s fade but well within the 1 s busy
    // delay.
    if (!underVehicle(can.get()) || can->runningActionCount() > 0) continue;
    can->runAction(bw::fadeTo(kCanFade, 0));
    can->runAction(bw::delay(kCanBusy));
    // Only the count is refilled here. The gauge catches up at the drain's next callback, at most
    // 0.4 s later.
    fuel = kFullTank;
    PlaySound("PARTICLE 1.mp3");
  }
}

// The isRaceOver test is repeated for each obstacle because crash() sets it inside the loop, so a
// second obstacle under the vehicle in the same step starts nothing.
void RacingView::crashIntoObstacles() {
  for (const auto* list : {&crashObjects2, &crashObjects1})
    for (const bw::RefPtr<bw::Sprite>& obstacle : *list)
      if (underVehicle(obstacle.get()) && obstacle->runningActionCount() == 0 && !isRaceOver)
        crash(obstacle.get());
}

// Latches the end at once but shows the game over later. In between the veil is still hidden, and
// isRaceOver alone keeps touches and update() from acting.
void RacingView::crash(bw::Sprite* obstacle) {
  isRaceOver = true;
  if (hint) hint->HideHint();  // with the crash, not 1.5 s later with the game over
  // The wait runs on the obstacle because ViewStop() stops the gauge's actions and the road step
  // but leaves the obstacle's alone.
  obstacle->runAction(
      bw::sequence({bw::delay(kCrashToGameOver), bw::callback([this] { showGameOver(); })}));
  ViewStop();
  auto blast = bw::ParticleSystem::create("BombBlast.plist");
  blast->setPosition(vehicleSprite->position());
  addChild(blast, kVehicleZ);
  PlaySound("germ kill 1.mp3");
}

void RacingView::checkFinish() {
  const float finish = finishY();
  // A layer exactly at the finish keeps going; the next step passes it by one point, and the line
  // below puts it back so the road rests at the exact stop.
  if (trackLayer->positionY() >= finish) return;
  trackLayer->setPositionY(finish);
  ViewStop();
  // After a crash in this very step the road still stops, but no finish picture or panel appears.
  if (isRaceOver) return;
  isRaceOver = true;
  dimOverlay->setVisible(true);
  resultSprite = createSprite(this, "RacingView_Number_Finish.png", kFinishPos, kOverlayZ);
  AddParticle(this, {0, 0}, false, true, 100, false);
  if (settingPanel) settingPanel->OpenSettingPanel();
}

// Showing the button also arms it, since touchBegan() restarts only while it is visible. A
// finished race leaves it hidden and opens the settings panel instead.
void RacingView::showGameOver() {
  dimOverlay->setVisible(true);
  resultSprite = createSprite(this, "RacingView_Number_GameOver.png", kGameOverPos, kOverlayZ);
  doneButton->setVisible(true);
}

// Tests the gauge, not the fuel count, which reaches 0 one delay earlier. Setting the latch first
// makes the game over appear once, though this runs every frame, and here it comes without the
// crash's wait.
void RacingView::update(float) {
  if (fuelBar->percentage() > 0 || isRaceOver) return;
  isRaceOver = true;
  if (hint) hint->HideHint();
  showGameOver();
  fuelBar->stopAllActions();
  unschedule(kLayermovement);
}

// --- Touches -----------------------------------------------------------------------------------

bool RacingView::touchBegan(const bw::Touch&) {
  if (hint) hint->HideHint();
  // The restart is tried before the refusals below, because after a game over both the veil and
  // isRaceOver would turn the touch away. restart() sets the lock, so the same touch is then
  // refused as a lane change.
  if (hitTest(doneButton) && doneButton->isVisible() && !isTouchLocked()) restart();
  if (isTouchLocked()) return false;
  // Both tests are needed: during the countdown only the veil is up, and in the 1.5 s after a
  // crash only isRaceOver is set.
  return !dimOverlay->isVisible() && !isRaceOver;
}

void RacingView::restart() {
  TapSound();
  ScaleInOutEffectOnce(doneButton);
  // The 2 s lock outlasts the 1 s fade, so a second tap on the button cannot replace the scene
  // again.
  bgSprite->runAction(bw::delay(kRestartLock));
  bw::Stage::instance().replaceScene(RacingView::createScene(), kRestartFade);
}

void RacingView::touchEnded(const bw::Touch&) {
  const int lane = laneForTouch(touchPoint);
  // The state is checked again because the run may have ended between the finger's landing and its
  // lifting. A lane of -1 leaves the vehicle where it is.
  if (!isTouchLocked() && !isRaceOver && lane >= 0) {
    TapSound();
    // The vehicle jumps straight to the lane's centre, with no slide through the space between.
    vehicleSprite->setPositionX(kRacingLaneX[lane]);
  }
  logTouchEnd(touchPoint);
}

void RacingView::touchCancelled(const bw::Touch&) { logTouchCancelled(); }

}  // namespace brimwash
