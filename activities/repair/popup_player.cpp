/*
 * Plays the close-ups with simulated touches, while reading their public fields to learn when a
 * step is offered and whether a touch took effect. The three entry points at the end find the
 * popup and pass it to its own routine, which waits for readiness, drags or taps, and finally
 * waits for the popup to leave the tree. A step that fails ends the play with a sentence saying
 * which one it was. Time is the driver's, so waiting means advancing its frames.
 */
#include "activities/repair/popup_player.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "activities/repair/battery_popup.h"
#include "activities/repair/bonet_popup.h"
#include "activities/repair/bulb_popup.h"
#include "engine/core/sprite.h"
#include "engine/testing/test_driver.h"

namespace brimwash {
namespace {

constexpr int kFinger = 0;
// How long a close-up may take to open, and the longest wait for any one step.
constexpr double kOpenTimeout = 3;
// Has to stay above the longest touch lock, the 6 s after the bonnet's oil step, or the wait for
// the water can would give up too early.
constexpr double kStepTimeout = 10;
// Drag speed, in points per frame, and the pause a child makes before touching what is offered.
constexpr float kDragStep = 14;
constexpr double kLookSeconds = 0.3;

PlayResult failed(std::string why) { return {false, std::move(why)}; }

// Advances frame by frame until `ready` holds; false after `seconds`.
bool waitUntil(bw::TestDriver& driver, double seconds, const std::function<bool()>& ready) {
  const double start = driver.time();
  // The condition is tested before the clock, so one that already holds costs no frame, and one
  // that comes true on the last frame still counts.
  while (!ready()) {
    if (driver.time() - start > seconds) return false;
    driver.advanceFrames(1);
  }
  return true;
}

template <typename Popup>
bw::RefPtr<Popup> findPopup(bw::TestDriver& driver, const char* className) {
  Popup* found = nullptr;
  waitUntil(driver, kOpenTimeout, [&] {
    // The cast yields null when the node found is of another type, which counts as not found yet;
    // after the timeout the caller gets a null pointer.
    found = dynamic_cast<Popup*>(driver.firstByClass(className));
    return found != nullptr;
  });
  return bw::RefPtr<Popup>(found);
}

// Open, grown in fully and taking touches.
bool isReady(const RepairPopup& popup) {
  // An action running on the popup itself makes it not ready, such as the 2 s delay the bulb popup
  // runs before closing. The scale must be exactly 1.
  return popup.parent() && popup.scaleX() == 1 && !popup.isTouchLocked() &&
         popup.runningActionCount() == 0;
}

bool hasClosed(const RepairPopup& popup) { return popup.parent() == nullptr; }

// Taken from the box because a node's position need not be its middle: the dish, for one, is
// placed by its lower-left corner. The result is in the space of the node's parent.
bw::Vec2 boxCentre(const bw::Node& node) {
  const bw::Rect box = node.boundingBox();
  return {box.midX(), box.midY()};
}

// A point of the popup's space (or of a sprite's parent) in the world, where the driver touches.
bw::Vec2 worldOf(const bw::Node& space, bw::Vec2 p) { return space.localToWorld(p); }

// Touches down at `from` and moves the finger towards `to` one step a frame until `done` holds
// or the finger is there; lifts it one frame later. Returns whether `done` held. Points are in
// `space`.
bool dragUntil(bw::TestDriver& driver, const bw::Node& space, bw::Vec2 from, bw::Vec2 to,
               const std::function<bool()>& done) {
  driver.touchDown(worldOf(space, from), kFinger);
  const bw::Vec2 path = to - from;
  // From (836, 278) to (618, 350) is about 229.6 points, which at 14 a frame makes 17 steps. The
  // minimum of 1 still gives one move when both ends coincide.
  const int steps = std::max(1, int(std::ceil(std::hypot(path.x, path.y) / kDragStep)));
  bw::Vec2 finger = from;
  // Tested right after the touch goes down too, so that useTool() can notice the pick-up before
  // the finger moves.
  bool reached = done();
  for (int k = 1; k <= steps && !reached; ++k) {
    driver.advanceFrames(1);
    finger = from + path * (float(k) / float(steps));
    driver.touchMove(worldOf(space, finger), kFinger);
    reached = done();
  }
  // The finger lifts where it stopped, which may be short of the target. The result was settled
  // before that, so whatever the lift itself causes does not count as success.
  driver.advanceFrames(1);
  driver.touchUp(worldOf(space, finger), kFinger);
  return reached;
}

PlayResult waitForClose(bw::TestDriver& driver, const RepairPopup& popup, const char* name) {
  if (!waitUntil(driver, kStepTimeout, [&] { return hasClosed(popup); }))
    return failed(std::string("the ") + name + " close-up did not close");
  return {true, {}};
}

// --- Bulb ---------------------------------------------------------------------------------------

PlayResult playBulb(bw::TestDriver& driver, BulbPopup& popup) {
  bw::Sprite* newBulb = popup.tools[0];
  if (!waitUntil(driver, kStepTimeout, [&] { return isReady(popup) && newBulb->isVisible(); }))
    return failed("the bulb close-up never offered the new bulb");
  driver.wait(kLookSeconds);
  // fitBulb() swaps in this picture as soon as the copy covers the target, so the name here must
  // match the one set there.
  if (!dragUntil(driver, popup, boxCentre(*newBulb), vec(kHolderTarget),
                 [&] { return popup.bulbSprite->imageFile() == "RB_Bulb2.png"; }))
    return failed("the new bulb did not fit into the holder");

  // The order is fixed: switch 2 becomes pressable only through the press of switch 1.
  for (int j = 0; j < 2; ++j) {
    bw::Sprite* button = popup.buttons[j];
    if (!waitUntil(driver, kStepTimeout,
                   [&] { return button->opacity() == BulbPopup::kPressable && isReady(popup); }))
      return failed("switch " + std::to_string(j + 1) + " never became pressable");
    driver.wait(kLookSeconds);
    driver.tap(worldOf(popup, boxCentre(*button)), kFinger);
    if (button->opacity() != BulbPopup::kNotPressable)
      return failed("tapping switch " + std::to_string(j + 1) + " did not press it");
  }
  return waitForClose(driver, popup, "bulb");
}

// --- Bonnet -------------------------------------------------------------------------------------

// The dish stands at rest and offers `tool`.
bool offers(const BonetPopup& popup, int tool) {
  // Opacity 255 alone does not prove an offer, since a tool can have it while out of sight; hence
  // the checks on visibility and on the dish standing still in its place.
  const bw::Sprite* t = popup.dishTools[tool];
  return isReady(popup) && !popup.isToolHeld && t->opacity() == 255 && t->isVisible() &&
         popup.dish->position() == vec(kDishRestPos) && popup.dish->runningActionCount() == 0;
}

bool waitForOffer(bw::TestDriver& driver, const BonetPopup& popup, int tool) {
  if (!waitUntil(driver, kStepTimeout, [&] { return offers(popup, tool); })) return false;
  driver.wait(kLookSeconds);
  // Asked again because the game runs on during the pause.
  return offers(popup, tool);
}

// Where to touch dish tool `tool`, in the popup's space.
bw::Vec2 dishToolGrip(const BonetPopup& popup, int tool) {
  // Goes from the dish's space through the world to the popup's. The point moves with the dish, so
  // it is good for a touch only while the dish is at rest.
  return popup.worldToLocal(popup.dish->localToWorld(boxCentre(*popup.dishTools[tool])));
}

bool allDustGone(const BonetPopup& popup) {
  return std::all_of(popup.dust.begin(), popup.dust.end(),
                     [](const bw::Sprite* d) { return d->opacity() == 0; });
}

// Holds the towel down and rubs each patch left to right until all are clean.
std::string cleanDust(bw::TestDriver& driver, BonetPopup& popup) {
  const bw::Vec2 grip = dishToolGrip(popup, BonetPopup::kTowel);
  driver.touchDown(worldOf(popup, grip), kFinger);
  // Each early return from here on lifts the finger first, so no touch is left down for the next
  // step.
  if (!popup.isToolHeld) {
    driver.touchUp(worldOf(popup, grip), kFinger);
    return "touching the towel did not pick it up";
  }
  bw::Vec2 finger = grip;
  // One time limit covers all the patches together, not each patch.
  const double start = driver.time();
  for (size_t k = 0; k < popup.dust.size() && !allDustGone(popup); ++k) {
    const bw::Sprite* patch = popup.dust[k];
    int stroke = 0;
    // A patch at (526, 338) sees the finger at x 516, 536, 516 and so on, so each frame brings a
    // real move. A patch that is already clean by its turn is passed over, which can happen to
    // patch 5, as it lies on patch 1.
    while (patch->opacity() != 0) {
      if (driver.time() - start > kStepTimeout) {
        driver.touchUp(worldOf(popup, finger), kFinger);
        return "the dust did not wear away";
      }
      // Small strokes to and fro across the patch.
      finger = patch->position() + bw::Vec2{(stroke++ % 2) ? 10.0f : -10.0f, 0};
      driver.advanceFrames(1);
      driver.touchMove(worldOf(popup, finger), kFinger);
    }
  }
  driver.advanceFrames(1);
  driver.touchUp(worldOf(popup, finger), kFinger);
  return {};
}

// The fastened screw nearest the dish, or -1.
int nextScrew(const BonetPopup& popup) {
  int best = -1;
  float bestDistance = 0;
  const bw::Vec2 from = dishToolGrip(popup, BonetPopup::kScrewdriver);
  for (int k = 0; k < int(popup.screws.size()); ++k) {
    // Loosened screws drop out here, so repeated calls work through the rest and end with -1. For
    // a grip at (226, 286), screw 6 at (488, 442) is about 305 away and screw 5 at (496, 518)
    // about 356, so screw 6 goes first.
    if (popup.screws[k]->opacity() != BonetPopup::kFastened) continue;
    const bw::Vec2 d = popup.screws[k]->position() - from;
    const float distance = std::hypot(d.x, d.y);
    if (best < 0 || distance < bestDistance) best = k, bestDistance = distance;
  }
  return best;
}

// Drags dish tool `tool` towards `target` until the popup takes it (it is no longer held).
std::string useTool(bw::TestDriver& driver, BonetPopup& popup, int tool, bw::Vec2 target,
                    const char* what) {
  if (!waitForOffer(driver, popup, tool)) return std::string("the dish never offered the ") + what;
  bool pickedUp = false;
  const bool used = dragUntil(driver, popup, dishToolGrip(popup, tool), target, [&] {
    // Remembers the pick-up, because "not held" is also true before it. Only held and then
    // released by the popup during the drag counts as used, and the flag also tells the two
    // failures below apart.
    pickedUp = pickedUp || popup.isToolHeld;
    return pickedUp && !popup.isToolHeld;
  });
  if (!pickedUp) return std::string("touching the ") + what + " did not pick it up";
  if (!used) return std::string("the ") + what + " did not reach its place";
  return {};
}

PlayResult playBonet(bw::TestDriver& driver, BonetPopup& popup) {
  if (!waitForOffer(driver, popup, BonetPopup::kTowel))
    return failed("the dish never offered the towel");
  if (std::string why = cleanDust(driver, popup); !why.empty()) return failed(why);

  // The screwdriver has to be offered anew for each screw; useTool() waits for that.
  for (int k = nextScrew(popup); k >= 0; k = nextScrew(popup)) {
    if (std::string why = useTool(driver, popup, BonetPopup::kScrewdriver,
                                  popup.screws[k]->position(), "screwdriver");
        !why.empty())
      return failed(why);
  }
  // The lid and cap positions are read before any pouring, while both are still in place, since
  // each is set aside while its filler is in use. The last tool aims at the middle of its square,
  // (392 + 25, 534 + 25) = (417, 559).
  const struct {
    int tool;
    bw::Vec2 target;
    const char* what;
  } steps[] = {
      {BonetPopup::kOilCan, popup.oilLid->position(), "oil can"},
      {BonetPopup::kWaterCan, popup.waterCap->position(), "water can"},
      {BonetPopup::kLastTool,
       vec(kLastToolTarget) + bw::Vec2{kLastToolTargetSide / 2, kLastToolTargetSide / 2},
       "last tool"},
  };
  for (const auto& step : steps)
    if (std::string why = useTool(driver, popup, step.tool, step.target, step.what); !why.empty())
      return failed(why);
  return waitForClose(driver, popup, "bonnet");
}

// --- Battery ------------------------------------------------------------------------------------

PlayResult playBattery(bw::TestDriver& driver, BatteryPopup& popup) {
  for (int i = 0; i < 2; ++i) {
    bw::Sprite* wire = popup.wires[i];
    const std::string name = "cable " + std::to_string(i + 1);
    if (!waitUntil(driver, kStepTimeout, [&] {
          // A cable starts out of sight and slides in, so it has to have arrived and stopped
          // before its grip is worked out.
          return isReady(popup) && wire->position() == popup.wireRestPos[i] &&
                 wire->runningActionCount() == 0;
        }))
      return failed(name + " never came to rest");
    driver.wait(kLookSeconds);
    // The clamp: where the finger holds a dragged cable.
    const bw::Vec2 grip = wire->position() - vec(kWireHoldOffset);
    // A held cable's centre is the finger plus (-450, 50), so cable 1 resting at (-300, 278) is
    // gripped at (150, 228), and taking hold there does not make it jump.
    if (!dragUntil(driver, popup, grip, vec(kTerminalPoint[i]),
                   [&] { return wire->tag() == BatteryPopup::kConnectedTag; }))
      return failed(name + " did not connect to its terminal");
  }
  return waitForClose(driver, popup, "battery");
}

}  // namespace

// The pointer held here must last until playBulb() returns: waitForClose() still asks the popup
// for its parent after it has left the tree. The two functions below rely on the same.
PlayResult playBulbPopup(bw::TestDriver& driver) {
  bw::RefPtr<BulbPopup> popup = findPopup<BulbPopup>(driver, "BulbPopup");
  if (!popup) return failed("no bulb close-up is open");
  return playBulb(driver, *popup);
}

PlayResult playBonetPopup(bw::TestDriver& driver) {
  bw::RefPtr<BonetPopup> popup = findPopup<BonetPopup>(driver, "BonetPopup");
  if (!popup) return failed("no bonnet close-up is open");
  return playBonet(driver, *popup);
}

PlayResult playBatteryPopup(bw::TestDriver& driver) {
  bw::RefPtr<BatteryPopup> popup = findPopup<BatteryPopup>(driver, "BatteryPopup");
  if (!popup) return failed("no battery close-up is open");
  return playBattery(driver, *popup);
}

}  // namespace brimwash
