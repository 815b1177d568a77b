#pragma once
// The repair run on its own, headless, after the game's own screen fit, for a chosen car or
// motorbike, with the generated pictures (the damage is found by the real picture sizes).
#include "activities/repair/repair_player.h"
#include "activities/repair/repairing.h"
#include "app/hint_animation.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "tests/activities/activity_fixture.h"

namespace brimwash::testing {

// Leaves every item of a damage list gone but the last, which is one contact from gone.
inline void leaveOneContact(const std::vector<bw::RefPtr<bw::Sprite>>& items) {
  for (const auto& item : items) item->setOpacity(0);
  items.back()->setOpacity(Repairing::kRemovedBelow);
}

// A driver with the repair of `vehicle` launched, as the router opens it at step 2.
class RepairRun : public ActivityRun<Repairing, 2> {
 public:
  using ActivityRun::ActivityRun;

  bw::Sprite& tool(int i) const { return *screen().tools[size_t(i)]; }

  // Tool i's centre, in the layer.
  bw::Vec2 toolCentre(int i) const {
    const bw::Rect box = tool(i).boundingBox();
    return screen().worldToLocal(screen().panelLayer->localToWorld({box.midX(), box.midY()}));
  }
  // Waits until the screen takes touches (2 s after creation).
  void waitForTouches() { driver.wait(Repairing::kTouchStartDelay + 0.1); }

  // Makes tool i the offered one, as the phases before it would have left the panel.
  void offer(int i) {
    for (bw::Sprite* t : screen().tools) t->setOpacity(150);
    tool(i).setOpacity(255);
    if (i >= 4) {
      for (int k = 0; k < 7; ++k) tool(k).setScale(k < 4 ? 0 : 1);
    }
  }

  // What tool i wears away: the puddle for tool 0, its damage list for tools 2 to 5.
  std::vector<bw::RefPtr<bw::Sprite>> damage(int i) const {
    if (i == 0) return {bw::RefPtr<bw::Sprite>(screen().oilPuddle)};
    const auto* list = damageOf(screen(), i);
    return list ? *list : std::vector<bw::RefPtr<bw::Sprite>>{};
  }
  // Offers tool i (0 or 2 to 5), leaves its damage one contact from gone and makes that contact
  // with a touch picked up now: the phase is complete.
  void finishPhase(int i) {
    offer(i);
    const std::vector<bw::RefPtr<bw::Sprite>> items = damage(i);
    leaveOneContact(items);
    down(i);
    move(fingerFor(i, items.back()->position()));
    if (items.back()->opacity() != 0) ADD_FAILURE() << "tool " << i + 1 << " did not finish";
  }
  // Whether a touch on tool i picks it up now; the finger is lifted at once, putting it back.
  bool picksUp(int i) {
    down(i);
    const bool held = screen().isToolHeld;
    up();
    return held;
  }
  // Whether the tapping hand shows on tool i.
  bool handOn(int i) const {
    const bw::Sprite* hand = screen().hint->tapHandSprite;
    return hand->isVisible() && hand->position() == tool(i).position();
  }

  void down(int toolIndex, int finger = 0) { ActivityRun::down(toolCentre(toolIndex), finger); }
  void up(int finger = 0) { ActivityRun::up(kLayerMiddle, finger); }
  // n moves at `at`, alternating 4 points left and right, one frame apart.
  void rub(bw::Vec2 at, int n, int finger = 0) {
    for (int k = 0; k < n; ++k) {
      driver.advanceFrames(1);
      move(at + bw::Vec2{k % 2 ? -4.0f : 4.0f, 0}, finger);
    }
  }
};

}  // namespace brimwash::testing
