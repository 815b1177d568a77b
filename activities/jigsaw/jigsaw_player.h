#pragma once
// Plays the running jigsaw to the end as a player would, through the test driver's touches:
// it reads the offered thumbnails and their targets from the screen, touches a thumbnail, moves
// the finger so that the piece (drawn 100 points above it) heads for its target point, and lets
// go once the piece has snapped. Tests, the self-playing demo and scripts use it, through the
// table of players (activities/players.h) or directly:
//
//   TestDriver driver(makeApp, {.surfaceWidth = 1920, .surfaceHeight = 1080, .assetsDir = dir});
//   driver.launch();  // the jigsaw is running
//   JigsawSolveResult result = solveJigsaw(driver);
//   EXPECT_TRUE(result.completed) << result.failure;
#include <string>
#include <vector>

#include "activities/player.h"

namespace bw {
class TestDriver;
}  // namespace bw

namespace brimwash {

class JIgSaw;

struct JigsawSolveOptions {
  // How long one drag from the thumbnail to the target takes.
  double dragSeconds = 0.5;
  // The pause after each placed piece, as a child would look at it.
  double pauseSeconds = 0.25;
  // The longest wait for the screen to take touches.
  double startTimeoutSeconds = 5;
};

struct JigsawSolveResult {
  int placed = 0;          // pieces placed by the solver
  bool completed = false;  // the puzzle is done and the settings panel's next button shows
  std::string failure;     // why it stopped early; empty on success
};

// The running scene's jigsaw screen, or null.
JIgSaw* runningJigsaw(const bw::TestDriver& driver);

// The pieces whose thumbnails are offered now (shown, unplaced, selectable), top slot first.
std::vector<int> offeredPieces(const JIgSaw& jigsaw);

// Whether the screen takes touches yet (its listener exists and is switched on).
bool jigsawTakesTouches(const JIgSaw& jigsaw);

// Drags one offered piece onto its place; "" on success, else what went wrong (the finger is
// lifted either way).
std::string dragPieceHome(bw::TestDriver& driver, int piece, double dragSeconds);

// Waits for touches, places every piece and checks that the next button shows.
JigsawSolveResult solveJigsaw(bw::TestDriver& driver, const JigsawSolveOptions& options = {});

// The jigsaw's player: solveJigsaw() with its default timing.
PlayResult playJigsaw(bw::TestDriver& driver);

}  // namespace brimwash
