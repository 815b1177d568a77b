/*
 * Runs actions on nodes and checks where they leave the node, and when. Each test starts an action
 * with runAction, steps the stage with frames, where one frame is 1/60 s, then reads the node's
 * properties and its count of running actions. Nothing moves between frames calls, so every
 * expected value follows from a frame count: 30 frames are half a second. Midway values are mostly
 * compared with a tolerance, while final ones are often compared exactly, because a finished
 * action must land on its target without rounding error.
 */
#include <cmath>
#include <functional>

#include "tests/engine/core/engine_fixture.h"

namespace bw {
namespace {

using ActionTest = EngineTest;

TEST_F(ActionTest, AnActionAdvancesFromTheFrameAfterItStartsAndStopsCountingWhenDone) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  n->runAction(delay(1.0f));
  EXPECT_EQ(n->runningActionCount(), 1u);
  frames(59);
  EXPECT_EQ(n->runningActionCount(), 1u);
  frames(1);  // 60 frames of 1/60 s make the second, despite rounding
  EXPECT_EQ(n->runningActionCount(), 0u);
}

TEST_F(ActionTest, MovesAreLinearInTime) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  // Half of the 60 frames gives half of each distance: 600 becomes 300 and -300 becomes -150.
  n->runAction(moveTo(1.0f, {600, -300}));
  frames(30);
  EXPECT_NEAR(n->positionX(), 300, 1e-3);
  EXPECT_NEAR(n->positionY(), -150, 1e-3);
  frames(30);
  EXPECT_EQ(n->position(), Vec2(600, -300));
}

// One row of the table below. make builds a fresh action when the loop reaches the row, and check
// looks at the node after that action has finished.
struct EndCase {
  const char* name;
  std::function<ActionRef()> make;
  std::function<void(const Node&)> check;
};

TEST_F(ActionTest, TimedActionsEndExactlyOnTheirTargets) {
  // The relative rows depend on the starting state set in the loop below. A node at (100, 100)
  // moved by (10, 20) ends at (110, 120), and a rotation of 30 turned by 720 ends at 750, so
  // angles are not wrapped at 360. Changing the starting state means changing these rows too.
  const EndCase cases[] = {
      {"moveTo",
       [] {
         return moveTo(0.5f, {10.3f, 20.7f});
       },
       [](const Node& n) { EXPECT_EQ(n.position(), Vec2(10.3f, 20.7f)); }},
      {"moveBy",
       [] {
         return moveBy(0.5f, {10, 20});
       },
       [](const Node& n) { EXPECT_EQ(n.position(), Vec2(110, 120)); }},
      {"jumpTo",
       [] {
         return jumpTo(0.5f, {300, 100}, 80, 3);
       },
       [](const Node& n) { EXPECT_EQ(n.position(), Vec2(300, 100)); }},
      {"scaleTo", [] { return scaleTo(0.5f, 0.25f); },
       [](const Node& n) {
         EXPECT_EQ(n.scaleX(), 0.25f);
         EXPECT_EQ(n.scaleY(), 0.25f);
       }},
      {"scaleTo x y", [] { return scaleTo(0.5f, 2, -1); },
       [](const Node& n) {
         EXPECT_EQ(n.scaleX(), 2);
         EXPECT_EQ(n.scaleY(), -1);
       }},
      {"rotateTo", [] { return rotateTo(0.5f, -45.1f); },
       [](const Node& n) { EXPECT_EQ(n.rotation(), -45.1f); }},
      {"rotateBy", [] { return rotateBy(0.5f, 720); },
       [](const Node& n) { EXPECT_EQ(n.rotation(), 750); }},
      {"fadeOut", [] { return fadeOut(0.5f); }, [](const Node& n) { EXPECT_EQ(n.opacity(), 0); }},
      {"fadeIn", [] { return fadeIn(0.5f); }, [](const Node& n) { EXPECT_EQ(n.opacity(), 255); }},
      {"fadeTo", [] { return fadeTo(0.5f, 150); },
       [](const Node& n) { EXPECT_EQ(n.opacity(), 150); }},
      {"fade in over 0 s", [] { return fadeIn(0); },
       [](const Node& n) { EXPECT_EQ(n.opacity(), 255); }},
      {"eased back out",
       [] {
         return easeBackOut(moveTo(0.5f, {10, 20}));
       },
       [](const Node& n) { EXPECT_EQ(n.position(), Vec2(10, 20)); }},
      {"eased back in", [] { return easeBackIn(scaleTo(0.5f, 3)); },
       [](const Node& n) { EXPECT_EQ(n.scaleX(), 3); }},
      {"eased elastic in", [] { return easeElasticIn(scaleTo(0.3f, 1), 0.3f); },
       [](const Node& n) { EXPECT_EQ(n.scaleX(), 1); }},
      {"eased elastic out", [] { return easeElasticOut(rotateTo(0.5f, 30)); },
       [](const Node& n) { EXPECT_EQ(n.rotation(), 30); }},
      {"show", [] { return show(); }, [](const Node& n) { EXPECT_TRUE(n.isVisible()); }},
      {"hide", [] { return hide(); }, [](const Node& n) { EXPECT_FALSE(n.isVisible()); }},
      {"place",
       [] {
         return place({-5, 7});
       },
       [](const Node& n) { EXPECT_EQ(n.position(), Vec2(-5, 7)); }},
  };
  for (const EndCase& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<Node> n = box(scene.get(), {100, 100});
    n->setRotation(30);
    n->setOpacity(60);
    n->setScale(0.5f);
    // Only the "show" row starts hidden, so that show has something to change; hide likewise needs
    // a node that starts visible. Building a std::string makes this compare the text and not two
    // pointers.
    n->setVisible(c.name != std::string("show"));
    n->runAction(c.make());
    // The longest action here lasts 0.5 s, which is 30 frames, so 31 leave one to spare.
    frames(31);
    EXPECT_EQ(n->runningActionCount(), 0u);
    c.check(*n);
  }
}

