/*
 * Runs the repair screen: it builds the vehicle, its damage and the tool panel, then leads the
 * player from tool to tool. A touch on the active tool swaps it for a dragged sprite, and that
 * finger's moves wear damage down or bring the tool to a marker. Rubbing ends in completePhase,
 * which offers the next tool after a delay; the lamp and the battery open close-ups, which come
 * back through PanelCome. Opacity doubles as state for tools, damage and markers, and actions
 * running on the background lock new touches, so neither can be changed for looks alone.
 */
#include "activities/repair/repairing.h"

#include <iterator>
#include <string>

#include "activities/repair/battery_popup.h"
#include "activities/repair/bonet_popup.h"
#include "activities/repair/bulb_popup.h"
#include "activities/repair/repair_table.h"
#include "app/effects.h"
#include "app/globals.h"
#include "app/hint_animation.h"
#include "engine/audio/audio.h"
#include "engine/core/actions.h"
#include "engine/core/files.h"
#include "engine/core/layer.h"
#include "engine/core/log.h"
#include "engine/core/sprite.h"
#include "engine/particles/particle_config.h"
#include "engine/particles/particle_system.h"
#include "engine/widgets/frame_animation.h"
#include "app/setting_panel.h"

namespace brimwash {
namespace {

constexpr bw::Vec2 kCentre{650, 384};
constexpr bw::Vec2 kShadowPos{691.6f, 138};
constexpr float kBrushScale = 3.0f;
// The tool panel: its picture grows rightwards from x 30, and the tools' resting places (tools
// 5 to 7 share those of tools 1 to 3 as the second page).
constexpr bw::Vec2 kPanelPos{30, 304};
constexpr bw::Vec2 kToolPlaces[Repairing::kToolCount] = {
    {114.4f, 500}, {114.4f, 370}, {114.4f, 240}, {114.4f, 110},
    {114.4f, 500}, {114.4f, 370}, {114.4f, 240}};
// Opacity decides whether a tool can be picked up: touchBegan accepts 255 and nothing less, so a
// dimmed tool is also a disabled one.
constexpr uint8_t kDimmed = 150;
constexpr uint8_t kActive = 255;
// The lamp part once tool 2 has reached it (so it triggers once).
constexpr uint8_t kLampReached = 254;
// The oil puddle stands this far above the rear wheel.
constexpr float kCarPuddleRise = 50, kBikePuddleRise = 100;
constexpr float kHandDelay = 0.6f;
constexpr float kActivateHandDelay = 0.7f;
// As long as the slowest hand-over in completePhase, 1 + 1 seconds after the towel; the other
// rubbing tools take 0.5 + 1.
constexpr float kPhaseLock = 2.0f;
constexpr float kSplashGate = 0.8f;
constexpr float kBeforeBulbPopup = 0.5f;
constexpr float kBeforeBatteryPopup = 1.0f;
constexpr float kBeforeSettingPanel = 1.0f;
constexpr bw::Vec2 kPanelExit{-800, 0};
constexpr float kPageTurnSeconds = 0.2f;
constexpr bw::Vec2 kArrowAboveMarker{0, 70};
constexpr bw::Vec2 kArrowAboveDamage{0, 50};
constexpr bw::Vec2 kSprayParticlePos{24, 127};
constexpr bw::Vec2 kSparksPos{0, 720};
constexpr float kSparksScale = 0.1f;

// The pictures the screen is made of; pictureNames() lists them from the same names.
constexpr const char* kBoardPicture = "R_BBg.png";
constexpr const char* kHitBrushPicture = "brush.png";
constexpr const char* kBatteryPicture = "R_midLeft_Battery.png";
constexpr const char* kOilPuddlePicture = "R_oilPuddle.png";
constexpr const char* kPanelPicture = "R_Panel.png";
constexpr const char* kToolPicture = "R_Tools%d.png";
constexpr const char* kToolBackdropPicture = "R_Icon.png";
constexpr const char* kSplashEffect = "Classroom_MopWaterParticle.plist";

// The damage of each kind, numbered from 1 in its pictures' names, as many as its points.
struct DamageKind {
  const char* picture;
  int count;
};
// Exists for its array sizes alone, so the counts below follow the table: 3, 3, 3 and 4.
constexpr RepairDirt kDirtShape{};
constexpr DamageKind kSprayDamage{"Colors_Spry%d.png", int(std::size(kDirtShape.spray))};
constexpr DamageKind kMetalDamage{"R_MetalDirt%d.png", int(std::size(kDirtShape.metal))};
constexpr DamageKind kWelderDamage{"R_WelderDirt%d.png", int(std::size(kDirtShape.welder))};
constexpr DamageKind kScratchDamage{"R_scratches%d.png", int(std::size(kDirtShape.scratch))};
// CreateDirt lays the first three kinds side by side.
static_assert(kSprayDamage.count == kMetalDamage.count &&
              kSprayDamage.count == kWelderDamage.count);
constexpr DamageKind kDamageKinds[] = {kSprayDamage, kMetalDamage, kWelderDamage, kScratchDamage};

constexpr const char* kTowelSound = "towel.mp3";
constexpr const char* kBrushSound = "Classroom_brush rub (2).mp3";
constexpr const char* kSpraySound = "water spray.mp3";

bw::Vec2 vec(RepairPoint p) { return {p.x, p.y}; }

std::string numbered(const char* pattern, int n) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, n);
  return name;
}

