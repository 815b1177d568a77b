/*
 * Runs callbacks, update() and actions over counted frames of 1/60 second and checks in which
 * frame each one fires. Most tests put a node in the fixture's scene, schedule work on it and
 * compare run counts or recorded frame numbers. The last two tests tell a paused game clock, under
 * which frames still pass, from a stopped frame loop, under which nothing runs.
 */
#include <thread>

#include "tests/engine/core/engine_fixture.h"

namespace bw {
namespace {

using TimerTest = EngineTest;

// A frame of about 16.7 ms holds eight whole steps of 2 ms. The remainder must carry over to the
// next frame: dropping it would give 480 runs in a second and not 500. Each run gets the interval
// as its dt, not the frame's.
TEST_F(TimerTest, AnIntervalShorterThanAFrameCatchesUpEveryElapsedInterval) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  int runs = 0;
  float dtSeen = 0;
  n->schedule(
      "step",
      [&](float dt) {
        ++runs;
        dtSeen = dt;
      },
      0.002f);
  frames(1);
  EXPECT_EQ(runs, 8);
  EXPECT_FLOAT_EQ(dtSeen, 0.002f);
  frames(59);
  EXPECT_NEAR(runs, 500, 1);  // one second of 2 ms steps
}

TEST_F(TimerTest, DelayIntervalAndCountDecideWhenACallbackRuns) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  std::vector<uint64_t> at;
  // Interval 0.5 s, three runs in all, first run after 1 s: frame 60, then every 30 frames. After
  // the third run the key is free again.
  n->schedule(
      "x", [&](float) { at.push_back(stage.frameCount()); }, 0.5f, 3, 1.0f);
  frames(180);
  EXPECT_EQ(at, (std::vector<uint64_t>{60, 90, 120}));
  EXPECT_FALSE(n->isScheduled("x"));
}

TEST_F(TimerTest, IntervalZeroRunsEveryFrameWithTheFramesDt) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  int runs = 0;
  n->schedule("poll", [&](float dt) {
    ++runs;
    EXPECT_FLOAT_EQ(dt, float(kFrameSeconds));
  });
  frames(10);
  EXPECT_EQ(runs, 10);
}

TEST_F(TimerTest, OneShotRunsOnceAndReschedulingTheKeyReplacesThePendingCall) {
  // The screens' HoldTouchOFF: cancel a pending re-enable and schedule a new one.
  RefPtr<Node> n = box(scene.get(), {0, 0});
  std::vector<uint64_t> at;
  auto enable = [&](float) { at.push_back(stage.frameCount()); };
  n->runAfterDelay("EnableTouch", enable, 1.0f);
  frames(30);
  // The first call was due at frame 60. Cancelled at frame 30 and scheduled anew for one second,
  // it runs at frame 90 only.
  n->unschedule("EnableTouch");
  n->runAfterDelay("EnableTouch", enable, 1.0f);
  frames(120);
  EXPECT_EQ(at, (std::vector<uint64_t>{90}));

  n->runAfterDelay("next", enable, 0);  // "on the next frame"
  frames(2);
  // 30 + 120 frames have passed, so the next frame is 151.
  EXPECT_EQ(at.back(), 151u);
}

TEST_F(TimerTest, ACallbackCanUnscheduleItselfAndScheduleOthers) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  int runs = 0, others = 0;
  n->schedule(
      "self",
      [&](float) {
        ++runs;
        n->unschedule("self");
        n->schedule("other", [&](float) { ++others; });
      },
      0.002f);
  // The first frame would hold eight runs of "self". "other" is scheduled during that frame and
  // runs in the two after it.
  frames(3);
  EXPECT_EQ(runs, 1);  // also stops the catch-up runs of that same frame
  EXPECT_EQ(others, 2);
}

struct Ticker : Node {
  int updates = 0;
  void update(float) override { ++updates; }
};

TEST_F(TimerTest, ScheduleUpdateCallsUpdateEveryFrame) {
  RefPtr<Ticker> t = makeRef<Ticker>();
  scene->addChild(t);
  t->scheduleUpdate();
  frames(4);
  t->unscheduleUpdate();
  frames(4);
  EXPECT_EQ(t->updates, 4);
}

TEST_F(TimerTest, APausedGameClockFreezesActionsAndSchedulesButNotFrames) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  int runs = 0;
  n->schedule("tick", [&](float) { ++runs; });
  n->runAction(moveTo(1, {60, 0}));
  frames(30);
  // The join makes sure the pause is in place before the next frame runs.
  std::thread host([&] { stage.pauseGameClock(); });  // the host pauses from its own thread
  host.join();
  frames(30);
  EXPECT_EQ(runs, 30);
  // The move covers one point a frame, so it stands halfway after 30 frames and stays there during
  // the pause.
  EXPECT_NEAR(n->positionX(), 30, 1e-3);
  EXPECT_EQ(stage.frameCount(), 60u);
  stage.resumeGameClock();
  frames(30);
  EXPECT_EQ(runs, 60);
  EXPECT_EQ(n->position(), Vec2(60, 0));
}

TEST_F(TimerTest, AStoppedFrameLoopRunsNoFramesAtAll) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  int runs = 0, draws = 0, hooks = 0;
  n->schedule("tick", [&](float) { ++runs; });
  stage.setDrawCallback([&] { ++draws; });
  stage.setFrameHook([&](double) { ++hooks; });
  stage.stopFrameLoop();
  frames(10);
  EXPECT_EQ(stage.frameCount(), 0u);
  EXPECT_EQ(runs + draws + hooks, 0);
  stage.startFrameLoop();
  frames(2);
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(draws, 2);
  EXPECT_EQ(hooks, 2);
  EXPECT_NEAR(stage.totalTime(), 2.0 / 60, 1e-12);
}

}  // namespace
}  // namespace bw
