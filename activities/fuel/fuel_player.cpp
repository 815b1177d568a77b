#include "activities/fuel/fuel_player.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "activities/fuel/petrol_view.h"
#include "engine/core/sprite.h"
#include "engine/testing/test_driver.h"
#include "engine/widgets/menu_item.h"
#include "menus/setting_panel.h"

namespace brimwash {
namespace {

constexpr int kFinger = 0;
// How long a drag takes and the pause a child makes between steps.
constexpr double kDragSeconds = 0.6;
constexpr double kPauseSeconds = 0.3;
// The longest the player waits for the screen to offer the next pump (the fuel takes 5.5 s).
constexpr double kOfferTimeout = 8;
// The settings panel opens 4.1 s after the last inflation began.
constexpr double kFinishTimeout = 6;

bw::Vec2 lerp(bw::Vec2 a, bw::Vec2 b, float t) { return a + (b - a) * t; }

bw::Vec2 boxCentre(const bw::Rect& box) { return {box.midX(), box.midY()}; }

bool nextButtonShows(const PetrolView& station) {
  const SettingPanel* panel = station.settingPanel;
  return panel && panel->items[4] && panel->items[4]->isVisible();
}

// Advances a frame at a time until `done` holds; false after `timeout` seconds.
bool waitFor(bw::TestDriver& driver, double timeout, const std::function<bool()>& done) {
  const double start = driver.time();
  while (!done()) {
    if (driver.time() - start > timeout) return false;
    driver.advanceFrames(1);
  }
  return true;
}

// Where the finger should end so that the dragged sprite reaches its target: the nozzle's tip
// just left of and below the cap, the hose's end a little left of the valve.
bw::Vec2 fingerTarget(const PetrolView& station, int pump) {
  if (pump == PetrolView::kPetrolPump)
    return station.tankSprite->position() - PetrolView::kNozzleFromFinger - bw::Vec2{10, 10};
  return station.wheelAirSprite->position() - PetrolView::kHoseFromFinger - bw::Vec2{60, 0};
}

}  // namespace

PetrolView* runningPetrolView(const bw::TestDriver& driver) {
  return dynamic_cast<PetrolView*>(driver.mainLayer());
}

bool pumpIsOffered(const PetrolView& station, int pump) {
  if (pump < 0 || pump >= int(station.pumps.size())) return false;
  const bw::Sprite& sprite = *station.pumps[size_t(pump)];
  return sprite.isVisible() && sprite.tag() != PetrolView::kUsedTag &&
         sprite.opacity() == PetrolView::kOffered;
}

bw::Vec2 pumpGrip(const bw::Sprite& pump) {
  const bw::Rect box = pump.boundingBox();
  return {box.midX(), box.maxY() - box.size().height * 0.3f};
}

std::string dragPumpHome(bw::TestDriver& driver, int pump, double seconds) {
  PetrolView* station = runningPetrolView(driver);
  if (!station) return "no filling station is running";
  const char* what = pump == PetrolView::kPetrolPump ? "the nozzle" : "the hose";
  const bw::Vec2 grip = pumpGrip(*station->pumps[size_t(pump)]);
  driver.touchDown(station->localToWorld(grip), kFinger);
  if (!station->isDragging || !station->pipeSprite || station->pipeSprite->tag() != pump) {
    driver.touchUp(station->localToWorld(grip), kFinger);
    return std::string("touching its pump did not pick up ") + what;
  }
  const bw::Vec2 home = fingerTarget(*station, pump);
  const int steps = std::max(1, int(std::lround(seconds * 60)));
  bw::Vec2 finger = grip;
  for (int k = 1; k <= steps && station->isDragging; ++k) {
    driver.advanceFrames(1);
    finger = lerp(grip, home, float(k) / float(steps));
    driver.touchMove(station->localToWorld(finger), kFinger);
  }
  const bool arrived = !station->isDragging;
  driver.advanceFrames(1);
  driver.touchUp(station->localToWorld(finger), kFinger);
  return arrived ? "" : std::string(what) + " did not reach its place";
}

PlayResult playFuel(bw::TestDriver& driver) {
  PlayResult result;
  auto fail = [&](std::string why) {
    result.failure = std::move(why);
    return result;
  };
  PetrolView* station = runningPetrolView(driver);
  if (!station) return fail("no filling station is running");
  if (!station->tankSprite || station->pumps.size() != 2) return fail("the station is not built");
  driver.advanceFrames(1);

  driver.tap(station->localToWorld(boxCentre(station->tankSprite->boundingBox())), kFinger);
  if (!waitFor(driver, kPauseSeconds, [&] { return pumpIsOffered(*station, PetrolView::kPetrolPump); }))
    return fail("touching the fuel cap did not offer the petrol pump");
  driver.wait(kPauseSeconds);
  if (std::string why = dragPumpHome(driver, PetrolView::kPetrolPump, kDragSeconds); !why.empty())
    return fail(why);

  for (int step = 1; step <= PetrolView::kInflations; ++step) {
    if (!waitFor(driver, kOfferTimeout, [&] { return pumpIsOffered(*station, PetrolView::kAirPump); }))
      return fail("the air pump was not offered for inflation " + std::to_string(step));
    // The lock outlasts the offer by a moment after the fuel: a child waits for the hand.
    if (!waitFor(driver, kOfferTimeout, [&] { return !station->isTouchLocked(); }))
      return fail("the station stayed locked");
    driver.wait(kPauseSeconds);
    if (std::string why = dragPumpHome(driver, PetrolView::kAirPump, kDragSeconds); !why.empty())
      return fail(why + " (inflation " + std::to_string(step) + ")");
  }
  if (!waitFor(driver, kFinishTimeout, [&] { return nextButtonShows(*station); }))
    return fail("the tyre is full but the next button is hidden");
  result.finished = true;
  return result;
}

}  // namespace brimwash