std::string partPicture(bool isCar, int number, int part) {
  return std::string(isCar ? "R_Car" : "R_Bike") + std::to_string(number) + "_Vehicle" +
         std::to_string(part) + ".png";
}

const char* shadowPicture(bool isCar) { return isCar ? "R_Car_Sedow.png" : "R_Bike_Sedow.png"; }

// The picture file a particle effect is drawn with, as the effect finds it: none when the file
// names none there is (it then draws the picture it carries) or cannot be read.
std::vector<std::string> effectPicture(const char* effect) {
  std::vector<uint8_t> bytes;
  bw::ParticleConfig config;
  std::string error;
  if (!bw::readFile(effect, bytes) ||
      !bw::parseParticleConfig(
          std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), config,
          error) ||
      config.textureFileName.empty() || !bw::fileExists(config.textureFileName))
    return {};
  return {config.textureFileName};
}

// Item k (from 1) of a kind of damage, at its point, as CreateDirt lays it.
bw::RefPtr<bw::Sprite> damageAt(bw::Node* parent, DamageKind kind, int k,
                                const RepairPoint* points) {
  return createSprite(parent, numbered(kind.picture, k), vec(points[k - 1]), 3);
}

bw::RefPtr<bw::ParticleSystem> endlessEffect(const char* file) {
  bw::RefPtr<bw::ParticleSystem> effect = bw::ParticleSystem::create(file);
  effect->setDuration(bw::kEndless);
  return effect;
}

}  // namespace

bw::RefPtr<bw::Scene> Repairing::createScene() { return makeScene<Repairing>(); }

bw::RefPtr<Repairing> Repairing::create() { return makeLayer<Repairing>(); }

// What init makes the screen of; the pictures a tool in use or a close-up shows come later.
std::vector<std::string> Repairing::pictureNames(bool isCar, int number) {
  std::vector<std::string> names = SettingPanel::pictureNames();
  const std::vector<std::string> hints = HintAnimation::pictureNames();
  names.insert(names.end(), hints.begin(), hints.end());
  names.insert(names.end(), {kHitBrushPicture, kBoardPicture});
  const std::vector<std::string> splash = effectPicture(kSplashEffect);
  names.insert(names.end(), splash.begin(), splash.end());
  // Without a row CreateVehicle makes no vehicle pictures, so none are listed; damage and tools
  // are made regardless.
  if (const RepairPartRow* row = repairPartRow(isCar, number)) {
    names.push_back(shadowPicture(isCar));
    for (int i = 0; i < row->partCount; ++i)
      names.push_back(partPicture(isCar, number, row->partNumbers[i]));
    names.push_back(kBatteryPicture);
  }
  for (const DamageKind& kind : kDamageKinds)
    for (int k = 1; k <= kind.count; ++k) names.push_back(numbered(kind.picture, k));
  names.insert(names.end(), {kOilPuddlePicture, kPanelPicture, kToolBackdropPicture});
  for (int n = 1; n <= kToolCount; ++n) names.push_back(numbered(kToolPicture, n));
  return names;
}

Repairing::Repairing() { setClassName("Repairing"); }

// The five lists give up their references with the layer.
Repairing::~Repairing() = default;

