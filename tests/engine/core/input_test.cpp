#include <limits>

#include "tests/engine/core/engine_fixture.h"

namespace bw {
namespace {

using InputTest = EngineTest;

// Records every callback of a listener as "<name>:<phase>".
struct Recorder {
  std::vector<std::string> events;

  RefPtr<TouchListener> listen(Node* node, const std::string& name, bool claim = true,
                               bool swallow = false) {
    RefPtr<TouchListener> l = TouchListener::create();
    l->setSwallowTouches(swallow);
    l->onBegan = [=, this](const Touch&) {
      events.push_back(name + ":began");
      return claim;
    };
    l->onMoved = [=, this](const Touch&) { events.push_back(name + ":moved"); };
    l->onEnded = [=, this](const Touch&) { events.push_back(name + ":ended"); };
    l->onCancelled = [=, this](const Touch&) { events.push_back(name + ":cancelled"); };
    node->addTouchListener(l);
    return l;
  }
};

TEST_F(InputTest, TheNodeDrawnOnTopHearsFirstAndASwallowingClaimHidesTheTouch) {
  Recorder r;
  RefPtr<Layer> screen = Layer::create();
  scene->addChild(screen);
  RefPtr<Node> low = box(screen.get(), {0, 0}, {10, 10}, -1);  // drawn below its parent
  RefPtr<Node> first = box(screen.get(), {0, 0}, {10, 10}, 5);
  RefPtr<Node> second = box(screen.get(), {0, 0}, {10, 10}, 5);  // same z, added later: on top
  r.listen(screen.get(), "screen");
  r.listen(low.get(), "low");
  r.listen(first.get(), "first");
  r.listen(second.get(), "second", /*claim=*/false, /*swallow=*/true);  // refuses: hides nothing

  tap({1, 1});
  EXPECT_EQ(r.events,
            (std::vector<std::string>{"second:began", "first:began", "screen:began", "low:began",
                                      "first:ended", "screen:ended", "low:ended"}));

  // A popup above everything that swallows what it claims.
  r.events.clear();
  RefPtr<Layer> popup = Layer::create();
  screen->addChild(popup, 1000);
  r.listen(popup.get(), "popup", true, /*swallow=*/true);
  tap({1, 1});
  EXPECT_EQ(r.events, (std::vector<std::string>{"popup:began", "popup:ended"}));
}

TEST_F(InputTest, ARefusedTouchGetsNoFurtherCallbacks) {
  Recorder r;
  r.listen(scene.get(), "refuser", /*claim=*/false);
  touch(TouchPhase::Began, {5, 5});
  touch(TouchPhase::Moved, {6, 6});
  touch(TouchPhase::Ended, {6, 6});
  touch(TouchPhase::Began, {5, 5}, 1);
  touch(TouchPhase::Cancelled, {5, 5}, 1);
  EXPECT_EQ(r.events, (std::vector<std::string>{"refuser:began", "refuser:began"}));
}

TEST_F(InputTest, ATouchBegunDuringTheGuardDelayIsRefusedAndOneFrameAfterItIsAccepted) {
  // The screens' touch lock: refuse while the guard sprite runs any action.
  RefPtr<Node> guard = box(scene.get(), {650, 384});
  int accepted = 0, ends = 0;
  RefPtr<TouchListener> l = TouchListener::create();
  l->onBegan = [&](const Touch&) {
    if (guard->runningActionCount() > 0) return false;
    ++accepted;
    return true;
  };
  l->onEnded = [&](const Touch&) { ++ends; };
  scene->addTouchListener(l);

  guard->stopAllActions();
  guard->runAction(delay(0.5f));  // a lock of 30 frames
  frames(29);
  tap({650, 384});
  EXPECT_EQ(accepted, 0);
  EXPECT_EQ(ends, 0);
  frames(1);  // the lock ends in this frame
  tap({650, 384});
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(ends, 1);
}

TEST_F(InputTest, DisabledListenersAndListenersOfRemovedNodesHearNothing) {
  Recorder r;
  RefPtr<Node> a = box(scene.get(), {0, 0});
  RefPtr<TouchListener> la = r.listen(a.get(), "a");
  la->setEnabled(false);
  tap({0, 0});
  la->setEnabled(true);
  touch(TouchPhase::Began, {0, 0});
  la->setEnabled(false);  // switched off mid-touch: the rest of it is not delivered
  touch(TouchPhase::Ended, {0, 0});
  la->setEnabled(true);
  touch(TouchPhase::Began, {0, 0});
  la->setEnabled(false);  // off for a while: it hears the touch again once back on
  touch(TouchPhase::Moved, {1, 1});
  la->setEnabled(true);
  touch(TouchPhase::Ended, {1, 1});
  touch(TouchPhase::Began, {0, 0});
  a->removeFromParent();  // removed mid-touch
  touch(TouchPhase::Moved, {1, 1});
  touch(TouchPhase::Ended, {1, 1});
  EXPECT_EQ(r.events, (std::vector<std::string>{"a:began", "a:began", "a:ended", "a:began"}));
  EXPECT_EQ(la->node(), nullptr);

  // A node built but not (yet) in the running scene.
  RefPtr<Node> offstage = Node::create();
  r.listen(offstage.get(), "offstage");
  tap({0, 0});
  EXPECT_EQ(r.events.size(), 4u);
}

// A popup layer that notes when it is destroyed.
struct Popup : Layer {
  explicit Popup(bool& destroyed) : destroyed_(destroyed) {}
  ~Popup() override { destroyed_ = true; }
  int closes = 0;
  bool& destroyed_;
};

TEST_F(InputTest, AListenerMayRemoveItsNodesParentAndGoOnUsingBoth) {
  // The popup's close button removes the popup; the tree was the popup's only owner.
  bool destroyed = false, aliveInside = false;
  Popup* popup = nullptr;
  Node* button = nullptr;
  {
    RefPtr<Popup> p = makeRef<Popup>(destroyed);
    popup = p.get();
    scene->addChild(p);
    button = box(popup, {0, 0}).get();
  }
  RefPtr<TouchListener> l = TouchListener::create();
  l->onBegan = [&](const Touch&) {
    popup->removeFromParent();
    ++popup->closes;
    button->setVisible(false);
    aliveInside = !destroyed && popup->closes == 1 && button->parent() == popup;
    return true;
  };
  button->addTouchListener(l);
  touch(TouchPhase::Began, {0, 0});
  EXPECT_TRUE(aliveInside);
  EXPECT_TRUE(destroyed);  // let go once the dispatch returned
  EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(InputTest, AnActionCallbackMayRemoveItsNodesParent) {
  bool destroyed = false, aliveInside = false;
  Popup* popup = nullptr;
  {
    RefPtr<Popup> p = makeRef<Popup>(destroyed);
    popup = p.get();
    scene->addChild(p);
  }
  RefPtr<Node> sprite = box(popup, {0, 0});
  sprite->runAction(sequence({delay(0.1f), callback([&] {
                                popup->removeFromParent();
                                ++popup->closes;
                                aliveInside = !destroyed && popup->closes == 1;
                              }),
                              callback([&] { popup->closes = 99; })}));
  frames(10);
  EXPECT_TRUE(aliveInside);
  EXPECT_TRUE(destroyed);
}

TEST_F(InputTest, TouchesArriveInViewPixelsAndAreTrackedPerFinger) {
  // 1920 x 1080: fixed height, 1.40625 pixels per point.
  stage.setViewSize(1920, 1080);
  stage.setDesignResolution(1920 / 1.40625f, 768, FitPolicy::FixedHeight);
  std::vector<std::pair<int, Vec2>> seen;
  RefPtr<TouchListener> l = TouchListener::create();
  l->onBegan = [&](const Touch& t) {
    seen.push_back({t.id, t.location});
    return true;
  };
  l->onMoved = [&](const Touch& t) {
    seen.push_back({t.id, t.location});
    EXPECT_EQ(t.previousLocation, t.startLocation);
  };
  scene->addTouchListener(l);

  stage.dispatchTouch(TouchPhase::Began, 3, 0, 1080);  // bottom-left pixel corner
  stage.dispatchTouch(TouchPhase::Began, 4, 1920, 0);  // top-right
  stage.dispatchTouch(TouchPhase::Moved, 3, 140.625f, 1080 - 140.625f);
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0], std::make_pair(3, Vec2(0, 0)));
  EXPECT_EQ(seen[1].first, 4);
  EXPECT_NEAR(seen[1].second.x, 1365.333f, 1e-2);
  EXPECT_NEAR(seen[1].second.y, 768, 1e-3);
  EXPECT_EQ(seen[2].first, 3);
  EXPECT_NEAR(seen[2].second.x, 100, 1e-3);
  EXPECT_NEAR(seen[2].second.y, 100, 1e-3);
}

// A finger down again while its touch is in progress (a lost up), and the app leaving the screen:
// the claimers hear a cancel, and only then does the new touch begin.
TEST_F(InputTest, TouchesThatCannotEndNormallyEndWithACancelToTheirClaimers) {
  Recorder r;
  r.listen(scene.get(), "screen");
  touch(TouchPhase::Began, {5, 5}, 7);
  touch(TouchPhase::Began, {9, 9}, 7);
  touch(TouchPhase::Ended, {9, 9}, 7);
  EXPECT_EQ(r.events, (std::vector<std::string>{"screen:began", "screen:cancelled", "screen:began",
                                                "screen:ended"}));

  r.events.clear();
  touch(TouchPhase::Began, {5, 5}, 1);
  touch(TouchPhase::Began, {6, 6}, 2);
  stage.cancelAllTouches();
  touch(TouchPhase::Ended, {6, 6}, 2);  // its touch is over: nobody hears this up
  stage.cancelAllTouches();
  EXPECT_EQ(r.events, (std::vector<std::string>{"screen:began", "screen:began", "screen:cancelled",
                                                "screen:cancelled"}));
}

TEST_F(InputTest, APositionThatIsNotFiniteIsDroppedWithOneLogLine) {
  Recorder r;
  r.listen(scene.get(), "screen");
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  stage.dispatchTouch(TouchPhase::Began, 0, inf, -inf);
  stage.dispatchTouch(TouchPhase::Began, 1, nan, 10);
  touch(TouchPhase::Began, {5, 5}, 2);
  stage.dispatchTouch(TouchPhase::Moved, 2, 10, nan);  // the held touch stays where it was
  stage.dispatchTouch(TouchPhase::Ended, 2, nan, nan);
  EXPECT_EQ(r.events, (std::vector<std::string>{"screen:began"}));
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_TRUE(logs[0].starts_with("touch: dropped")) << logs[0];
}

TEST_F(InputTest, KeyReleasesReachEveryEnabledKeyListenerOfTheRunningScene) {
  std::vector<std::string> heard;
  RefPtr<Node> popup = box(scene.get(), {0, 0}, {1, 1}, 10);
  auto listen = [&](Node* node, const std::string& name) {
    RefPtr<KeyListener> k = KeyListener::create();
    k->onKeyReleased = [&heard, name](KeyCode key) {
      if (key == KeyCode::Back) heard.push_back(name);
    };
    node->addKeyListener(k);
    return k;
  };
  listen(scene.get(), "screen");
  RefPtr<KeyListener> off = listen(popup.get(), "popup");
  stage.dispatchKeyReleased(KeyCode::Back);
  off->setEnabled(false);
  stage.dispatchKeyReleased(KeyCode::Back);
  EXPECT_EQ(heard, (std::vector<std::string>{"popup", "screen", "screen"}));

  // A listener that starts a fade keeps the key from the ones below.
  off->setEnabled(true);
  off->onKeyReleased = [&](KeyCode) {
    heard.push_back("fading popup");
    stage.replaceScene(Scene::create(), 1.0f);
  };
  stage.dispatchKeyReleased(KeyCode::Back);
  EXPECT_EQ(heard.back(), "fading popup");
}

}  // namespace
}  // namespace bw
