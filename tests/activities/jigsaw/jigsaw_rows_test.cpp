// The jigsaw's numbers as tables: its timeline from a selection and from the last placement,
// sampled frame by frame on both sides of each edge, and where a held piece is drawn.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "tests/activities/jigsaw/jigsaw_fixture.h"

namespace brimwash {
namespace {

using testing::JigsawRun;
using testing::Vehicle;

// The back-in curve of the side panel's slide (overshoot 1.70158).
double backIn(double t) { return t * t * (2.70158 * t - 1.70158); }

struct Sample {
  double seconds;
  double value;
};

// A value of the running jigsaw read at times after `start` (which acts in the current frame).
struct Timed {
  const char* what;
  std::function<void(JigsawRun&)> start;
  std::function<double(JigsawRun&)> read;
  std::vector<Sample> samples;
  double tolerance = 1e-3;
};

// Plays each row on a fresh jigsaw of `vehicle`, once it takes touches.
void expectTimed(Vehicle vehicle, const std::vector<Timed>& rows) {
  for (const Timed& row : rows) {
    SCOPED_TRACE(row.what);
    JigsawRun run(vehicle);
    run.waitForTouches();
    row.start(run);
    const uint64_t started = run.driver.frames();
    for (const Sample& sample : row.samples) {
      const uint64_t due = started + uint64_t(std::lround(sample.seconds * 60));
      ASSERT_GE(due, run.driver.frames()) << "samples go forward in time";
      run.driver.advanceFrames(due - run.driver.frames());
      EXPECT_NEAR(row.read(run), sample.value, row.tolerance) << "at " << sample.seconds;
    }
  }
}

// The first offered piece, picked up.
void selectFirst(JigsawRun& run) { run.down(run.screen().thumbOrder[0]); }

// The piece placeTheLast() placed last.
int lastPlaced = -1;

// Every piece but one placed, then the last one picked up and moved onto its place.
void placeTheLast(JigsawRun& run) {
  JIgSaw& jigsaw = run.screen();
  for (int placed = 1; placed < jigsaw.pieceCount; ++placed)
    ASSERT_EQ(dragPieceHome(run.driver, offeredPieces(jigsaw).front(), 0.2), "");
  const int last = lastPlaced = offeredPieces(jigsaw).front();
  run.down(last);
  run.movePieceTo(jigsaw.targetPos[last]);
  ASSERT_EQ(jigsaw.lastShown, jigsaw.pieceCount + 3) << "the last piece is placed";
}

// Far from any target: the arrow while it is parked.
constexpr double kAway = 1000;

// 1 while a burst emits at `at` with z-order `z`.
std::function<double(JigsawRun&)> emittingBurst(std::function<bw::Vec2(JigsawRun&)> at, int z) {
  return [at, z](JigsawRun& run) {
    for (bw::Node* node : run.driver.findByType("ParticleSystem")) {
      const auto* burst = static_cast<const bw::ParticleSystem*>(node);
      if (burst->position() == at(run) && burst->localZOrder() == z && burst->isActive())
        return 1.0;
    }
    return 0.0;
  };
}

TEST(JigsawRows, FromASelection) {
  auto target = [](JigsawRun& run) { return run.screen().targetPos[run.screen().thumbOrder[0]]; };
  auto blink = [](JigsawRun& run) {
    return double(run.screen().targetPieces[size_t(run.screen().thumbOrder[0])]->opacity());
  };
  expectTimed(
      {true, 1},
      {
          {"the arrow comes over the target after 0.6 s and bobs 15 points down",
           selectFirst,
           [target](JigsawRun& run) {
             const bw::Vec2 arrow = run.hint().arrowSprite->position();
             return arrow.x == target(run).x ? arrow.y - target(run).y : kAway;
           },
           {{0.583, kAway}, {0.85, -7.5}, {1.1, -15}, {1.35, -7.5}, {1.6, 0}}},
          {"the place fades up to 150 in 0.1 s, stays 0.2 s, fades out in 0.1 s and "
           "stays out 0.2 s",
           selectFirst,
           blink,
           {{0.05, 75}, {0.1, 150}, {0.283, 150}, {0.35, 75}, {0.4, 0}, {0.583, 0}, {0.65, 75}},
           1},
      });
}

TEST(JigsawRows, FromTheLastPlacement) {
  auto firstPiece = [](JigsawRun& run) { return double(run.screen().pieces[0]->opacity()); };
  auto underTheScreen = [](JigsawRun&) { return bw::Vec2{650, -10 - HeightAdjust}; };
  expectTimed(
      {false, 11},
      {
          {"touches stay off for 1 s",
           placeTheLast,
           [](JigsawRun& run) { return run.screen().touchListener->isEnabled() ? 1.0 : 0.0; },
           {{0.983, 0}, {1.017, 1}}},
          {"the board refuses touch begins for 1 s",
           placeTheLast,
           [](JigsawRun& run) { return run.screen().isTouchLocked() ? 1.0 : 0.0; },
           {{0.983, 1}, {1.017, 0}}},
          {"the pieces fade out in 1 s",
           placeTheLast,
           firstPiece,
           {{0.5, 127.5}, {0.983, 4.25}, {1.0, 0}},
           1},
          {"the side panel winds back and slides to x -920 in 0.5 s at once",
           placeTheLast,
           [](JigsawRun& run) { return double(run.screen().sidePanel->positionX()); },
           {{0.25, 80 - 1000 * backIn(0.5)}, {0.5, -920}},
           0.01},
          {"... and to y 381 on the same curve",
           placeTheLast,
           [](JigsawRun& run) { return double(run.screen().sidePanel->positionY()); },
           {{0.25, 321 + 60 * backIn(0.5)}, {0.5, 381}},
           0.01},
          {"the last piece's burst emits on its place, at z 100",
           placeTheLast,
           emittingBurst([](JigsawRun& run) { return run.screen().targetPos[size_t(lastPlaced)]; },
                         100),
           {{0, 1}}},
          {"the puzzle's cheer burst emits under the screen's bottom edge, at z 10",
           placeTheLast,
           emittingBurst(underTheScreen, 10),
           {{0, 1}}},
      });
}

// Wherever the finger goes, the held piece is drawn 100 points above it.
TEST(JigsawRows, AHeldPieceIsDrawnAHundredPointsAboveTheFinger) {
  JigsawRun run({true, 3});
  run.waitForTouches();
  JIgSaw& jigsaw = run.screen();
  const int i = jigsaw.thumbOrder[0];
  run.down(i);
  for (bw::Vec2 finger : {bw::Vec2{650, 600}, bw::Vec2{1200, 40}}) {
    run.move(finger);
    EXPECT_NEAR(jigsaw.pieces[i]->positionX(), finger.x, 1e-3);
    EXPECT_NEAR(jigsaw.pieces[i]->positionY(), finger.y + 100, 1e-3);
  }
}

}  // namespace
}  // namespace brimwash
