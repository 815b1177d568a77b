#pragma once
// Plays the running race as a child would, through the test driver's touches only: it waits for
// the countdown, then watches the road ahead of the vehicle every frame. When an obstacle comes
// near in its lane it taps the lane whose road is clear the furthest, and while the tank would
// not last to the finish it heads for the next fuel can it can reach without passing an
// obstacle. It reads the screen (the vehicle, the road objects, the fuel) and never calls its
// rules. For tests it can also be told to crash (it never steers) or to run dry (it steers
// round the cans as round the obstacles).
//
//   TestDriver driver(makeApp, {.surfaceWidth = 1920, .surfaceHeight = 1080, .assetsDir = dir});
//   driver.launch();  // the race is running
//   PlayResult result = playRacing(driver);
//   EXPECT_TRUE(result.finished) << result.failure;
#include "activities/player.h"

namespace bw {
class TestDriver;
}

namespace brimwash {

class RacingView;

enum class RacingGoal { Finish, Crash, RunDry };

// How a run ended.
enum class RacingEnd { NotEnded, Finished, Crashed, RanDry };

struct RacingPlayOptions {
  RacingGoal goal = RacingGoal::Finish;
  // The longest wait for the countdown, and for the run to end once it has started.
  double startTimeoutSeconds = 8;
  double runTimeoutSeconds = 90;
};

struct RacingPlayResult {
  PlayResult play;  // finished: the settings panel's next button shows
  RacingEnd end = RacingEnd::NotEnded;
  int laneChanges = 0;  // taps on a lane other than the vehicle's
};

// The running scene's race, or null.
RacingView* runningRacing(const bw::TestDriver& driver);

// Drives the run to the finish.
PlayResult playRacing(bw::TestDriver& driver);
// Drives the run to the end the options ask for; the result says how it ended. It returns once
// the game-over picture or the next button shows.
RacingPlayResult playRacing(bw::TestDriver& driver, const RacingPlayOptions& options);

}  // namespace brimwash
