#include "activities/racing/racing_player.h"

#include <cmath>
#include <limits>
#include <vector>

#include "activities/player_steps.h"
#include "activities/racing/racing_table.h"
#include "activities/racing/racing_view.h"
#include "engine/core/layer.h"
#include "engine/core/sprite.h"
#include "engine/particles/particle_system.h"
#include "engine/testing/test_driver.h"
#include "engine/widgets/menu_item.h"
#include "app/setting_panel.h"

namespace brimwash {
namespace {

constexpr int kFinger = 0;
constexpr double kRoadSpeed = 500;  // points a second
// The player steers once an obstacle in its lane is this near the vehicle's nose...
constexpr float kReactGap = 200;
// ...into a lane whose next obstacle is at least this far from it (the road moves on while the
// finger lifts).
constexpr float kSafeGap = 40;
// Where on a lane's band the player taps (any height of the band would do).
constexpr float kTapY = 420;
// The tank should outlast the rest of the road by this much before the player stops looking
// for cans.
constexpr double kFuelMargin = 2;
constexpr float kNoThreat = std::numeric_limits<float>::infinity();

struct RoadObject {
  float x, y;  // centre on screen (the racing layer's space)
  bool isCan;
  bool taken;  // a can that is fading (or gone)
};

std::vector<RoadObject> roadObjects(const RacingView& race) {
  std::vector<RoadObject> objects;
  const bw::Transform2D toScreen = race.trackLayer->localToParentTransform();
  auto add = [&](const std::vector<bw::RefPtr<bw::Sprite>>& list, bool isCan) {
    for (const bw::RefPtr<bw::Sprite>& sprite : list) {
      const bw::Vec2 p = toScreen.apply(sprite->position());
      objects.push_back({p.x, p.y, isCan, isCan && sprite->opacity() < 255});
    }
  };
  add(race.fuelCans, true);
  add(race.crashObjects2, false);
  add(race.crashObjects1, false);
  return objects;
}

int laneOf(float x) {
  int best = 0;
  for (int lane = 1; lane < 3; ++lane)
    if (std::fabs(x - kRacingLaneX[lane]) < std::fabs(x - kRacingLaneX[best])) best = lane;
  return best;
}

bool inLane(const RoadObject& object, int lane) {
  return std::fabs(object.x - kRacingLaneX[lane]) < 1;
}

// The road ahead as the player sees it in one frame.
class RoadView {
 public:
  RoadView(const RacingView& race, RacingGoal goal)
      : objects_(roadObjects(race)), box_(race.vehicleSprite->boundingBox()), goal_(goal) {}

  // How far the nearest thing to avoid in `lane` is from the vehicle's nose: 0 or less when it
  // is already level with the vehicle, infinity when the lane is clear to the end.
  float threatGap(int lane) const {
    float gap = kNoThreat;
    for (const RoadObject& o : objects_)
      if (isThreat(o) && inLane(o, lane) && o.y >= box_.minY())
        gap = std::min(gap, o.y - box_.maxY());
    return gap;
  }

  bool isSafe(int lane) const { return threatGap(lane) > kSafeGap; }

  // The lane of the nearest can ahead that can be reached with no obstacle on the way, or -1.
  int laneOfReachableCan() const {
    float nearest = kNoThreat;
    int best = -1;
    for (const RoadObject& o : objects_) {
      if (!o.isCan || o.taken || o.y < box_.minY()) continue;
      const int lane = laneOf(o.x);
      if (threatGap(lane) > o.y - box_.maxY() && o.y < nearest) {
        nearest = o.y;
        best = lane;
      }
    }
    return best;
  }

 private:
  bool isThreat(const RoadObject& o) const {
    return !o.isCan || (goal_ == RacingGoal::RunDry && !o.taken);
  }

