/*
 * Drives a repair to its end with simulated touches, choosing each next act from what the screen
 * shows rather than from a fixed script. The loop in playRepair plays an open close-up first, uses
 * an offered tool next, and otherwise lets one frame pass. Using a tool is one press, drag and
 * lift by a Finger, and the repair's own isToolHeld flag tells when the job is done. Failures
 * travel upwards as text, an empty string meaning success.
 */
#include "activities/repair/repair_player.h"

#include <functional>
#include <vector>

#include "activities/player_steps.h"
#include "activities/repair/popup_player.h"
#include "activities/repair/repairing.h"
#include "engine/core/input.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine/testing/test_driver.h"
#include "engine/widgets/menu_item.h"
#include "app/setting_panel.h"

namespace brimwash {
namespace {

constexpr int kFinger = 0;
// The longest a whole repair may take, close-ups included, and the longest wait for one step.
constexpr double kRepairTimeout = 400;
constexpr double kStepTimeout = 5;
// A glide from the panel to the damage, and the rub: a small back-and-forth, one move a frame.
constexpr int kGlideFrames = 15;
constexpr float kRubSwing = 6;
constexpr int kMostRubs = 300;

PlayResult failed(std::string why) { return {false, std::move(why)}; }

// The finger in the repair layer's space, touched in world space.
class Finger {
 public:
  // Keeps references, so the driver and the repair must outlive it. Call down first: glideTo
  // starts from the last point and up lifts there.
  Finger(bw::TestDriver& driver, const Repairing& repair) : driver_(driver), repair_(repair) {}
  void down(bw::Vec2 at) {
    at_ = at;
    driver_.touchDown(repair_.localToWorld(at), kFinger);
  }
  void moveTo(bw::Vec2 at) {
    driver_.advanceFrames(1);
    at_ = at;
    driver_.touchMove(repair_.localToWorld(at), kFinger);
  }
  // Splits the way into equal moves and asks `stop` before each, so a glide ends as soon as the
  // repair reacts. Over 150 points the moves are 10 points long and the fifteenth lands on `to`.
  void glideTo(bw::Vec2 to, const std::function<bool()>& stop) {
    const bw::Vec2 from = at_;
    for (int k = 1; k <= kGlideFrames && !stop(); ++k)
      moveTo(from + (to - from) * (float(k) / kGlideFrames));
  }
  void up() {
    driver_.advanceFrames(1);
    driver_.touchUp(repair_.localToWorld(at_), kFinger);
  }
  bw::Vec2 at() const { return at_; }