bool Repairing::init() {
  if (!GameLayer::init()) return false;
  isCar_ = isCarLevelScreen;
  vehicleNumber_ = isCar_ ? WhichCar : WhichBike;

  settingPanel = SettingPanel::addTo(this);
  HintAnimation::addTo(this, hint, arrowHints);
  hitBrush = createSprite(this, kHitBrushPicture, kCentre, -100);
  hitBrush->setScale(kBrushScale);
  bgSprite = createSprite(this, kBoardPicture, kCentre);
  // The touch lock looks at this sprite's actions, so a delay run on the background also blocks
  // new touches.
  guardSprite = bgSprite;
  bw::RefPtr<bw::ParticleSystem> splash = bw::ParticleSystem::create(kSplashEffect);
  splash->setPosition(0, 0);
  splash->stop();
  mopParticle = splash.get();
  addChild(splash, 50);

  // The order matters: CreateDirt places the puddle by the first wheel, and the hint below needs
  // the tools that CreatePanel makes.
  CreateVehicle();
  CreateDirt();
  CreatePanel();
  if (hint) hint->ShowTapHintHand(tools[0]->position(), 0, kHandDelay);
  runAfterDelay(
      "registerTouch", [this](float) { registerTouch(); }, kTouchStartDelay);
  return true;
}

void Repairing::CreateVehicle() {
  const RepairPartRow* row = repairPartRow(isCar_, vehicleNumber_);
  if (!row) {
    // The vehicle selection offers no other numbers; an empty stage is better than a crash.
    bw::logf("Repairing: no parts for %s %d", isCar_ ? "car" : "motorbike", vehicleNumber_);
    return;
  }
  shadowSprite = createSprite(this, shadowPicture(isCar_), kShadowPos);
  for (int i = 0; i < row->partCount; ++i)
    partSprites.push_back(createSprite(
        this, partPicture(isCar_, vehicleNumber_, row->partNumbers[i]), vec(row->partPos[i]), 2));

  // Parts start at z 2, so a wheel raised to 3 covers the body; car 2 raises just its front wheel.
  // On a motorbike the part at index 3 drops to 1, behind the other parts. The indexes rely on the
  // table, where a motorbike row has five parts and a car row at least four.
  if (isCar_ && vehicleNumber_ == 2) {
    partSprites[1]->setLocalZOrder(3);
  } else if (isCar_) {
    partSprites[0]->setLocalZOrder(3);
    partSprites[1]->setLocalZOrder(3);
  } else {
    partSprites[2]->setLocalZOrder(2);
    partSprites[3]->setLocalZOrder(1);
  }
  batterySprite = createSprite(this, kBatteryPicture, {388, 399.6f}, 3);
  // For a motorbike this is kRepairOutOfSight, so the marker exists but lies far from where a tool
  // is dragged.
  batterySprite->setPosition(vec(row->batteryPos));
}

void Repairing::CreateDirt() {
  const RepairDirt dirt = repairDirt(isCar_, vehicleNumber_);
  // Laid kind by kind, interleaved as they always were (the draw order of equal z).
  for (int k = 1; k <= kSprayDamage.count; ++k) {
    sprayStains.push_back(damageAt(this, kSprayDamage, k, dirt.spray));
    metalDirt.push_back(damageAt(this, kMetalDamage, k, dirt.metal));
    welderDirt.push_back(damageAt(this, kWelderDamage, k, dirt.welder));
  }
  for (int k = 1; k <= kScratchDamage.count; ++k)
    scratches.push_back(damageAt(this, kScratchDamage, k, dirt.scratch));

  // Car 1 has its rear wheel at (436, 220.8), which puts the puddle at (436, 270.8); motorbike 1,
  // with its wheel at (421, 246), gets (421, 346). With no parts the stage centre stands in for
  // the wheel.
  const bw::Vec2 rearWheel = partSprites.empty() ? kCentre : partSprites[0]->position();
  oilPuddle = createSprite(this, kOilPuddlePicture,
                           rearWheel + bw::Vec2{0, isCar_ ? kCarPuddleRise : kBikePuddleRise}, 3);
}

