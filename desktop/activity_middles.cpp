/*
 * Decides whether a running activity has reached the middle of its play, read from the layer's own
 * state. isActivityHalfway matches the layer's class name against a table and runs that row's
 * predicate, which casts the layer unchecked, so each name must stay paired with the predicate for
 * its type. The predicates only read the layer, but the racing one also counts its calls.
 */
#include "desktop/activity_middles.h"

#include <string>
#include <vector>

#include "activities/fuel/petrol_view.h"
#include "activities/jigsaw/jig_saw.h"
#include "activities/racing/racing_view.h"
#include "activities/repair/repairing.h"
#include "activities/tracing/v1_tracing.h"
#include "activities/wash/cleaning.h"
#include "app/chain_table.h"
#include "engine/core/sprite.h"
#include "engine/widgets/progress_bar.h"

namespace brimwash {
namespace {

template <typename Sprites>
double shareBelow(const Sprites& sprites, int opacity) {
  int below = 0, all = 0;
  for (const auto& sprite : sprites) {
    ++all;
    if (sprite->opacity() < opacity) ++below;
  }
  // An empty list gives 0 rather than dividing by zero.
  return all ? double(below) / all : 0;
}

bool jigsawHalfway(bw::Node& layer) {
  auto& jigsaw = static_cast<JIgSaw&>(layer);
  // With 9 pieces, lastShown 7 gives 8 and is too early, while 8 gives 10 and passes.
  return jigsaw.pieceCount > 0 && (jigsaw.lastShown - 3) * 2 >= jigsaw.pieceCount;
}

bool repairHalfway(bw::Node& layer) {
  auto& repair = static_cast<Repairing&>(layer);
  std::vector<bw::Sprite*> damage;
  for (const auto* list :
       {&repair.sprayStains, &repair.scratches, &repair.metalDirt, &repair.welderDirt})
    for (const auto& item : *list) damage.push_back(item.get());
  return shareBelow(damage, 30) >= 0.5 && !repair.hasPopup();
}

bool washHalfFoamed(bw::Node& layer) {
  auto& wash = static_cast<Cleaning&>(layer);
  // Counts foam at opacity 128 or more: 5 such sprites of 10 give 0.5, which passes.
  return 1 - shareBelow(wash.bodyFoam, 128) >= 0.5;
}

bool gaugeFilling(bw::Node& layer) {
  auto& station = static_cast<PetrolView&>(layer);
  return station.gaugeBar && station.gaugeBar->percentage() >= 50;
}

bool vehicleColoured(bw::Node& layer) { return static_cast<V1Tracing&>(layer).bakeCount >= 3; }

// The run 4 s old: the road has scrolled 2000 points.
bool roadAtSpeed(bw::Node& layer) {
  // Lives across calls and layers, so the count is right only when polled once per frame; a call
  // while "Layermovement" is unscheduled resets it.
  static int runningFrames = 0;
  auto& race = static_cast<RacingView&>(layer);
  runningFrames = race.isScheduled("Layermovement") ? runningFrames + 1 : 0;
  // Equality makes this true on a single call per run, the 240th in a row.
  return runningFrames == 240;
}

struct Middle {
  const char* screen;
  bool (*halfway)(bw::Node& layer);  // null: the activity has no middle shot
};

// One row for each activity of the chain, in its order.
constexpr Middle kMiddles[] = {
    {"JIgSaw", jigsawHalfway},    {"Repairing", repairHalfway},   {"Cleaning", washHalfFoamed},
    {"PetrolView", gaugeFilling}, {"V1Tracing", vehicleColoured}, {"RacingView", roadAtSpeed},
};
static_assert(followsChain(kMiddles, 1), "one middle for each activity of the chain, in order");

}  // namespace

bool isActivityHalfway(bw::Node& layer) {
  const std::string screen = layer.className();
  for (const Middle& middle : kMiddles)
    if (screen == middle.screen) return middle.halfway && middle.halfway(layer);
  return false;
}

}  // namespace brimwash
