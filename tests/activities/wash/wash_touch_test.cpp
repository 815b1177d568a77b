// The five phases through real touches: each progress rule and its end, the step and sound
// gates, putting a tool back and picking it up again, the phase order and the completions.
#include <algorithm>
#include <cmath>

#include "tests/activities/wash/wash_fixture.h"

namespace brimwash {
namespace {

using testing::count;
using testing::patchOver;
using testing::PhaseRun;
using testing::Vehicle;

TEST(WashScissors, CutOneTuftPerDragAndFlyBackBeforeTheNextPickUp) {
  PhaseRun run(1);
  Cleaning& wash = run.wash();
  run.pickUp(0);
  const bw::Vec2 tuft = wash.grass[1]->position();
  run.driver.advanceFrames(1);
  run.move(tuft);
  EXPECT_EQ(wash.grass[1]->opacity(), 254);
  EXPECT_FALSE(wash.isToolHeld);
  EXPECT_EQ(wash.dragTool->position(), (tuft + bw::Vec2{30, -40}));
  EXPECT_EQ(count(run.driver.effectsStarted(), "scissor cut.mp3"), 1);
  // The finger is still down: its moves cut nothing more, even over another tuft.
  run.move(wash.grass[4]->position());
  EXPECT_EQ(wash.grass[4]->opacity(), 255);
  run.up();

  // The scissors are hidden while they fly home (1.1 s), so touching them does nothing.
  run.driver.wait(0.5);
  run.down(wash.toolPos[0]);
  EXPECT_FALSE(wash.isToolHeld);
  run.up();
  run.driver.wait(0.7);
  EXPECT_TRUE(wash.tools[0]->isVisible());
  EXPECT_EQ(wash.grass[1]->position(), (tuft + bw::Vec2{0, -100}));

  // A cut tuft is never cut again: over its new place the scissors stay in the hand.
  run.pickUp(0);
  run.move(wash.grass[1]->position());
  EXPECT_TRUE(wash.isToolHeld);
  EXPECT_EQ(wash.grass[1]->opacity(), 0);
  run.up();
}

TEST(WashScissors, TheLastTuftsReturnEndsThePhaseAndBringsTheScrubber) {
  PhaseRun run(1);
  Cleaning& wash = run.wash();
  for (int k = 0; k < 6; ++k) {
    run.pickUp(0);
    run.move(wash.grass[k]->position());
    run.up();
  }
  run.driver.wait(1.05);
  EXPECT_NE(wash.tools[0]->tag(), Cleaning::kToolDoneTag);  // the last return is still flying
  run.driver.wait(0.1);
  EXPECT_EQ(wash.tools[0]->tag(), Cleaning::kToolDoneTag);
  EXPECT_FALSE(wash.touchListener->isEnabled());
  // 0.6 s on: the burst with its sound, and the scissors leave.
  const int bursts = count(run.driver.effectsStarted(), "PARTICLE.mp3");
  run.driver.wait(0.5);
  EXPECT_EQ(count(run.driver.effectsStarted(), "PARTICLE.mp3"), bursts);
  run.driver.wait(0.1);
  EXPECT_EQ(count(run.driver.effectsStarted(), "PARTICLE.mp3"), bursts + 1);
  EXPECT_EQ(run.driver.effectsStarted().back(), "pop_up_close.mp3");
  run.driver.wait(1.9);
  EXPECT_NE(wash.tools[1]->position(), wash.toolPos[1]);  // enters 2.6 s after completion
  run.driver.wait(0.7);
  EXPECT_EQ(wash.tools[1]->position(), wash.toolPos[1]);
  EXPECT_EQ(wash.tools[0]->position(), wash.toolPos[0] + Cleaning::kToolWaitOffset);
  EXPECT_TRUE(wash.touchListener->isEnabled());
}

TEST(WashScrubber, RaisesEverySpotUnderItInOneMoveAndJumpsFrom231) {
  PhaseRun run(2);
  Cleaning& wash = run.wash();
  run.pickUp(1);
  // Between spots 1 and 2 of the left wheel: the scrubber covers both (and spot 0).
  const bw::Vec2 between = (wash.tyreFoam[1]->position() + wash.tyreFoam[2]->position()) * 0.5f;
  run.move(between);
  const bw::Rect box = wash.dragTool->boundingBox();
  int under = 0;
  for (const bw::Sprite* spot : wash.tyreFoam) {
    const bool covered = box.containsPoint(spot->position());
    under += covered;
    EXPECT_EQ(spot->opacity(), covered ? 3 : 0);
  }
  EXPECT_GE(under, 2);
  EXPECT_EQ(count(run.driver.effectsStarted(), "soap rub.mp3"), 1);

  // Phase 2 counts move events, not time: 76 more moves in one frame bring the spots to 231.
  for (int i = 0; i < 76; ++i) run.move(between);
  EXPECT_EQ(wash.tyreFoam[1]->opacity(), 255);
  EXPECT_EQ(wash.tyreFoam[5]->opacity(), 0);
  // A full spot is left alone; the sound gate kept the rub sound to one.
  run.move(between);
  EXPECT_EQ(wash.tyreFoam[1]->opacity(), 255);
  EXPECT_EQ(count(run.driver.effectsStarted(), "soap rub.mp3"), 1);
  run.up();
}

// Lifting the finger and touching the tool again within 1.98 s of a rub sound does nothing; once
// the gate is open the tool comes up again and the spots keep what they had.
TEST(WashScrubber, APickUpDuringTheRubSoundIsRefusedAndProgressStays) {
  PhaseRun run(2);
  Cleaning& wash = run.wash();
  run.pickUp(1);
  const bw::Vec2 spot = wash.tyreFoam[4]->position();
  for (int i = 0; i < 5; ++i) run.move(spot);
  run.up();
  EXPECT_EQ(run.driver.effectsStopped().back(), "soap rub.mp3");
  EXPECT_EQ(wash.hint->tapHandSprite->position(), wash.toolPos[1]);
  run.driver.wait(1.8);
  run.down(wash.toolPos[1]);
  EXPECT_FALSE(wash.isToolHeld);
  run.up();
  run.driver.wait(0.25);
  run.down(wash.toolPos[1]);
  ASSERT_TRUE(wash.isToolHeld);
  run.move(spot);
  EXPECT_EQ(wash.tyreFoam[4]->opacity(), 18);
  run.up();
}

// However fast the finger moves, the foam rises one step per 0.05 s.
TEST(WashFoam, TheStepGateAllowsOneStepPerTwentiethOfASecond) {
  PhaseRun run(3);
  Cleaning& wash = run.wash();
  run.pickUp(2);
  const bw::Vec2 over = patchOver(*wash.vehicleSprite);
  for (int i = 0; i < 10; ++i) run.move(over);
  EXPECT_EQ(wash.bodyFoam[0]->opacity(), 1);
  run.driver.advanceFrames(3);
  for (int i = 0; i < 10; ++i) run.move(over);
  EXPECT_EQ(wash.bodyFoam[0]->opacity(), 2);
  EXPECT_TRUE(std::all_of(wash.bodyFoam.begin(), wash.bodyFoam.end(),
                          [](const bw::Sprite* s) { return s->opacity() == 2; }));
  // A patch off the vehicle does nothing.
  run.driver.advanceFrames(3);
  run.move({100, 700});
  EXPECT_EQ(wash.bodyFoam[0]->opacity(), 2);
  run.up();
}

TEST(WashFoam, FullFoamEndsThePhaseWithTheToolHalfSeenAndLeaving) {
  PhaseRun run(3);
  Cleaning& wash = run.wash();
  run.pickUp(2);
  const bw::Vec2 over = patchOver(*wash.vehicleSprite);
  for (int step = 0; step < 255; ++step) {
    run.move(over);
    run.driver.advanceFrames(3);
  }
  EXPECT_EQ(wash.bodyFoam[26]->opacity(), 255);
  EXPECT_EQ(count(run.driver.effectsStarted(), "PARTICLE.mp3"), 3);  // the two tools' and this one
  EXPECT_EQ(wash.tools[2]->tag(), Cleaning::kToolDoneTag);
  EXPECT_FALSE(wash.isToolHeld);
  EXPECT_EQ(wash.dragTool, nullptr);
  EXPECT_EQ(wash.tools[2]->opacity(), 150);
  EXPECT_TRUE(wash.tools[2]->isVisible());
  EXPECT_EQ(wash.tyreFoam[0]->opacity(), 255);
  run.up();
}

// Lifting the finger stops the shower's loop; picking the shower up again starts it anew, and the
// rinse goes on from where it was.
TEST(WashShower, ReleaseStopsTheLoopAndThePickUpRestartsIt) {
  PhaseRun run(4);
  Cleaning& wash = run.wash();
  run.pickUp(3);
  EXPECT_EQ(count(run.driver.effectsPlaying(), "shower.mp3"), 1);
  const bw::Vec2 over = patchOver(*wash.vehicleSprite);
  for (int step = 0; step < 5; ++step) {
    for (int i = 0; i < 4; ++i) run.move(over);
    run.driver.advanceFrames(3);
  }
  EXPECT_EQ(wash.bodyFoam[0]->opacity(), 245);
  EXPECT_EQ(wash.tyreFoam[3]->opacity(), 245);
  EXPECT_EQ(wash.waterSprite->opacity(), 10);
  run.up();
  EXPECT_EQ(count(run.driver.effectsPlaying(), "shower.mp3"), 0);
  run.driver.wait(0.1);
  run.down(washToolGrip(wash, 3));
  ASSERT_TRUE(wash.isToolHeld);
  EXPECT_EQ(count(run.driver.effectsStarted(), "shower.mp3"), 2);
  run.move(over);
  EXPECT_EQ(wash.bodyFoam[0]->opacity(), 243);
  run.up();
}

// After a full rinse the dirt and the mud are gone, the body foam is cleared and the tyre foam
// keeps its 29; the wet layer shows fully.
TEST(WashShower, TheEndOfTheRinseTakesTheDirtAwayAndKeepsTheTyreFoam) {
  PhaseRun run(4);
  Cleaning& wash = run.wash();
  run.pickUp(3);
  const bw::Vec2 over = patchOver(*wash.vehicleSprite);
  int steps = 0;
  while (wash.tools[3]->tag() != Cleaning::kToolDoneTag && steps < 200) {
    run.move(over);
    run.driver.advanceFrames(3);
    ++steps;
  }
  EXPECT_EQ(steps, 113);
  EXPECT_EQ(wash.dirtSprite->opacity(), 0);
  EXPECT_EQ(wash.wheelDirt[0]->opacity(), 0);
  EXPECT_EQ(wash.wheelDirt[1]->opacity(), 0);
  EXPECT_EQ(wash.bodyFoam[0]->opacity(), 0);
  EXPECT_EQ(wash.bodyFoam[0]->runningActionCount(), 0u);
  EXPECT_EQ(wash.tyreFoam[2]->opacity(), 29);
  EXPECT_EQ(wash.waterSprite->opacity(), 255);
  EXPECT_EQ(count(run.driver.effectsPlaying(), "shower.mp3"), 0);
  run.up();
}

// The towel counts move events; its sound gate is 0.68 s.
TEST(WashTowel, DriesOneStepPerMoveAndEndsWithTheSettingsPanel) {
  PhaseRun run(5);
  Cleaning& wash = run.wash();
  run.pickUp(4);
  const bw::Vec2 over = patchOver(*wash.waterSprite);
  for (int i = 0; i < 10; ++i) run.move(over);
  EXPECT_EQ(wash.waterSprite->opacity(), 245);
  EXPECT_EQ(count(run.driver.effectsStarted(), "towel.mp3"), 1);
  run.up();
  run.driver.wait(0.5);
  run.down(washToolGrip(wash, 4));
  EXPECT_FALSE(wash.isToolHeld);
  run.up();
  run.driver.wait(0.3);
  run.down(washToolGrip(wash, 4));
  ASSERT_TRUE(wash.isToolHeld);
  for (int i = 0; i < 215; ++i) run.move(over);
  EXPECT_EQ(wash.waterSprite->opacity(), 30);
  run.move(over);
  EXPECT_EQ(wash.waterSprite->opacity(), 0);
  EXPECT_EQ(wash.tools[4]->tag(), Cleaning::kToolDoneTag);
  EXPECT_TRUE(wash.settingPanel->items[4]->isVisible());
  EXPECT_EQ(count(run.driver.effectsStarted(), "cheer.mp3"), 1);
  run.up();

  // Nothing is left to pick up: further touches do nothing.
  run.driver.wait(3.5);
  const size_t sounds = run.driver.effectsStarted().size();
  for (int i = 0; i < 5; ++i) {
    run.down(washToolGrip(wash, i));
    EXPECT_FALSE(wash.isToolHeld);
    run.move({700, 400});
    run.up();
  }
  EXPECT_EQ(run.driver.effectsStarted().size(), sounds);
}

// Each phase picks up only its own tool, wherever the others' resting places are touched.
TEST(WashOrder, OnlyTheCurrentPhasesToolComesUp) {
  PhaseRun run(1, {false, 6});
  Cleaning& wash = run.wash();
  for (int phase = 1; phase <= 5; ++phase) {
    ASSERT_TRUE(run.waitForTool(phase - 1));
    for (int other = 0; other < 5; ++other) {
      run.down(washToolGrip(wash, other));
      if (wash.isToolHeld) {
        EXPECT_EQ(wash.dragTool->tag(), phase - 1)
            << "phase " << phase << ", touching tool " << other;
        run.up();
        run.driver.wait(0.1);
      } else {
        run.up();
      }
    }
    ASSERT_EQ(playWashPhase(run.driver, phase), "");
  }
}

// The arrows shown at each pick-up: one per standing tuft, one per wheel still to scrub (50
// points below the tufts' table places, which slid down when cut), one over the body.
// Within the arrow's 15-point bob of `place`.
::testing::AssertionResult arrowAt(const HintAnimation* arrow, bw::Vec2 place) {
  const bw::Vec2 at = arrow->arrowSprite->position();
  if (std::abs(at.x - place.x) <= 15 && std::abs(at.y - place.y) <= 15)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the arrow is at (" << at.x << ", " << at.y
                                       << "), not at (" << place.x << ", " << place.y << ")";
}

TEST(WashHints, ArrowsPointAtWhatTheHeldToolStillHasToDo) {
  PhaseRun run(1, {false, 1});
  Cleaning& wash = run.wash();
  run.pickUp(0);
  run.driver.advanceFrames(1);
  for (int k = 0; k < 6; ++k)
    EXPECT_TRUE(arrowAt(wash.arrowHints[1 + k], wash.grassPos[k] + bw::Vec2{0, 50}));
  run.up();
  ASSERT_EQ(playWashPhase(run.driver, 1), "");
  run.pickUp(1);
  run.driver.advanceFrames(1);
  EXPECT_TRUE(arrowAt(wash.arrowHints[1], wash.grassPos[0] + bw::Vec2{0, -50}));
  EXPECT_TRUE(arrowAt(wash.arrowHints[2], wash.grassPos[3] + bw::Vec2{0, -50}));
  run.move(wash.tyreFoam[0]->position());
  EXPECT_EQ(wash.arrowHints[1]->arrowSprite->position(), HintAnimation::kArrowPark);
  run.up();
  ASSERT_EQ(playWashPhase(run.driver, 2), "");
  run.pickUp(2);
  run.driver.advanceFrames(1);
  EXPECT_TRUE(arrowAt(wash.arrowHints[0], {688, 499.2f}));
  run.up();
  // Put back, the hand points at the long tool's resting place beyond the right edge.
  EXPECT_EQ(wash.hint->tapHandSprite->position(), (bw::Vec2{1700.4f, 402.4f}));
}

// The tool belongs to the finger that picked it up: another finger neither drags it nor puts it
// back.
TEST(WashFingers, ASecondFingerNeitherMovesNorDropsTheHeldTool) {
  PhaseRun run(2);
  Cleaning& wash = run.wash();
  run.pickUp(1, 0);
  run.down({300, 600}, 1);
  run.move(wash.tyreFoam[0]->position(), 1);
  EXPECT_EQ(wash.tyreFoam[0]->opacity(), 0);
  run.up({300, 600}, 1);
  EXPECT_TRUE(wash.isToolHeld);
  run.move(wash.tyreFoam[0]->position(), 0);
  EXPECT_EQ(wash.tyreFoam[0]->opacity(), 3);
  run.up({300, 600}, 0);
  EXPECT_FALSE(wash.isToolHeld);
}

}  // namespace
}  // namespace brimwash