void Repairing::CreatePanel() {
  bw::RefPtr<bw::Layer> layer = bw::Layer::create();
  panelLayer = layer.get();
  addChild(layer, 0);
  panelBg = createSprite(panelLayer, kPanelPicture, kPanelPos);
  panelBg->setAnchorPoint({0, 0.5f});
  for (int i = 0; i < kToolCount; ++i) {
    bw::Sprite* tool = createSprite(panelLayer, numbered(kToolPicture, i + 1), kOutOfSight);
    tool->setOpacity(kDimmed);
    // The backdrop dims with its tool.
    tool->setPassesOpacityToChildren(true);
    const bw::Size size = tool->contentSize();
    createSprite(tool, kToolBackdropPicture, {size.width / 2, size.height / 2}, -1);
    // The second page shares its places with the first, so its tools stay at scale 0 until
    // turnPage.
    if (i >= 4) tool->setScale(0);
    tools.push_back(tool);
  }
  tools[0]->setOpacity(kActive);
  for (int i = 0; i < kToolCount; ++i) tools[i]->setPosition(kToolPlaces[i]);
  if (!isCar_) tools[6]->setPosition(kOutOfSight);
}

void Repairing::registerTouch() {
  addTouchHandlers(false);
  addBackKeyHandler();
}

// The table puts the lamp last, whatever the number of parts; null when the vehicle has no row.
bw::Sprite* Repairing::lampPart() const {
  return partSprites.empty() ? nullptr : partSprites.back().get();
}

bool Repairing::hasPopup() const { return childByTag(kPopupTag) != nullptr; }

bool Repairing::isHoldingTouch(const bw::Touch& touch) const {
  return isToolHeld && touch.id == holdingFinger;
}

// --- Touches -------------------------------------------------------------------------------------

bool Repairing::touchBegan(const bw::Touch& touch) {
  if (hasPopup() || isTouchLocked()) return true;
  // Tool boxes are in the panel layer's space while touchPoint is in this layer's, so the point is
  // converted through world space.
  const bw::Vec2 inPanel = panelLayer->worldToLocal(localToWorld(touchPoint));
  for (int i = 0; i < kToolCount && !isToolHeld; ++i) {
    const bw::Sprite* tool = tools[i];
    if (tool->boundingBox().containsPoint(inPanel) && tool->isVisible() &&
        tool->tag() != kUsedToolTag && tool->opacity() == kActive)
      pickUpTool(i, touch.id);
  }
  return true;
}

// Swaps the panel's tool for a sprite under the finger. The panel tool is hidden and tagged as
// used. putToolBack reverses both, but dimTool just shows it again: a finished tool stays tagged,
// so it cannot be taken twice.
void Repairing::pickUpTool(int i, int finger) {
  if (hint) {
    hint->stopAllActions();
    hint->HideHint();
  }
  TapSound();
  ShowHint(i);
  bw::Sprite* tool = tools[i];
  tool->setVisible(false);
  tool->setTag(kUsedToolTag);

  if (i == 6)
    dragTool = createSprite(this, tool->texture(), touchPoint, kPopupZOrder);
  else
    dragTool = createSprite(this, numbered("R_UseTools%d.png", i + 1), touchPoint, kPopupZOrder);
  // The dragged sprite carries the tool's index from here on; dragHeldTool, rub and putToolBack
  // read it back.
  dragTool->setTag(i);
  if (i == 2) {
    dragTool->runAction(
        bw::repeatForever(bw::animateFrames({"R_UseTools3.png", "R_UseTools3_1.png"}, 0.1f)));
  } else if (i == 3) {
    bw::RefPtr<bw::ParticleSystem> spray = endlessEffect("iceSpray.plist");
    spray->setPosition(kSprayParticlePos);
    dragTool->addChild(spray, 100);
  } else if (i == 4) {
    dragTool->setPosition(touchPoint + kTorchOffset);
    bw::RefPtr<bw::ParticleSystem> sparks = endlessEffect("firework_02_yellow.plist");
    sparks->setPosition(kSparksPos);
    sparks->setScale(kSparksScale);
    dragTool->addChild(sparks, -100);
  }
  isToolHeld = true;
  holdingFinger = finger;
}

void Repairing::touchMoved(const bw::Touch& touch) {
  if (hasPopup() || !isHoldingTouch(touch)) return;
  dragHeldTool();
}

