#pragma once
// Plays the running repair to its end as a child would, through the test driver's touches: it
// waits until the screen takes touches, picks up the tool that is offered (waiting out a sound
// gate that would ignore the touch), rubs each damage item until it is gone, takes tool 2 to the
// lamp and tool 7 to the battery marker, and hands every close-up that opens to its own player,
// until the settings panel's next button shows. It reads the screen, never changes it.
//
//   TestDriver driver(makeApp, options);
//   driver.launch();  // the repair is running
//   PlayResult result = playRepair(driver);
//   EXPECT_TRUE(result.finished) << result.failure;
#include <string>
#include <vector>

#include "activities/player.h"
#include "engine/core/geometry.h"
#include "engine/core/ref.h"

namespace bw {
class Sprite;
class TestDriver;
}  // namespace bw

namespace brimwash {

class Repairing;

// The running scene's repair screen, or null.
Repairing* runningRepair(const bw::TestDriver& driver);

// Whether the repair takes a new touch now: its listener is on, no gate runs on the background
// and no close-up is open.
bool repairTakesTouches(const Repairing& repair);

// The index of the tool offered now (shown, active, not used), or -1.
int offeredTool(const Repairing& repair);

// The damage list tool index `tool` rubs (2 to 5), or null for the towel and the two markers.
const std::vector<bw::RefPtr<bw::Sprite>>* damageOf(const Repairing& repair, int tool);

// Where the finger must be for tool index `tool`'s contact area to centre on `target` (both in
// the repair layer's space).
bw::Vec2 fingerFor(int tool, bw::Vec2 target);

// Whether the settings panel's next button shows.
bool repairNextShows(const Repairing& repair);

PlayResult playRepair(bw::TestDriver& driver);

}  // namespace brimwash
