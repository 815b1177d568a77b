/*
 * Scene changes, fades, the engine reset and frame observers are driven frame by frame, with
 * counters in callbacks showing who still gets updates and touches. A replacement is only
 * requested at the call; later frames carry it out, so the order of request, frames and checks
 * matters. Node handles held by a test keep old nodes readable after their scene has been left.
 */
#include "tests/engine/core/engine_fixture.h"

namespace bw {
namespace {

using DirectorTest = EngineTest;

TEST_F(DirectorTest, ReplacingTheSceneEndsTheOldScenesWork) {
  RefPtr<Node> old = box(scene.get(), {0, 0});
  int oldCalls = 0, touches = 0;
  old->schedule("tick", [&](float) { ++oldCalls; });
  // The schedule and the action raise the same counter, so one comparison later proves that both
  // have stopped.
  old->runAction(repeatForever(sequence({delay(0.1f), callback([&] { ++oldCalls; })})));
  RefPtr<TouchListener> l = TouchListener::create();
  // The comma counts the touch and then returns true, which claims it.
  l->onBegan = [&](const Touch&) { return ++touches, true; };
  old->addTouchListener(l);

  RefPtr<Scene> next = Scene::create();
  int nextCalls = 0;
  next->schedule("tick", [&](float) { ++nextCalls; });
  director.replaceScene(next);
  EXPECT_EQ(director.runningScene(), scene.get());  // takes effect in the coming frame
  frames(1);
  EXPECT_EQ(director.runningScene(), next.get());
  EXPECT_EQ(nextCalls, 0);  // starts to update in the frame after the change
  EXPECT_FALSE(old->isRunning());
  EXPECT_EQ(old->runningActionCount(), 0u);
  // Read after the change, since the old scene may still have been updated before it was replaced.
  int before = oldCalls;
  frames(30);
  tap({0, 0});
  EXPECT_EQ(oldCalls, before);
  EXPECT_EQ(touches, 0);
  EXPECT_EQ(nextCalls, 30);
}

TEST_F(DirectorTest, AFadeSwapsScenesAtItsHalfAndTakesNoTouchesUntilItsEnd) {
  RefPtr<Scene> next = Scene::create();
  int nextUpdates = 0, nextTouches = 0, oldUpdates = 0;
  scene->schedule("tick", [&](float) { ++oldUpdates; });
  next->schedule("tick", [&](float) { ++nextUpdates; });
  RefPtr<TouchListener> l = TouchListener::create();
  l->onBegan = [&](const Touch&) { return ++nextTouches, true; };
  next->addTouchListener(l);

  // A fade of 1 s is 60 frames: 30 to cover the old scene and 30 to uncover the new one. At frame
  // 15 the veil is half closed, 255 * 0.5 = 127.5.
  director.replaceScene(next, 1.0f);
  EXPECT_TRUE(director.isInTransition());
  frames(15);
  EXPECT_NEAR(director.fadeVeilOpacity(), 128, 1);
  frames(15);
  EXPECT_EQ(director.runningScene(), next.get());
  EXPECT_EQ(director.fadeVeilOpacity(), 255);
  EXPECT_EQ(oldUpdates, 30);  // the old scene keeps updating while it fades out
  EXPECT_EQ(nextUpdates, 0);
  // This is frame 59, the last one still in the transition. The new scene has been updating since
  // the frame after the swap, but touches stay blocked until frame 60.
  frames(29);
  tap({1, 1});
  EXPECT_EQ(nextTouches, 0);
  EXPECT_EQ(nextUpdates, 29);
  frames(1);
  EXPECT_FALSE(director.isInTransition());
  EXPECT_EQ(director.fadeVeilOpacity(), 0);
  tap({1, 1});
  EXPECT_EQ(nextTouches, 1);
}

TEST_F(DirectorTest, TouchesInProgressWhenAFadeBeginsHearNoMore) {
  // Finger 1 rests on the old scene; finger 0's touch begin starts the fade.
  std::vector<std::string> heard;
  auto listen = [&](const std::string& name, std::function<void()> onBegan) {
    RefPtr<TouchListener> l = TouchListener::create();
    // The name and the inner callback are copied because they are gone once listen returns; the
    // list is shared by reference and outlives the listeners' use of it.
    l->onBegan = [=, &heard](const Touch&) {
      heard.push_back(name + ":began");
      if (onBegan) onBegan();
      return true;
    };
    l->onMoved = [=, &heard](const Touch&) { heard.push_back(name + ":moved"); };
    l->onEnded = [=, &heard](const Touch&) { heard.push_back(name + ":ended"); };
    box(scene.get(), {0, 0})->addTouchListener(l);
  };
  listen("resting", nullptr);
  touch(TouchPhase::Began, {0, 0}, 1);
  // Drops the resting finger's own begin, so the final list holds only what came after it.
  heard.clear();
  listen("fader", [&] { director.replaceScene(Scene::create(), 1.0f); });
  touch(TouchPhase::Began, {0, 0}, 0);  // the fader is on top: it alone hears the new touch
  frames(1);
  for (int finger : {0, 1}) {
    touch(TouchPhase::Moved, {1, 1}, finger);
    touch(TouchPhase::Ended, {1, 1}, finger);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"fader:began"}));
}