TEST_F(ActionTest, JumpsRiseBetweenLandings) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  // Two hops share 60 frames, 30 each. Frame 15 is the middle of the first hop: the height is the
  // full 50, and x, which runs evenly over both hops, is 120 * 15 / 60 = 30.
  n->runAction(jumpTo(1.0f, {120, 0}, 50, 2));
  frames(15);  // the top of the first hop
  EXPECT_NEAR(n->positionX(), 30, 1e-3);
  EXPECT_NEAR(n->positionY(), 50, 1e-3);
  frames(15);  // landing between the hops
  EXPECT_NEAR(n->positionY(), 0, 1e-3);
}

TEST_F(ActionTest, EasingCurvesStartAndEndOnTheirEndpointsAndShapeTheWayBetween) {
  using Curve = std::function<float(float)>;
  const std::pair<const char*, Curve> curves[] = {
      {"back in", backInCurve},
      {"back out", backOutCurve},
      {"elastic in", [](float t) { return elasticInCurve(t, 0.3f); }},
      {"elastic out", [](float t) { return elasticOutCurve(t, 0.3f); }},
  };
  for (const auto& [name, curve] : curves) {
    SCOPED_TRACE(name);
    // Exact comparison matters at both ends: a curve that missed 1 by a rounding error could leave
    // an eased action beside its target.
    EXPECT_EQ(curve(0), 0);
    EXPECT_EQ(curve(1), 1);
  }
  EXPECT_LT(backInCurve(0.2f), 0);   // winds back first
  EXPECT_GT(backOutCurve(0.8f), 1);  // overshoots, then settles
  EXPECT_GT(elasticOutCurve(0.1f, 0.3f), 1);
  EXPECT_LT(std::abs(elasticInCurve(0.5f, 0.3f)), 0.05f);  // stays near the start until late
}

TEST_F(ActionTest, ASequenceHandsLeftoverTimeToItsNextAction) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  // 0.26 s is not a whole number of frames: the second move starts inside frame 16.
  n->runAction(sequence({moveBy(0.26f, {100, 0}), moveBy(0.26f, {0, 100})}));
  // 15 frames are 0.25 s, just short of the first move's 0.26 s, so y must not have changed yet.
  frames(15);
  EXPECT_NEAR(n->positionX(), 100 * 0.25 / 0.26, 1e-3);
  EXPECT_EQ(n->positionY(), 0);
  // Frame 16 ends at about 0.2667 s. The first move takes what it needs up to 0.26 s, and the
  // remaining 0.0067 s goes to the second, which puts y at about 2.56. Without the handover y
  // would still be 0 here.
  frames(1);
  EXPECT_EQ(n->positionX(), 100);
  EXPECT_NEAR(n->positionY(), 100 * (16.0 / 60 - 0.26) / 0.26, 1e-3);
  // Frame 32 ends at about 0.533 s, past the 0.52 s that both moves take together.
  frames(16);
  EXPECT_EQ(n->position(), Vec2(100, 100));
  EXPECT_EQ(n->runningActionCount(), 0u);
}

TEST_F(ActionTest, DelayThenCallbackFiresOnceAtTheEndOfTheDelay) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  int calls = 0;
  n->runAction(sequence({delay(0.5f), callback([&] { ++calls; })}));
  frames(29);
  EXPECT_EQ(calls, 0);
  frames(1);
  EXPECT_EQ(calls, 1);
  // Another half second shows that the callback does not fire again.
  frames(30);
  EXPECT_EQ(calls, 1);
}

TEST_F(ActionTest, RemoveSelfInTheMiddleOfASequenceEndsIt) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  bool after = false;
  n->runAction(
      sequence({delay(0.1f), removeSelf(), callback([&] { after = true; }), moveTo(1, {9, 9})}));
  // The delay takes 6 frames. The other 4 give the callback and the move after removeSelf time to
  // show up if the sequence went on. The test's own reference keeps the node alive for the checks
  // after it has left the scene.
  frames(10);
  EXPECT_EQ(n->parent(), nullptr);
  EXPECT_FALSE(after);
  EXPECT_EQ(n->runningActionCount(), 0u);
  EXPECT_EQ(n->position(), Vec2(0, 0));
}

