#pragma once
// Plays the running colouring screen to its end as a child would, through the test driver's
// touches: it picks the thin brush and a colour and paints a stroke across the vehicle, takes
// the thick brush and another colour (scrolling the list to find it) and paints more, tries the
// eraser on a stroke, and finally the reset, which is the fourth tool and opens the settings
// panel. Then it colours the clean page once more, so the finished screen shows a coloured
// vehicle. Strokes stay inside the vehicle: the player reads where the white silhouette's
// picture is opaque.
//
//   TestDriver driver(makeApp, {.surfaceWidth = 1920, .surfaceHeight = 1080, .assetsDir = dir});
//   driver.launch();  // the colouring screen is running
//   PlayResult result = playTracing(driver);
//   EXPECT_TRUE(result.finished) << result.failure;
#include <string>
#include <vector>

#include "activities/player.h"
#include "engine/core/geometry.h"

namespace bw {
class TestDriver;
}

namespace brimwash {

class V1Tracing;

// The running scene's colouring screen, or null.
V1Tracing* runningTracing(const bw::TestDriver& driver);

// Whether the screen takes touches yet (its listener exists and is switched on).
bool tracingTakesTouches(const V1Tracing& tracing);

// Taps tool item k (0 thin brush, 1 thick brush, 2 eraser, 3 reset) and waits until it can be
// touched again; "" on success.
std::string tapTool(bw::TestDriver& driver, int k);

// Scrolls the colour list on show until the thumb of `tag` is wholly in view (by dragging the
// list), then taps it; "" on success.
std::string tapThumb(bw::TestDriver& driver, int tag);

// A horizontal stroke through the vehicle, in the layer's space: across the longest run of
// opaque silhouette pixels on the row at `heightFraction` of the silhouette's height (0 bottom,
// 1 top), `margin` points in from either end. Empty when the silhouette has no picture.
std::vector<bw::Vec2> strokeAcrossVehicle(const V1Tracing& tracing, float heightFraction,
                                          float margin);

// Touches down at the first point, moves through the others one frame each (in steps of at most
// `step` points), and lifts at the last.
void paintStroke(bw::TestDriver& driver, const std::vector<bw::Vec2>& layerPoints, float step = 12);

PlayResult playTracing(bw::TestDriver& driver);

}  // namespace brimwash
