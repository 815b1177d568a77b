#pragma once
// Plays the running filling station to its end as a child would, through the test driver's
// touches: it taps the fuel cap, drags the petrol nozzle from its pump onto the cap, waits while
// the fuel flows, then drags the air hose from its pump to the front tyre's valve three times,
// until the settings panel's next button shows. It reads the screen (which pump is offered,
// where the cap and valve are, whether the fuel is still to give) and never calls its rules, so
// it also finishes a station already part played.
//
//   TestDriver driver(makeApp, {.surfaceWidth = 1920, .surfaceHeight = 1080, .assetsDir = dir});
//   driver.launch();  // the station is running
//   PlayResult result = playFuel(driver);
//   EXPECT_TRUE(result.finished) << result.failure;
#include <string>

#include "activities/player.h"
#include "engine/core/geometry.h"

namespace bw {
class Sprite;
class TestDriver;
}  // namespace bw

namespace brimwash {

class PetrolView;

// The running scene's station, or null.
PetrolView* runningPetrolView(const bw::TestDriver& driver);

// Whether pump i (0 petrol, 1 air) can be picked up now.
bool pumpIsOffered(const PetrolView& station, int pump);

// Where a finger takes a pump: high on it, where no vehicle stands in front.
bw::Vec2 pumpGrip(const bw::Sprite& pump);

// Takes pump i and moves the finger so that its nozzle or hose reaches the cap or the valve,
// over `seconds`; "" once it is in place, else what went wrong (the finger is lifted either way).
std::string dragPumpHome(bw::TestDriver& driver, int pump, double seconds);

// Plays the whole station.
PlayResult playFuel(bw::TestDriver& driver);

}  // namespace brimwash