TEST_F(DirectorTest, ASceneReplacedFromInsideItsOwnCallbackChangesSafely) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  RefPtr<Scene> next = Scene::create();
  n->runAction(callback([&] { director.replaceScene(next); }));
  // With this handle gone, swapping at once would destroy the scene while its own action is still
  // running. Waiting for a later point in the frame lets the callback return first.
  scene = nullptr;  // the Director holds the only handle
  frames(1);
  EXPECT_EQ(director.runningScene(), next.get());
  EXPECT_EQ(n->parent(), nullptr);  // the old scene is gone
  EXPECT_FALSE(n->isRunning());
}

TEST_F(DirectorTest, ResetGivesAFreshEngine) {
  // Sizes, clock and frames are all moved away from a fresh start, so that a value the reset
  // forgets shows up below.
  director.setViewSize(2048, 1536);
  director.setDesignResolution(1300, 975, FitPolicy::FixedWidth);
  director.pauseGameClock();
  frames(3);
  director.reset();
  EXPECT_EQ(director.runningScene(), nullptr);
  EXPECT_EQ(director.frameCount(), 0u);
  EXPECT_EQ(director.totalTime(), 0);
  EXPECT_FALSE(director.isGameClockPaused());
  EXPECT_TRUE(director.isFrameLoopRunning());
  EXPECT_EQ(director.visibleSize(), Size(1300, 768));
  // The test still owns the scene, so it outlives the reset but must no longer be running.
  EXPECT_FALSE(scene->isRunning());
}

// Observers follow every frame the loop runs, paused clock or not, and may leave from inside.
TEST_F(DirectorTest, FrameObserversFollowEveryFrameUntilRemoved) {
  int first = 0, second = 0;
  // Declared ahead of the observer because the callback needs its own id, which is known only once
  // addFrameObserver has returned.
  int firstId = 0;
  firstId = director.addFrameObserver([&] {
    // Leaving during the second frame must not make the next observer miss that frame: the other
    // counter still reaches 3.
    if (++first == 2) director.removeFrameObserver(firstId);
  });
  director.addFrameObserver([&] { ++second; });
  director.pauseGameClock();
  director.advanceFrames(3);
  director.stopFrameLoop();
  director.advanceFrames(2);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 3);
  // A reset also restarts the frame loop, so the unchanged counter shows that the observer itself
  // was dropped.
  director.reset();
  director.advanceFrames(1);
  EXPECT_EQ(second, 3);
}

}  // namespace
}  // namespace bw
