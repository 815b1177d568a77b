#include "activities/fuel/fuel_player.h"

#include <algorithm>
#include <cmath>

#include "activities/player_steps.h"
#include "activities/fuel/petrol_view.h"
#include "engine/core/sprite.h"
#include "engine/testing/test_driver.h"
#include "engine/widgets/menu_item.h"
#include "app/setting_panel.h"

namespace brimwash {
namespace {

constexpr int kFinger = 0;
// How long a drag takes and the pause a child makes between steps.
constexpr double kDragSeconds = 0.6;
constexpr double kPauseSeconds = 0.3;
// The longest the player waits for the screen to offer something (the fuel takes 6 s).
constexpr double kOfferTimeout = 8;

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

// What the player does next, read from the screen as a child reads it: the offered pump first,
// else the cap while the fuel is still to give; otherwise it waits for the screen.
enum class Move { Done, Wait, TapCap, Nozzle, Hose };

Move nextMove(const PetrolView& station) {
  if (nextButtonShows(station.settingPanel)) return Move::Done;
  if (station.isTouchLocked() || station.isDragging) return Move::Wait;
  if (pumpIsOffered(station, PetrolView::kAirPump)) return Move::Hose;
  if (pumpIsOffered(station, PetrolView::kPetrolPump)) return Move::Nozzle;
  if (station.pumps[PetrolView::kPetrolPump]->tag() != PetrolView::kUsedTag) return Move::TapCap;
  return Move::Wait;
}

PlayResult playFuel(bw::TestDriver& driver) {
  PlayResult result;
  PetrolView* station = runningPetrolView(driver);
  if (!station) {
    result.failure = "no filling station is running";
    return result;
  }
  if (!station->tankSprite || station->pumps.size() != 2) {
    result.failure = "the station is not built";
    return result;
  }
  // Cap, nozzle and three hoses, with a wait before each; the rest is waiting.
  constexpr int kMostMoves = 12;
  for (int moves = 0; moves < kMostMoves; ++moves) {
    double waited = 0;
    Move move = nextMove(*station);
    for (; move == Move::Wait && waited < kOfferTimeout; waited += 1.0 / 60) {
      driver.advanceFrames(1);
      move = nextMove(*station);
    }
    switch (move) {
      case Move::Done: result.finished = true; return result;
      case Move::Wait:
        result.failure = station->wheelStep > PetrolView::kInflations
                             ? "the tyre is full but the next button is hidden"
                             : "the station offers nothing to do";
        return result;
      case Move::TapCap:
        driver.wait(kPauseSeconds);
        driver.tap(station->localToWorld(boxCentre(station->tankSprite->boundingBox())), kFinger);
        driver.advanceFrames(1);
        if (!pumpIsOffered(*station, PetrolView::kPetrolPump)) {
          result.failure = "touching the fuel cap did not offer the petrol pump";
          return result;
        }
        break;
      case Move::Nozzle:
      case Move::Hose: {
        driver.wait(kPauseSeconds);
        const int pump = move == Move::Nozzle ? PetrolView::kPetrolPump : PetrolView::kAirPump;
        const std::string why = dragPumpHome(driver, pump, kDragSeconds);
        if (!why.empty()) {
          result.failure = pump == PetrolView::kAirPump
                               ? why + " (inflation " + std::to_string(station->wheelStep) + ")"
                               : why;
          return result;
        }
        break;
      }
    }
  }
  result.failure = "the station did not finish after every step was done";
  return result;
}

}  // namespace brimwash
