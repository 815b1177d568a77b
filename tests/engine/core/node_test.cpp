#include <cmath>
#include <functional>

#include "tests/engine/core/engine_fixture.h"

namespace bw {
namespace {

using NodeTest = EngineTest;

std::vector<int> tagsOf(const Node& parent) {
  std::vector<int> tags;
  for (const auto& c : parent.children()) tags.push_back(c->tag());
  return tags;
}

TEST_F(NodeTest, SiblingsAreOrderedByZThenArrivalAndAZChangeCountsAsArrival) {
  RefPtr<Node> parent = Node::create();
  for (auto [z, tag] : {std::pair{5, 1}, {0, 2}, {-1, 3}, {0, 4}, {5, 5}}) {
    RefPtr<Node> n = Node::create();
    parent->addChild(n, z, tag);
  }
  EXPECT_EQ(tagsOf(*parent), (std::vector<int>{3, 2, 4, 1, 5}));

  parent->childByTag(2)->setLocalZOrder(0);  // same z, but now the latest of its group
  EXPECT_EQ(tagsOf(*parent), (std::vector<int>{3, 4, 2, 1, 5}));
  parent->childByTag(5)->setLocalZOrder(-2);
  EXPECT_EQ(tagsOf(*parent), (std::vector<int>{5, 3, 4, 2, 1}));
}

TEST_F(NodeTest, FindsByTagAndNameAndRejectsASecondParent) {
  RefPtr<Node> a = Node::create();
  RefPtr<Node> b = Node::create();
  RefPtr<Node> c = Node::create();
  scene->addChild(a, 0, 7);
  a->addChild(b, 0, std::string("inner"));
  b->addChild(c, 0, 9);
  EXPECT_EQ(scene->childByTag(7), a.get());
  EXPECT_EQ(scene->childByTag(9), nullptr);  // not a direct child
  EXPECT_EQ(scene->findByTag(9), c.get());
  EXPECT_EQ(scene->findByName("inner"), b.get());
  EXPECT_EQ(c->scene(), scene.get());

  scene->addChild(b);  // already has a parent: ignored, with a log line
  EXPECT_EQ(b->parent(), a.get());
  EXPECT_EQ(scene->childCount(), 1u);
  EXPECT_EQ(logs.size(), 1u);
}

struct BoxCase {
  const char* name;
  Vec2 anchor;
  float scaleX, scaleY, rotation;
  Rect expected;
};

TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
  // A 100 x 50 content rectangle at (200, 300).
  const BoxCase cases[] = {
      {"plain centre", {0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}},
      {"bottom-left anchor", {0, 0}, 1, 1, 0, {200, 300, 100, 50}},
      {"scaled", {0.5f, 0.5f}, 2, 0.5f, 0, {100, 287.5f, 200, 25}},
      {"mirrored by negative scale", {0, 0}, -1, 1, 0, {100, 300, 100, 50}},
      {"turned 90 clockwise", {0, 0}, 1, 1, 90, {200, 200, 50, 100}},
      {"turned 45",
       {0.5f, 0.5f},
       1,
       1,
       45,
       {200 - 75 / std::sqrt(2.0f), 300 - 75 / std::sqrt(2.0f), 150 / std::sqrt(2.0f),
        150 / std::sqrt(2.0f)}},
  };
  for (const BoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    RefPtr<Node> n = Node::create();
    n->setContentSize({100, 50});
    n->setPosition(200, 300);
    n->setAnchorPoint(c.anchor);
    n->setScale(c.scaleX, c.scaleY);
    n->setRotation(c.rotation);
    Rect box = n->boundingBox();
    EXPECT_NEAR(box.x, c.expected.x, 1e-3);
    EXPECT_NEAR(box.y, c.expected.y, 1e-3);
    EXPECT_NEAR(box.width, c.expected.width, 1e-3);
    EXPECT_NEAR(box.height, c.expected.height, 1e-3);
  }
}

TEST_F(NodeTest, ZeroScaleGivesAnEmptyBoxThatContainsNoPoint) {
  RefPtr<Node> n = box(scene.get(), {200, 300});
  EXPECT_TRUE(n->boundingBox().containsPoint({200, 300}));
  EXPECT_TRUE(n->boundingBox().containsPoint({250, 350}));  // edges are inside
  n->setScale(0);
  EXPECT_TRUE(n->boundingBox().isEmpty());
  EXPECT_FALSE(n->boundingBox().containsPoint({200, 300}));
  n->setScale(1, 0);
  EXPECT_FALSE(n->boundingBox().containsPoint({200, 300}));
}

TEST_F(NodeTest, ConvertsBetweenNodeAndWorldSpace) {
  // A layer shifted right (the game's centring), a parent turned 90 degrees clockwise and scaled 2.
  RefPtr<Layer> layer = Layer::create();
  layer->setPosition(32.5f, 0);
  scene->addChild(layer);
  RefPtr<Node> parent = box(layer.get(), {400, 300}, {100, 100});
  parent->setScale(2);
  parent->setRotation(90);
  RefPtr<Node> child = box(parent.get(), {100, 50}, {10, 10});

  EXPECT_EQ(layer->worldToLocal({100, 100}), Vec2(67.5f, 100));
  // Parent's local (50, 50) is its centre, at its position in the layer.
  Vec2 centre = parent->localToWorld({50, 50});
  EXPECT_NEAR(centre.x, 432.5f, 1e-3);
  EXPECT_NEAR(centre.y, 300, 1e-3);
  // Local +x turns to screen down, local +y to screen right.
  Vec2 right = parent->localToWorld({60, 50});
  EXPECT_NEAR(right.x, 432.5f, 1e-3);
  EXPECT_NEAR(right.y, 280, 1e-3);
  Vec2 up = parent->localToWorld({50, 60});
  EXPECT_NEAR(up.x, 452.5f, 1e-3);
  EXPECT_NEAR(up.y, 300, 1e-3);

  Vec2 w = child->anchorWorldPosition();
  Vec2 back = child->worldToLocal(w);
  EXPECT_NEAR(back.x, 5, 1e-3);
  EXPECT_NEAR(back.y, 5, 1e-3);
  Vec2 inParent = parent->worldToLocal(w);
  EXPECT_NEAR(inParent.x, 100, 1e-3);
  EXPECT_NEAR(inParent.y, 50, 1e-3);
}

// Kept transforms must follow every change that moves a node: its own place, an ancestor's, or
// a new parent. Each case changes a chain scene > a > b > c and compares c with the same chain
// built fresh in its final state.
TEST_F(NodeTest, KeptTransformsFollowChangesOfTheNodeItsAncestorsAndItsParent) {
  struct Chain {
    RefPtr<Node> a, b, c;
  };
  auto build = [&](Node* under) {
    Chain ch;
    ch.a = box(under, {300, 200}, {80, 60});
    ch.b = box(ch.a.get(), {20, 30}, {40, 40});
    ch.c = box(ch.b.get(), {5, 10}, {10, 10});
    return ch;
  };
  struct Case {
    const char* what;
    std::function<void(Chain&)> change;
  };
  const std::vector<Case> cases = {
      {"own position", [](Chain& ch) { ch.c->setPositionX(7); }},
      {"own anchor",
       [](Chain& ch) {
         ch.c->setAnchorPoint({0, 1});
       }},
      {"own size",
       [](Chain& ch) {
         ch.c->setContentSize({30, 4});
       }},
      {"parent's rotation", [](Chain& ch) { ch.b->setRotation(30); }},
      {"grandparent's scale", [](Chain& ch) { ch.a->setScale(2, 0.5f); }},
      {"grandparent's pivot", [](Chain& ch) { ch.a->setAnchorIsPivotOnly(true); }},
      {"grandparent moved twice",
       [](Chain& ch) { ch.a->setPosition(1, 2), ch.a->setPositionY(9); }},
      {"parent's size moves the anchor",
       [](Chain& ch) {
         ch.b->setContentSize({90, 10});
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Chain kept = build(scene.get());
    (void)kept.c->localToWorld({0, 0});  // fills every cache of the chain
    k.change(kept);
    RefPtr<Node> elsewhere = Node::create();
    scene->addChild(elsewhere);
    Chain fresh = build(elsewhere.get());
    k.change(fresh);
    const Vec2 got = kept.c->localToWorld({3, 4}), want = fresh.c->localToWorld({3, 4});
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    kept.a->removeFromParent();
    elsewhere->removeFromParent();
  }

  // A new parent: the world follows the new one, and leaving the tree leaves the parent's space.
  RefPtr<Node> left = box(scene.get(), {100, 0}, {0, 0});
  RefPtr<Node> right = box(scene.get(), {500, 0}, {0, 0});
  RefPtr<Node> moved = box(left.get(), {10, 10}, {0, 0});
  EXPECT_EQ(moved->localToWorld({0, 0}), Vec2(110, 10));
  moved->removeFromParent(false);
  EXPECT_EQ(moved->localToWorld({0, 0}), Vec2(10, 10));
  right->addChild(moved);
  EXPECT_EQ(moved->localToWorld({0, 0}), Vec2(510, 10));
}

TEST_F(NodeTest, LayersScaleAboutTheirCentreWithPositionAtTheCorner) {
  RefPtr<Layer> layer = Layer::create();
  EXPECT_EQ(layer->contentSize(), Size(1300, 768));
  scene->addChild(layer);
  EXPECT_EQ(layer->boundingBox(), Rect(0, 0, 1300, 768));
  layer->setScale(0.5f);
  Rect box = layer->boundingBox();
  EXPECT_NEAR(box.x, 325, 1e-3);
  EXPECT_NEAR(box.y, 192, 1e-3);
  EXPECT_NEAR(box.width, 650, 1e-3);
}

TEST_F(NodeTest, OpacityAndColourReachChildrenOnlyWhenPassedOn) {
  RefPtr<Node> parent = box(scene.get(), {0, 0});
  RefPtr<Node> child = box(parent.get(), {0, 0});
  parent->setOpacity(128);
  parent->setColor({255, 0, 0});
  child->setOpacity(200);
  EXPECT_EQ(child->displayedOpacity(), 200);
  EXPECT_EQ(child->displayedColor(), Color3::white());
  parent->setPassesOpacityToChildren(true);
  parent->setPassesColorToChildren(true);
  EXPECT_EQ(child->displayedOpacity(), 200 * 128 / 255);
  EXPECT_EQ(child->displayedColor(), Color3(255, 0, 0));
}

TEST_F(NodeTest, RemovingANodeEndsItsSubtreesActionsSchedulesAndListeners) {
  RefPtr<Node> parent = box(scene.get(), {0, 0});
  RefPtr<Node> child = box(parent.get(), {0, 0});
  int fired = 0;
  child->runAction(sequence({delay(0.1f), callback([&] { ++fired; })}));
  child->schedule("tick", [&](float) { ++fired; });
  child->addTouchListener(TouchListener::create());
  ASSERT_TRUE(child->isRunning());

  parent->removeFromParent();
  EXPECT_FALSE(child->isRunning());
  EXPECT_EQ(child->runningActionCount(), 0u);
  EXPECT_FALSE(child->isScheduled("tick"));
  EXPECT_TRUE(child->touchListeners().empty());
  frames(30);
  EXPECT_EQ(fired, 0);

  // Added back, it starts afresh: new work runs, the old does not come back.
  child->runAction(callback([&] { ++fired; }));
  scene->addChild(parent);
  frames(2);
  EXPECT_EQ(fired, 1);
}

TEST_F(NodeTest, RemovalWithoutCleanupKeepsTheWorkForLater) {
  RefPtr<Node> n = box(scene.get(), {0, 0});
  n->runAction(moveTo(1, {100, 0}));
  n->removeFromParent(false);
  frames(30);
  EXPECT_EQ(n->position(), Vec2(0, 0));  // not in the running scene: frozen
  scene->addChild(n);
  frames(60);
  EXPECT_EQ(n->position(), Vec2(100, 0));
}

TEST_F(NodeTest, ANodeRemovedInsideItsOwnCallbackStaysAliveUntilTheCallReturns) {
  // The only owner is the tree: removal drops the last handle while the callback still runs.
  Sprite* raw = nullptr;
  bool sawSelfAfterRemoval = false;
  {
    RefPtr<Sprite> s = Sprite::create();
    raw = s.get();
    scene->addChild(s);
  }
  raw->schedule("bye", [&](float) {
    raw->removeFromParent();
    raw->setPosition(5, 5);  // still a valid object here
    sawSelfAfterRemoval = raw->position() == Vec2(5, 5) && raw->parent() == nullptr;
  });
  frames(1);
  EXPECT_TRUE(sawSelfAfterRemoval);
  EXPECT_EQ(scene->childCount(), 0u);
}

// A weak handle to a copy that flies off and removes itself: it reads the copy while anything
// holds it and null once it is freed, and its copies outlive it.
TEST_F(NodeTest, AWeakHandleReadsNullOnceItsNodeIsFreed) {
  RefPtr<Node> copy = box(scene.get(), {0, 0});
  WeakRef<Node> handle = copy;
  copy->runAction(sequence({moveTo(0.1f, {50, 50}), removeSelf()}));
  copy = nullptr;  // only the tree holds it now
  WeakRef<Node> kept = handle;
  EXPECT_NE(handle.get(), nullptr);
  frames(10);
  EXPECT_EQ(handle.get(), nullptr);
  EXPECT_FALSE(kept);
  EXPECT_EQ(kept.lock(), nullptr);

  // A node that left the tree but is still owned elsewhere is still there.
  RefPtr<Node> owned = box(scene.get(), {0, 0});
  WeakRef<Node> ownedHandle = owned;
  owned->removeFromParent();
  EXPECT_EQ(ownedHandle.get(), owned.get());
  ownedHandle = nullptr;
  EXPECT_EQ(ownedHandle.get(), nullptr);
}

}  // namespace
}  // namespace bw
