#include "activities/wash/wash_player.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "activities/player_steps.h"
#include "activities/wash/cleaning.h"
#include "engine/core/input.h"
#include "engine/core/sprite.h"
#include "engine/testing/test_driver.h"
#include "engine/widgets/menu_item.h"
#include "app/setting_panel.h"

namespace brimwash {
namespace {

constexpr int kFinger = 0;
// The longest a child waits for a tool, and works on one phase.
constexpr double kToolWaitSeconds = 10;
constexpr double kPhaseSeconds = 60;
// Frames to carry a tool from the panel to where it works.
constexpr int kCarryFrames = 20;
// How far the finger wanders round a spot, and round the body, while it rubs.
constexpr float kRubJitter = 4;
constexpr float kCircleRadius = 60;

bool isDone(const Cleaning& wash, int tool) {
  return wash.tools[size_t(tool)]->tag() == Cleaning::kToolDoneTag;
}

int standingTufts(const Cleaning& wash) {
  return int(std::count_if(wash.grass.begin(), wash.grass.end(),
                           [](const bw::Sprite* g) { return g->opacity() == 255; }));
}

// A finger on the wash: it remembers where it is, so each move starts from there.
class Hand {
 public:
  Hand(bw::TestDriver& driver, Cleaning& wash) : driver_(driver), wash_(wash) {}

  void down(bw::Vec2 at) {
    at_ = at;
    driver_.touchDown(world(at), kFinger);
  }
  // One frame, then a move.
  void moveTo(bw::Vec2 to) {
    driver_.advanceFrames(1);
    at_ = to;
    driver_.touchMove(world(to), kFinger);
  }
  // Carries the finger to `to` over a few frames, stopping early when `stop` says so.
  template <typename Stop>
  void carry(bw::Vec2 to, Stop stop) {
    const bw::Vec2 from = at_;
    for (int k = 1; k <= kCarryFrames && !stop(); ++k)
      moveTo(lerp(from, to, float(k) / kCarryFrames));
  }
  void up() {
    driver_.advanceFrames(1);
    driver_.touchUp(world(at_), kFinger);
  }
  bw::Vec2 at() const { return at_; }

