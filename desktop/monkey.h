#pragma once
// The monkey: a seeded random exerciser of the running game, as a child's hands would try it.
// It taps anywhere and on the things shown, drags, presses long, puts two and three fingers
// down, presses back, leaves for the background and comes back, and sends the host's callbacks
// (rewards, pause and resume) from threads of their own. Now and then it lets the running
// screen's player finish the activity and taps the next button, so the chain moves on and every
// screen is reached.
//
// Every action is a script line (docs/scripts.md) run through the script commands themselves and
// written to the replay as it goes, so `brimwash --headless --script REPLAY` plays the very same
// run, and a fault it finds is a reproducer as it stands.
//
// What it checks:
//   every frame   one running scene, holding one of the game's own screens; the draw pass
//                 (through a counting renderer) draws no picture that no node of the running
//                 tree shows (every frame unless --draw-check-every N says otherwise);
//   at a pause    once every finger is up and the screen's locks have passed (a wait, and a
//                 tap that ends any hold a cancel left), no piece, tool, cable or pump is held;
//   at a solve    the running activity's player, started wherever the monkey is, finishes it.
// It stops at the first fault, says which and at which line of the replay, and exits 1.
#include <cstdint>
#include <ostream>
#include <string>

#include "engine/platform/application.h"

namespace brimwash {

struct MonkeyOptions {
  uint64_t events = 1000;
  uint64_t seed = 1;
  int screenWidth = 1300;
  int screenHeight = 768;
  std::string assetsDir;
  std::string replayPath = "brimwash-monkey.script";  // the run as a script
  // The drawing is checked every this many frames (1: every frame). Drawing every frame costs
  // most of the monkey's time in an unoptimised sanitizer build, so CI checks every 10th there.
  uint64_t drawCheckEvery = 1;
};

// Plays the monkey, writing its summary to `out`: 0 when no check failed, 1 at the first fault
// (or when the replay cannot be written).
int runMonkey(const MonkeyOptions& options, const bw::ApplicationFactory& makeApp,
              std::ostream& out);

}  // namespace brimwash
