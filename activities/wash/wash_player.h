#pragma once
// Plays the running wash to its end as a child would, through the test driver's touches only: it
// waits for each tool to come to rest in the panel (and for the sound gate and the touch lock),
// picks it up, and works until the tool's phase is done: one drag per grass tuft with the
// scissors, rubbing each tyre-foam spot full, then foaming, rinsing and drying the body with
// the long tools held by their working end. Tests, the demo and scripts use it.
//
//   TestDriver driver(makeApp, {.surfaceWidth = 1920, .surfaceHeight = 1080, .assetsDir = dir});
//   driver.launch();  // the wash is running
//   PlayResult result = playWash(driver);
//   EXPECT_TRUE(result.finished) << result.failure;
#include <string>

#include "activities/player.h"
#include "engine/core/geometry.h"

namespace bw {
class TestDriver;
}

namespace brimwash {

class Cleaning;

// The running scene's wash screen, or null.
Cleaning* runningWash(const bw::TestDriver& driver);

// Whether tool `index` rests in the panel ready to be picked up, and the screen takes a pick-up
// now (its listener on, no tool held, the sound gate open).
bool washOffersTool(const Cleaning& wash, int index);

// The point, in the wash layer, where a child takes hold of tool `index` resting in the panel:
// the short tools by their middle, the long ones by their working end, which reaches into the
// screen.
bw::Vec2 washToolGrip(const Cleaning& wash, int index);

// Plays phase `phase` (1 to 5) to its end once the earlier ones are done: "" when it ended,
// else why not, in one line (the finger is lifted either way).
std::string playWashPhase(bw::TestDriver& driver, int phase);

PlayResult playWash(bw::TestDriver& driver);

}  // namespace brimwash