 private:
  bw::Vec2 world(bw::Vec2 p) const { return wash_.localToWorld(p); }
  bw::TestDriver& driver_;
  Cleaning& wash_;
  bw::Vec2 at_;
};

// Waits, as a child would have to, until tool `index` can be picked up.
std::string waitForTool(bw::TestDriver& driver, const Cleaning& wash, int index) {
  const double start = driver.time();
  while (!washOffersTool(wash, index)) {
    if (driver.time() - start > kToolWaitSeconds)
      return "tool " + std::to_string(index) + " was never offered";
    driver.advanceFrames(1);
  }
  return {};
}

std::string pickUp(Hand& hand, const Cleaning& wash, int index) {
  hand.down(washToolGrip(wash, index));
  if (wash.isToolHeld && wash.dragTool && wash.dragTool->tag() == index) return {};
  hand.up();
  return "touching tool " + std::to_string(index) + " did not pick it up";
}

// Phase 1: one drag per tuft, waiting each time for the scissors to fly home.
std::string cutEveryTuft(bw::TestDriver& driver, Cleaning& wash) {
  Hand hand(driver, wash);
  while (standingTufts(wash) > 0) {
    if (std::string why = waitForTool(driver, wash, 0); !why.empty()) return why;
    if (std::string why = pickUp(hand, wash, 0); !why.empty()) return why;
    const auto standing = std::find_if(wash.grass.begin(), wash.grass.end(),
                                       [](const bw::Sprite* g) { return g->opacity() == 255; });
    const int before = standingTufts(wash);
    hand.carry((*standing)->position(), [&] { return !wash.isToolHeld; });
    hand.up();
    if (standingTufts(wash) != before - 1) return "the scissors over a tuft did not cut it";
  }
  return {};
}

// Works with the held tool until `done`, moving the finger to `next()` every frame.
template <typename Next>
std::string workUntilDone(bw::TestDriver& driver, Cleaning& wash, Hand& hand, int tool, Next next) {
  const double start = driver.time();
  while (!isDone(wash, tool)) {
    if (driver.time() - start > kPhaseSeconds) {
      hand.up();
      return "phase " + std::to_string(tool + 1) + " did not end";
    }
    if (!wash.isToolHeld) {
      hand.up();
      return "tool " + std::to_string(tool) + " left the finger before its phase ended";
    }
    hand.moveTo(next());
  }
  hand.up();
  return {};
}

// Phase 2: rubs each tyre-foam spot in turn, wandering a little round it.
std::string scrubTheTyres(bw::TestDriver& driver, Cleaning& wash) {
  if (std::string why = waitForTool(driver, wash, 1); !why.empty()) return why;
  Hand hand(driver, wash);
  if (std::string why = pickUp(hand, wash, 1); !why.empty()) return why;
  int frame = 0;
  return workUntilDone(driver, wash, hand, 1, [&] {
    const auto spot = std::find_if(wash.tyreFoam.begin(), wash.tyreFoam.end(),
                                   [](const bw::Sprite* s) { return s->opacity() != 255; });
    const bw::Vec2 target = spot == wash.tyreFoam.end() ? hand.at() : (*spot)->position();
    ++frame;
    return target +
           bw::Vec2{frame % 2 ? kRubJitter : -kRubJitter, frame % 4 < 2 ? kRubJitter : -kRubJitter};
  });
}

// Phases 3 to 5: the long tool's contact patch circles over `target`.
std::string workOver(bw::TestDriver& driver, Cleaning& wash, int tool, const bw::Sprite& target) {
  if (std::string why = waitForTool(driver, wash, tool); !why.empty()) return why;
  Hand hand(driver, wash);
  if (std::string why = pickUp(hand, wash, tool); !why.empty()) return why;
  const bw::Vec2 centre = boxCentre(target.boundingBox()) - Cleaning::kPatchOffset;
  int frame = 0;
  return workUntilDone(driver, wash, hand, tool, [&] {
    const float a = float(frame++) * 0.15f;
    return centre + bw::Vec2{std::cos(a) * kCircleRadius, std::sin(a) * kCircleRadius};
  });
}

}  // namespace

Cleaning* runningWash(const bw::TestDriver& driver) {
  return dynamic_cast<Cleaning*>(driver.mainLayer());
}

bool washOffersTool(const Cleaning& wash, int index) {
  const bw::Sprite* tool = wash.tools[size_t(index)];
  return wash.touchListener && wash.touchListener->isEnabled() && !wash.isToolHeld &&
         wash.bgSprite->runningActionCount() == 0 && tool->isVisible() &&
         tool->tag() == Cleaning::kToolReadyTag && tool->opacity() == 255 &&
         tool->runningActionCount() == 0 && tool->position() == wash.toolPos[size_t(index)];
}

bw::Vec2 washToolGrip(const Cleaning& wash, int index) {
  const bw::Vec2 rest = wash.toolPos[size_t(index)];
  return index < 2 ? rest : rest - Cleaning::kLongToolOffset;
}

std::string playWashPhase(bw::TestDriver& driver, int phase) {
  Cleaning* wash = runningWash(driver);
  if (!wash) return "no wash is running";
  switch (phase) {
    case 1: return cutEveryTuft(driver, *wash);
    case 2: return scrubTheTyres(driver, *wash);
    case 3: return workOver(driver, *wash, 2, *wash->vehicleSprite);
    case 4: return workOver(driver, *wash, 3, *wash->vehicleSprite);
    case 5: return workOver(driver, *wash, 4, *wash->waterSprite);
    default: return "the wash has no phase " + std::to_string(phase);
  }
}

PlayResult playWash(bw::TestDriver& driver) {
  PlayResult result;
  for (int phase = 1; phase <= Cleaning::kToolCount && result.failure.empty(); ++phase)
    result.failure = playWashPhase(driver, phase);
  if (!result.failure.empty()) return result;
  const Cleaning* wash = runningWash(driver);
  result.finished = nextButtonShows(wash->settingPanel);
  if (!result.finished) result.failure = "the wash is done but the next button is hidden";
  return result;
}

}  // namespace brimwash