// Moves the dragged sprite first, then lets the tool act, because the tests that follow compare
// boxes at the new place. Indexes 3, 4 and 5 wear damage with hitBrush, a separate sprite set off
// from the finger; the others use the dragged sprite itself. fingerFor in the repair player
// mirrors these offsets.
void Repairing::dragHeldTool() {
  const int tool = dragTool->tag();
  if (tool == 4) {
    dragTool->setPosition(touchPoint + kTorchOffset);
    hitBrush->setPosition(touchPoint + kTorchPatchOffset);
  } else {
    dragTool->setPosition(touchPoint);
    if (tool == 3 || tool == 5) hitBrush->setPosition(touchPoint + kPatchOffset);
  }
  switch (tool) {
    case 0:
      dragTool->setPosition(touchPoint + kTowelOffset);
      rub({oilPuddle}, dragTool.get(), 0.68f, kTowelSound, true, true);
      break;
    case 1: reachLamp(); break;
    case 2: rub(scratches, dragTool.get(), 0.5f, kBrushSound, true, false); break;
    case 3: rub(welderDirt, hitBrush, 1.08f, kSpraySound, false, false); break;
    case 4: rub(sprayStains, hitBrush, 0.5f, kBrushSound, false, false); break;
    case 5: rub(metalDirt, hitBrush, 0.5f, kBrushSound, true, false); break;
    case 6: reachBattery(); break;
    default: break;
  }
}

// Items are worn in list order and the loop goes on after a hit, so overlapping items wear
// down together. `items` is read by index: completing the phase changes nothing in it.
void Repairing::rub(const std::vector<bw::RefPtr<bw::Sprite>>& items, const bw::Node* contact,
                    float gate, const char* sound, bool splash, bool hideAllOnRemoval) {
  const bw::Rect area = contact->boundingBox();
  for (size_t k = 0; k < items.size(); ++k) {
    bw::Sprite* item = items[k].get();
    if (item->opacity() == 0 || !item->boundingBox().intersects(area)) continue;
    // An item not yet removed still has at least kRemovedBelow here, so the subtraction stays in
    // range as long as kRubStep is no greater than that. A larger step could wrap round: 3 - 5
    // stored in a uint8_t is 254, an almost whole item.
    item->setOpacity(uint8_t(item->opacity() - kRubStep));
    if (splash) splashAtTool();
    // The delay limits the sound to one per gate. Wearing goes on meanwhile, because moves are not
    // checked against the lock, but a new touch is refused until it ends.
    if (bgSprite->runningActionCount() == 0) {
      bgSprite->runAction(bw::delay(gate));
      bw::Audio::shared().playEffect(sound, false, 1.0f, 0.0f, 1.0f);
    }
    if (item->opacity() >= kRemovedBelow) continue;

    // Arrow k points at item k, as ShowHint laid them out, so one arrow goes with its item. The
    // towel has a single item, so everything can be hidden at once.
    if (hideAllOnRemoval)
      HideAllArrowHint();
    else if (k < arrowHints.size() && arrowHints[k])
      arrowHints[k]->HideArrowHint();
    AddParticle(this, item->position(), false, true, 1000, true);
    AppriciationSound(this);  // the layer guards it: one praise in 3 s, however many go
    // Set before the count, so that this item is included. Items cleared before the tool was put
    // back count too: with three of four scratches gone from an earlier try, the fourth completes
    // the phase.
    item->setOpacity(0);
    size_t removed = 0;
    for (const bw::RefPtr<bw::Sprite>& other : items) removed += other->opacity() == 0;
    if (removed == items.size()) completePhase(dragTool->tag());
  }
}

void Repairing::splashAtTool() {
  // The delay runs on the effect itself, which gives the splash its own gate, separate from the
  // sound's on the background.
  if (mopParticle->runningActionCount() != 0) return;
  mopParticle->runAction(bw::delay(kSplashGate));
  mopParticle->restart();
  // A tool box that starts at (100, 200) and is 80 wide puts the splash at (135, 228).
  const bw::Rect box = dragTool->boundingBox();
  mopParticle->setPosition(box.midX() - 5, box.minY() + 28);
}

