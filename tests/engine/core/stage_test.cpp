#include <memory>

#include "tests/engine/core/engine_fixture.h"

namespace bw {
namespace {

using StageTest = EngineTest;

TEST_F(StageTest, ReplacingTheSceneEndsTheOldScenesWork) {
  RefPtr<Node> old = box(scene.get(), {0, 0});
  int oldCalls = 0, touches = 0;
  old->schedule("tick", [&](float) { ++oldCalls; });
  old->runAction(repeatForever(sequence({delay(0.1f), callback([&] { ++oldCalls; })})));
  RefPtr<TouchListener> l = TouchListener::create();
  l->onBegan = [&](const Touch&) { return ++touches, true; };
  old->addTouchListener(l);

  RefPtr<Scene> next = Scene::create();
  int nextCalls = 0;
  next->schedule("tick", [&](float) { ++nextCalls; });
  stage.replaceScene(next);
  EXPECT_EQ(stage.runningScene(), scene.get());  // takes effect in the coming frame
  frames(1);
  EXPECT_EQ(stage.runningScene(), next.get());
  EXPECT_EQ(nextCalls, 0);  // starts to update in the frame after the change
  EXPECT_FALSE(old->isRunning());
  EXPECT_EQ(old->runningActionCount(), 0u);
  int before = oldCalls;
  frames(30);
  tap({0, 0});
  EXPECT_EQ(oldCalls, before);
  EXPECT_EQ(touches, 0);
  EXPECT_EQ(nextCalls, 30);
}

// The frame keeps its lists of nodes with work while nothing changes: work that a node gains or
// loses without any change to the tree must still be seen in the next frame.
TEST_F(StageTest, WorkGainedOrLostBetweenFramesIsSeenWithoutAChangeToTheTree) {
  RefPtr<Node> idle = box(scene.get(), {0, 0});
  RefPtr<Node> busy = box(scene.get(), {0, 0});
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> held = token;
  Action* endless = busy->runAction(
      repeatForever(sequence({moveBy(1, {1, 0}), callback([token] {})})));
  token.reset();
  frames(2);

  int ticks = 0;
  idle->schedule("tick", [&](float) { ++ticks; });
  idle->runAction(moveBy(2.0f / 60, {60, 0}));
  frames(1);
  EXPECT_EQ(ticks, 1);
  EXPECT_NEAR(idle->positionX(), 30, 1e-3);
  frames(1);
  EXPECT_FALSE(idle->hasActions());  // its only action ended: the node leaves the list
  idle->unschedule("tick");
  frames(1);
  EXPECT_EQ(ticks, 2);

  // Work again on the same node; and an action stopped by a later one of its node, which goes
  // on: the stopped one is let go at the end of that pass all the same.
  idle->runAction(moveBy(1, {60, 0}));
  busy->runAction(sequence({callback([&] { busy->stopAction(endless); }), delay(1)}));
  const float busyBefore = busy->positionX();
  frames(1);
  EXPECT_TRUE(held.expired());
  EXPECT_EQ(busy->runningActionCount(), 1u);
  frames(1);
  EXPECT_NEAR(idle->positionX(), 62, 1e-3);
  EXPECT_NEAR(busy->positionX(), busyBefore + 1.0f / 60,
              1e-4);  // stepped in the frame it was stopped
}

TEST_F(StageTest, AFadeSwapsScenesAtItsHalfAndTakesNoTouchesUntilItsEnd) {
  RefPtr<Scene> next = Scene::create();
  int nextUpdates = 0, nextTouches = 0, oldUpdates = 0;
  scene->schedule("tick", [&](float) { ++oldUpdates; });
  next->schedule("tick", [&](float) { ++nextUpdates; });
  RefPtr<TouchListener> l = TouchListener::create();
  l->onBegan = [&](const Touch&) { return ++nextTouches, true; };
  next->addTouchListener(l);

  stage.replaceScene(next, 1.0f);
  EXPECT_TRUE(stage.isInTransition());
  frames(15);
  EXPECT_NEAR(stage.fadeVeilOpacity(), 128, 1);
  frames(15);
  EXPECT_EQ(stage.runningScene(), next.get());
  EXPECT_EQ(stage.fadeVeilOpacity(), 255);
  EXPECT_EQ(oldUpdates, 30);  // the old scene keeps updating while it fades out
  EXPECT_EQ(nextUpdates, 0);
  frames(29);
  tap({1, 1});
  EXPECT_EQ(nextTouches, 0);
  EXPECT_EQ(nextUpdates, 29);
  frames(1);
  EXPECT_FALSE(stage.isInTransition());
  EXPECT_EQ(stage.fadeVeilOpacity(), 0);
  tap({1, 1});
  EXPECT_EQ(nextTouches, 1);
}

TEST_F(StageTest, TouchesInProgressWhenAFadeBeginsHearNoMore) {
  // Finger 1 rests on the old scene; finger 0's touch begin starts the fade.
  std::vector<std::string> heard;
  auto listen = [&](const std::string& name, std::function<void()> onBegan) {
    RefPtr<TouchListener> l = TouchListener::create();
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
  heard.clear();
  listen("fader", [&] { stage.replaceScene(Scene::create(), 1.0f); });
  touch(TouchPhase::Began, {0, 0}, 0);  // the fader is on top: it alone hears the new touch
  frames(1);
  for (int finger : {0, 1}) {
    touch(TouchPhase::Moved, {1, 1}, finger);
    touch(TouchPhase::Ended, {1, 1}, finger);
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"fader:began"}));
}

TEST_F(StageTest, ASceneReplacedFromInsideItsOwnCallbackChangesSafely) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  RefPtr<Scene> next = Scene::create();
  n->runAction(callback([&] { stage.replaceScene(next); }));
  scene = nullptr;  // the Stage holds the only handle
  frames(1);
  EXPECT_EQ(stage.runningScene(), next.get());
  EXPECT_EQ(n->parent(), nullptr);  // the old scene is gone
  EXPECT_FALSE(n->isRunning());
}

TEST_F(StageTest, ResetGivesAFreshEngine) {
  stage.setViewSize(2048, 1536);
  stage.setDesignResolution(1300, 975, FitPolicy::FixedWidth);
  stage.pauseGameClock();
  frames(3);
  stage.reset();
  EXPECT_EQ(stage.runningScene(), nullptr);
  EXPECT_EQ(stage.frameCount(), 0u);
  EXPECT_EQ(stage.totalTime(), 0);
  EXPECT_FALSE(stage.isGameClockPaused());
  EXPECT_TRUE(stage.isFrameLoopRunning());
  EXPECT_EQ(stage.visibleSize(), Size(1300, 768));
  EXPECT_FALSE(scene->isRunning());
}

// Observers follow every frame the loop runs, paused clock or not, and may leave from inside.
TEST_F(StageTest, FrameObserversFollowEveryFrameUntilRemoved) {
  int first = 0, second = 0;
  int firstId = 0;
  firstId = stage.addFrameObserver([&] {
    if (++first == 2) stage.removeFrameObserver(firstId);
  });
  stage.addFrameObserver([&] { ++second; });
  stage.pauseGameClock();
  stage.advanceFrames(3);
  stage.stopFrameLoop();
  stage.advanceFrames(2);
  EXPECT_EQ(first, 2);
  EXPECT_EQ(second, 3);
  stage.reset();
  stage.advanceFrames(1);
  EXPECT_EQ(second, 3);
}

}  // namespace
}  // namespace bw