TEST_F(ActionTest, StoppingAllActionsFromACallbackEndsTheRestAndKeepsNewOnes) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  bool after = false;
  // The first callback stops the very sequence it is called from, then starts a move. The second
  // callback has no duration to wait for, so it would run if the stop did not take hold at once.
  n->runAction(sequence({callback([&] {
                           n->stopAllActions();
                           n->runAction(moveTo(0.5f, {50, 0}));
                         }),
                         callback([&] { after = true; })}));
  frames(1);
  EXPECT_FALSE(after);
  // The one action left is the new move; the stopped sequence no longer counts.
  EXPECT_EQ(n->runningActionCount(), 1u);
  frames(30);
  EXPECT_EQ(n->position(), Vec2(50, 0));
}

TEST_F(ActionTest, SpawnRunsTogetherAndEndsWithTheLongest) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  int done = 0;
  n->runAction(
      sequence({spawn({moveTo(0.5f, {50, 0}), fadeTo(1.0f, 0)}), callback([&] { ++done; })}));
  frames(30);
  EXPECT_EQ(n->position(), Vec2(50, 0));
  // Halfway from 255 to 0 is 127.5, hence the tolerance of 1. The callback has to wait for the
  // fade, although the move is already done.
  EXPECT_NEAR(n->opacity(), 128, 1);
  EXPECT_EQ(done, 0);
  frames(30);
  EXPECT_EQ(n->opacity(), 0);
  EXPECT_EQ(done, 1);
}

TEST_F(ActionTest, TwoScaleActionsAtOnceBothWriteTheLatterLast) {
  // The title screen runs a grow and an endless breathing loop together.
  RefPtr<Node> n = box(scene.get(), {0, 0});
  n->setScale(0);
  n->runAction(scaleTo(0.3f, 1.0f));
  n->runAction(repeatForever(sequence({scaleTo(0.5f, 0.95f), scaleTo(0.5f, 1.0f)})));
  // After 18 frames the grow is over and only the loop remains. The loop's own first leg up to
  // 0.95 ends at frame 30, and from then on the scale swings between 0.95 and 1.
  frames(120);
  EXPECT_EQ(n->runningActionCount(), 1u);
  EXPECT_GE(n->scale(), 0.95f);
  EXPECT_LE(n->scale(), 1.0f);
}

TEST_F(ActionTest, RepeatRunsItsActionTheGivenNumberOfTimes) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  int runs = 0;
  n->runAction(repeat(sequence({delay(0.1f), callback([&] { ++runs; })}), 3));
  // Three rounds of 0.1 s end after 18 frames; the rest of the second would reveal a fourth.
  frames(60);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(n->runningActionCount(), 0u);

  // The hint loops use the largest count: it must not wrap or end early.
  runs = 0;
  n->runAction(repeat(sequence({moveBy(0.1f, {1, 0}), callback([&] { ++runs; })}), 4294967294u));
  frames(60);
  // One second holds ten rounds of 0.1 s, so no round may lose time to rounding or to the change
  // from one to the next.
  EXPECT_EQ(runs, 10);
  EXPECT_EQ(n->runningActionCount(), 1u);
}

TEST_F(ActionTest, RepeatsOfActionsWithoutDurationRunOnceAFrame) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  int forever = 0, counted = 0;
  n->runAction(repeatForever(callback([&] { ++forever; })));
  n->runAction(repeat(callback([&] { ++counted; }), 4294967294u));
  // An action without duration uses up no time, so repeating it until the frame's time is spent
  // would never finish. One run a frame gives 5 runs in 5 frames.
  frames(5);
  EXPECT_EQ(forever, 5);
  EXPECT_EQ(counted, 5);
}

TEST_F(ActionTest, StopActionAndTagsEndOnlyTheirAction) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  Action* move = n->runAction(moveTo(1, {60, 0}));
  ActionRef fade = fadeOut(1);
  fade->setTag(4);
  n->runAction(fade);
  EXPECT_EQ(n->actionByTag(4), fade.get());
  // The fade is stopped before any frame has passed, which is why the opacity is still 255 at the
  // end.
  n->stopActionsByTag(4);
  EXPECT_EQ(n->runningActionCount(), 1u);
  frames(30);
  // The move is stopped halfway, at x = 30, and the 30 frames that follow must not carry it on to
  // 60.
  n->stopAction(move);
  frames(30);
  EXPECT_NEAR(n->positionX(), 30, 1e-3);
  EXPECT_EQ(n->opacity(), 255);
}

TEST_F(ActionTest, ActionsOfANodeOutsideTheRunningSceneWaitForIt) {
  // Created directly, since box would add it to a parent at once.
  RefPtr<Node> n = Node::create();
  n->runAction(moveTo(0.5f, {100, 0}));
  // Twice the move's duration passes without effect. The time is not saved up either: once in the
  // scene, the move gets its full 30 frames.
  frames(60);
  EXPECT_EQ(n->position(), Vec2(0, 0));
  scene->addChild(n);
  frames(30);
  EXPECT_EQ(n->position(), Vec2(100, 0));
}

}  // namespace
}  // namespace bw