 private:
  bw::TestDriver& driver_;
  const Repairing& repair_;
  bw::Vec2 at_;
};

std::string toolName(int tool) { return "tool " + std::to_string(tool + 1); }

// Rubs every item of the tool's damage away in one drag.
std::string rubAway(Finger& finger, const Repairing& repair, int tool) {
  std::vector<bw::Sprite*> items;
  // The puddle is a single sprite outside the damage lists. useTool sends 1 and 6 elsewhere, so
  // damageOf has a list for what is left.
  if (tool == 0) {
    items.push_back(repair.oilPuddle);
  } else {
    for (const bw::RefPtr<bw::Sprite>& item : *damageOf(repair, tool)) items.push_back(item.get());
  }
  auto phaseOver = [&] { return !repair.isToolHeld; };
  for (bw::Sprite* item : items) {
    // Overlapping items wear down together, so this one may have gone while an earlier one was
    // rubbed.
    if (item->opacity() == 0) continue;
    const bw::Vec2 spot = fingerFor(tool, item->position());
    finger.glideTo(spot, phaseOver);
    // The finger has to keep moving, because the repair wears damage in its move handler. Even
    // turns go 6 points right of the spot, odd turns 6 points left.
    for (int k = 0; k < kMostRubs && item->opacity() != 0 && !phaseOver(); ++k)
      finger.moveTo(spot + bw::Vec2{k % 2 ? -kRubSwing : kRubSwing, 0});
    // Checked first, because the repair lets go of the tool when the last item is gone. The loop
    // below then tells a finished phase from a tool lost early.
    if (phaseOver()) break;
    if (item->opacity() != 0) return toolName(tool) + " does not wear its damage away";
  }
  for (bw::Sprite* item : items)
    if (item->opacity() != 0) return toolName(tool) + " left damage behind";
  return {};
}

// Takes the tool to its marker (the lamp, the battery) until the screen takes it.
std::string takeToMarker(Finger& finger, const Repairing& repair, int tool,
                         const bw::Node* marker) {
  if (!marker) return toolName(tool) + " has nothing to go to";
  finger.glideTo(fingerFor(tool, marker->position()), [&] { return !repair.isToolHeld; });
  if (repair.isToolHeld) return toolName(tool) + " did not reach its marker";
  return {};
}

std::string useTool(bw::TestDriver& driver, const Repairing& repair, int tool) {
  Finger finger(driver, repair);
  const bw::Rect box = repair.tools[size_t(tool)]->boundingBox();
  // The tool's box is in the panel layer's space and Finger wants the repair's, so the point goes
  // through world space.
  finger.down(repair.worldToLocal(repair.panelLayer->localToWorld(boxCentre(box))));
  if (!repair.isToolHeld) {
    finger.up();
    return "touching " + toolName(tool) + " did not pick it up";
  }
  std::string why;
  if (tool == 1)
    why = takeToMarker(finger, repair, tool, repair.lampPart());
  else if (tool == 6)
    why = takeToMarker(finger, repair, tool, repair.batterySprite);
  else
    why = rubAway(finger, repair, tool);
  // After success the repair no longer holds the tool and ignores this lift; if the tool is still
  // held, the lift sends it back to the panel.
  finger.up();
  return why;
}

PlayResult playPopup(bw::TestDriver& driver, const std::string& popup) {
  if (popup == "BulbPopup") return playBulbPopup(driver);
  if (popup == "BonetPopup") return playBonetPopup(driver);
  if (popup == "BatteryPopup") return playBatteryPopup(driver);
  return failed("no player for the close-up " + popup);
}

// Plays the open close-up and waits until it has left the screen.
std::string playOpenPopup(bw::TestDriver& driver, const Repairing& repair) {
  // Read before playing, while the close-up is still a child. The caller must have seen hasPopup,
  // or there is no child to ask.
  const std::string popup = repair.childByTag(Repairing::kPopupTag)->className();
  PlayResult played = playPopup(driver, popup);
  if (!played.finished) return popup + ": " + played.failure;
  const double start = driver.time();
  while (repair.hasPopup()) {
    if (driver.time() - start > kStepTimeout) return popup + " did not close";
    driver.advanceFrames(1);
  }
  return {};
}

}  // namespace

const std::vector<bw::RefPtr<bw::Sprite>>* damageOf(const Repairing& repair, int tool) {
  switch (tool) {
    case 2: return &repair.scratches;
    case 3: return &repair.welderDirt;
    case 4: return &repair.sprayStains;
    case 5: return &repair.metalDirt;
    default: return nullptr;
  }
}

Repairing* runningRepair(const bw::TestDriver& driver) {
  return dynamic_cast<Repairing*>(driver.mainLayer());
}

bool repairTakesTouches(const Repairing& repair) {
  return repair.touchListener && repair.touchListener->isEnabled() && repair.bgSprite &&
         repair.bgSprite->runningActionCount() == 0 && !repair.hasPopup();
}

int offeredTool(const Repairing& repair) {
  for (int i = 0; i < int(repair.tools.size()); ++i) {
    const bw::Sprite* tool = repair.tools[size_t(i)];
    // A tool of the hidden page has scale 0, and on a motorbike tool 7 is parked out of sight, so
    // neither is taken for an offer.
    if (tool->isVisible() && tool->opacity() == 255 && tool->tag() != Repairing::kUsedToolTag &&
        tool->scaleX() > 0 && tool->position() != Repairing::kOutOfSight)
      return i;
  }
  return -1;
}

// Undoes the offsets of dragHeldTool, so the two must change together: the contact area sits at
// finger plus offset, hence the finger goes to target minus offset. With an offset of (10, 20), a
// target at (100, 100) needs the finger at (90, 80).
bw::Vec2 fingerFor(int tool, bw::Vec2 target) {
  switch (tool) {
    case 0: return target - Repairing::kTowelOffset;
    case 3:
    case 5: return target - Repairing::kPatchOffset;
    case 4: return target - Repairing::kTorchPatchOffset;
    default: return target;
  }
}

bool repairNextShows(const Repairing& repair) {
  const SettingPanel* panel = repair.settingPanel;
  return panel && panel->items[4] && panel->items[4]->isVisible();
}

PlayResult playRepair(bw::TestDriver& driver) {
  Repairing* repair = runningRepair(driver);
  if (!repair) return failed("no repair is running");
  const double start = driver.time();
  while (!repairNextShows(*repair)) {
    if (driver.time() - start > kRepairTimeout) return failed("the repair did not come to its end");
    if (repair->hasPopup()) {
      if (std::string why = playOpenPopup(driver, *repair); !why.empty()) return failed(why);
      continue;
    }
    const int tool = offeredTool(*repair);
    // Between phases no tool is active, and a gate may still be running; frames must pass for
    // either to change.
    if (tool < 0 || !repairTakesTouches(*repair)) {
      driver.advanceFrames(1);
      continue;
    }
    if (std::string why = useTool(driver, *repair, tool); !why.empty()) return failed(why);
  }
  return {true, {}};
}

}  // namespace brimwash