void Repairing::completePhase(int tool) {
  bw::log("Done");
  HideAllArrowHint();
  // Let go before the finger lifts, so that touchEnded finds nothing held and does not put the
  // tool back.
  isToolHeld = false;
  holdingFinger = -1;
  HoldTouchOFF(kPhaseLock);
  dragTool->runAction(bw::sequence({bw::moveBy(0.5f, {1000, 0}), bw::removeSelf()}));

  // `tool` is the finished tool's index: its number is tool + 1, the next one's tool + 2.
  const int done = tool + 1, next = tool + 2;
  // After tool 4 (index 3), that tool dims at 0.5, then tool 5 becomes active at 1.5 and the page
  // turns. After the towel the two steps come at 1 and 2.
  const float beforeDim = tool == 0 ? 1.0f : 0.5f;
  runAction(bw::sequence({
      bw::delay(beforeDim),
      bw::callback([this, done] { dimTool(done); }),
      bw::delay(1.0f),
      bw::callback([this, next] {
        // Here 7 is a tool number, but for PanelCome it is the signal to finish.
        if (next == 7 && !isCar_) {
          PanelCome(7);
          return;
        }
        activateTool(next);
        if (next == 5) turnPage();
      }),
  }));
}

// Tool 2 works by touching, not rubbing. The lamp's opacity drops from 255 to 254, which the eye
// misses but the first test does not, so later calls return early. Letting go at once keeps the
// finger's lift from sending the tool back while the close-up is awaited.
void Repairing::reachLamp() {
  bw::Sprite* lamp = lampPart();
  if (!lamp || lamp->opacity() != kActive ||
      !lamp->boundingBox().intersects(dragTool->boundingBox()))
    return;
  HideAllArrowHint();
  lamp->setOpacity(kLampReached);
  dragTool->setPosition(lamp->position());
  isToolHeld = false;
  holdingFinger = -1;
  bgSprite->runAction(bw::sequence({bw::delay(kBeforeBulbPopup), bw::callback([this] {
                                      dragTool->removeFromParent();
                                      openBulbPopup();
                                    })}));
}

// Opens the bonnet close-up without a wait; the marker's opacity of 0 keeps this from happening
// twice. The battery close-up comes later, when PanelCome is called with 6.
void Repairing::reachBattery() {
  if (batterySprite->opacity() == 0 ||
      !batterySprite->boundingBox().intersects(dragTool->boundingBox()))
    return;
  HideAllArrowHint();
  batterySprite->setOpacity(0);
  isToolHeld = false;
  holdingFinger = -1;
  dragTool->removeFromParent();
  openBonetPopup();
}

void Repairing::touchEnded(const bw::Touch& touch) {
  if (isHoldingTouch(touch)) putToolBack();
}

void Repairing::touchCancelled(const bw::Touch& touch) {
  if (isHoldingTouch(touch)) putToolBack();
}

// Released before its job was done: the tool goes back to the panel, still active, with the
// tapping hand on it; the damage keeps what it has lost.
void Repairing::putToolBack() {
  // Looked up first, from the index on the dragged sprite. The panel tool kept its full opacity,
  // so clearing the tag and showing it is enough to make it touchable again.
  bw::Sprite* tool = tools[size_t(dragTool->tag())];
  HideAllArrowHint();
  if (hint) {
    hint->HideHint();
    hint->ShowTapHintHand(tool->position(), 0, 0);
  }
  isToolHeld = false;
  holdingFinger = -1;
  tool->setTag(0);
  tool->setVisible(true);
  dragTool->removeFromParent();
}

// --- Hints and phases ----------------------------------------------------------------------------

void Repairing::ShowHint(int tool) {
  auto arrowAt = [this](size_t k, bw::Vec2 position) {
    if (arrowHints[k]) arrowHints[k]->ShowArrowHint(position, 0, 0, 0);
  };
  auto arrowsAtDamage = [&](const std::vector<bw::RefPtr<bw::Sprite>>& items) {
    // Worn items are skipped but keep their index, so after a tool is put back and taken again the
    // arrows still match the items.
    for (size_t k = 0; k < items.size(); ++k)
      if (items[k]->opacity() != 0) arrowAt(k, items[k]->position() + kArrowAboveDamage);
  };
  switch (tool) {
    case 0: arrowAt(0, oilPuddle->position() + kArrowAboveMarker); break;
    case 1:
      if (lampPart()) arrowAt(0, lampPart()->position() + kArrowAboveMarker);
      break;
    case 2: arrowsAtDamage(scratches); break;
    case 3: arrowsAtDamage(welderDirt); break;
    case 4: arrowsAtDamage(sprayStains); break;
    case 5: arrowsAtDamage(metalDirt); break;
    case 6: arrowAt(0, batterySprite->position() + kArrowAboveMarker); break;
    default: break;
  }
}