  std::vector<RoadObject> objects_;
  bw::Rect box_;
  RacingGoal goal_;
};

// Whether the fuel left would run out before the finish.
bool needsFuel(const RacingView& race) {
  const double secondsToFinish = (race.trackLayer->positionY() - race.finishY()) / kRoadSpeed;
  return race.fuel * RacingView::kFuelStepSeconds < secondsToFinish + kFuelMargin;
}

// The lane the player wants next; the vehicle's own when it keeps going.
int chooseLane(const RacingView& race, RacingGoal goal) {
  const int current = laneOf(race.vehicleSprite->positionX());
  if (goal == RacingGoal::Crash) return current;
  const RoadView road(race, goal);
  if (goal == RacingGoal::Finish && needsFuel(race)) {
    const int canLane = road.laneOfReachableCan();
    if (canLane >= 0 && canLane != current && road.isSafe(canLane)) return canLane;
    if (canLane == current) return current;
  }
  if (road.threatGap(current) > kReactGap) return current;
  int best = current;
  for (int lane = 0; lane < 3; ++lane)
    if (lane != current && road.isSafe(lane) && road.threatGap(lane) > road.threatGap(best))
      best = lane;
  return best;
}

void tapLane(bw::TestDriver& driver, const RacingView& race, int lane) {
  const bw::Vec2 point = race.localToWorld({kRacingLaneX[lane], kTapY});
  driver.touchDown(point, kFinger);
  driver.advanceFrames(1);
  driver.touchUp(point, kFinger);
}

bool blastOnScreen(const RacingView& race) {
  for (const bw::RefPtr<bw::Node>& child : race.children())
    if (auto* effect = dynamic_cast<const bw::ParticleSystem*>(child.get()))
      if (effect->file() == "BombBlast.plist") return true;
  return false;
}

bool runIsOn(const RacingView& race) {
  return !race.isRaceOver && !race.dimOverlay->isVisible() && race.isScheduled("Layermovement");
}

const char* describe(RacingEnd end) {
  switch (end) {
    case RacingEnd::NotEnded: return "the run did not end";
    case RacingEnd::Finished: return "";
    case RacingEnd::Crashed: return "the vehicle crashed into an obstacle";
    case RacingEnd::RanDry: return "the tank ran dry before the finish";
  }
  return "";
}

// A run that already ended short of the finish (a child's taps crashed it, or the tank ran dry)
// is started again as a child would: the restart button once it shows, then the new race.
RacingView* restartEndedRun(bw::TestDriver& driver, RacingView* race) {
  if (!race->isRaceOver || nextButtonShows(race->settingPanel)) return race;
  for (double waited = 0; !race->doneButton->isVisible(); waited += 1.0 / 60) {
    if (waited > RacingView::kCrashToGameOver + 0.5) return race;
    driver.advanceFrames(1);
  }
  driver.wait(0.5);  // a touch lock of the screen's own may still run
  const bw::Rect box = race->doneButton->boundingBox();
  driver.tap(race->doneButton->parent()->localToWorld({box.midX(), box.midY()}), kFinger);
  for (double waited = 0; waited < 3; waited += 1.0 / 60) {
    driver.advanceFrames(1);
    RacingView* next = runningRacing(driver);
    if (next && next != race) return next;
  }
  return race;
}

}  // namespace

RacingView* runningRacing(const bw::TestDriver& driver) {
  return dynamic_cast<RacingView*>(driver.mainLayer());
}

PlayResult playRacing(bw::TestDriver& driver) { return playRacing(driver, {}).play; }

RacingPlayResult playRacing(bw::TestDriver& driver, const RacingPlayOptions& options) {
  RacingPlayResult result;
  RacingView* race = runningRacing(driver);
  if (!race || !race->vehicleSprite || !race->trackLayer) {
    result.play.failure = "no race is running";
    return result;
  }
  if (nextButtonShows(race->settingPanel)) return {{true, {}}, RacingEnd::Finished};
  race = restartEndedRun(driver, race);
  const double start = driver.time();
  while (!runIsOn(*race)) {
    if (race->isRaceOver || driver.time() - start > options.startTimeoutSeconds) {
      result.play.failure = "the run did not start";
      return result;
    }
    driver.advanceFrames(1);
  }

  const double runStart = driver.time();
  while (!race->isRaceOver && driver.time() - runStart < options.runTimeoutSeconds) {
    const int lane = chooseLane(*race, options.goal);
    if (lane != laneOf(race->vehicleSprite->positionX())) {
      tapLane(driver, *race, lane);
      ++result.laneChanges;
    } else {
      driver.advanceFrames(1);
    }
  }
  if (!race->isRaceOver) {
    result.play.failure = describe(RacingEnd::NotEnded);
    return result;
  }
  // The game-over picture comes 1.5 s after a crash; the next button wakes with the panel.
  driver.wait(RacingView::kCrashToGameOver + 0.1);
  result.end = nextButtonShows(race->settingPanel) ? RacingEnd::Finished
               : blastOnScreen(*race)              ? RacingEnd::Crashed
                                                   : RacingEnd::RanDry;
  result.play.finished = result.end == RacingEnd::Finished;
  result.play.failure = describe(result.end);
  return result;
}

}  // namespace brimwash
