#pragma once
// The activity router: the one place that maps a step of the activity chain to its scene.
// 0 vehicle selection, 1 jigsaw, 2 repair, 3 wash, 4 fuel and air, 5 tracing, 6 racing.
// The vehicle selection starts the chain (1), the loading screen advances it, the exit popup
// leaves it (0); the activities never call the router.
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace brimwash {

// The number of steps in the chain; WhichLevel at or past it wraps to the vehicle selection.
inline constexpr int kChainLength = 7;

// Replaces the running scene, at once, with the scene of `index` and switches the banners:
// - WhichLevel >= 7 wraps WhichLevel and index to 0;
// - with the stored flag "WatchAdLevel<index>" true: hides the rectangle ad, shows the top
//   banner, then opens the scene of the index (nothing more for an index outside 0 to 6);
// - with the flag false: opens the vehicle selection, ads unchanged.
void RedirectView(int index);

// A new scene for a chain index (0 to 6), or null for any other.
bw::RefPtr<bw::Scene> sceneForChainIndex(int index);

}  // namespace brimwash