void Repairing::HideAllArrowHint() {
  if (hint) {
    hint->HideHint();
    hint->HideArrowHint();
  }
  for (HintAnimation* arrow : arrowHints)
    if (arrow) arrow->HideArrowHint();
}

// Takes a tool number from 1, unlike PanelCome, whose index starts at 0. Pick-up hid the tool, so
// it has to be shown again.
void Repairing::dimTool(int n) {
  tools[n - 1]->setVisible(true);
  tools[n - 1]->setOpacity(kDimmed);
}

void Repairing::activateTool(int n) {
  tools[n - 1]->setOpacity(kActive);
  if (hint) hint->ShowTapHintHand(tools[n - 1]->position(), 0, kActivateHandDelay);
}

// The second page: tools 1 to 4 go, tools 5 to 7 pop in on their places.
void Repairing::turnPage() {
  for (int i = 0; i < 4; ++i) {
    // Stopped first, so that no action still running can change the scale set next.
    tools[i]->stopAllActions();
    tools[i]->setScale(0);
  }
  for (int i = 4; i < kToolCount; ++i) tools[i]->runAction(bw::scaleTo(kPageTurnSeconds, 1));
}

// Called with what comes next: 0 to 5 offer the tool of that index, 6 opens the battery close-up
// and 7 ends the repair. The battery tool, index 6, therefore cannot be offered here; activateTool
// does that.
void Repairing::PanelCome(int index) {
  if (index == 6) {
    runAction(bw::sequence(
        {bw::delay(kBeforeBatteryPopup), bw::callback([this] { openBatteryPopup(); })}));
    return;
  }
  if (index == 7) {
    finishRepair();
    return;
  }
  // Only the tools there are can be offered.
  if (index < 0 || index >= kToolCount) {
    bw::logf("Repairing: PanelCome(%d) offers no tool", index);
    return;
  }
  // Resets the whole panel, so exactly one tool is active afterwards. Tags are left alone, which
  // keeps used tools from being taken again.
  for (bw::Sprite* tool : tools) {
    tool->stopAllActions();
    tool->setVisible(true);
    tool->setOpacity(kDimmed);
  }
  bw::Sprite* next = tools[size_t(index)];
  next->setOpacity(kActive);
  if (index == 2 && lampPart()) {
    // At opacity 0 the lamp part disappears from the vehicle, and reachLamp would pass it over.
    lampPart()->setOpacity(0);
    AddParticle(this, lampPart()->position(), false, true, 10, true);
    AppriciationSound(this);  // for the mended lamp
  }
  if (hint) hint->ShowTapHintHand(next->position(), 0, 0);
}

void Repairing::finishRepair() {
  ToolExit(panelLayer, kPanelExit, 0);
  // Opacity 0 also disables the tools while the panel leaves.
  for (bw::Sprite* tool : tools) tool->setOpacity(0);
  // The wait sits on the background, so new touches stay locked out until the settings panel is
  // opened.
  bgSprite->runAction(bw::sequence({bw::delay(kBeforeSettingPanel), bw::callback([this] {
                                      AddParticle(this, kCentre, false, true, 10, false);
                                      if (settingPanel) settingPanel->OpenSettingPanel();
                                    })}));
  AppriciationSound(this);  // as the panel leaves, before the burst
}

// --- Close-ups -----------------------------------------------------------------------------------

void Repairing::openPopup(bw::RefPtr<bw::Layer> popup) {
  if (!popup) {
    bw::log("Repairing: the close-up could not be made");
    return;
  }
  bw::Layer* shown = popup.get();
  addChild(std::move(popup), kPopupZOrder, kPopupTag);
  // Shrunk before it is first drawn, so it grows from nothing instead of flashing at full size.
  // The tag given above is what makes hasPopup true and stops the repair's own touches.
  shown->setScale(0);
  PopupOpen(shown, {0, 0}, 0);
}

void Repairing::openBulbPopup() { openPopup(makeLayer<BulbPopup>()); }
void Repairing::openBonetPopup() { openPopup(makeLayer<BonetPopup>()); }
void Repairing::openBatteryPopup() { openPopup(makeLayer<BatteryPopup>()); }

}  // namespace brimwash
