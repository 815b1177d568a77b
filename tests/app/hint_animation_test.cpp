// The hint layer: its four sprites at creation, and where each operation leaves them.
#include "app/hint_animation.h"

#include <array>
#include <set>

#include "engine/core/sprite.h"
#include "tests/app/game_fixture.h"

namespace brimwash {
namespace {

using bw::Vec2;
using testing::sceneApp;
using testing::sceneWithLayer;

// Compares with a tolerance of 0.01 on each axis because positions come out of float action steps.
// A failure on one axis prints the other axis too, so the whole point can be read from a single
// message.
void expectAt(const bw::Node* node, Vec2 p) {
  EXPECT_NEAR(node->positionX(), p.x, 0.01) << "y " << node->positionY();
  EXPECT_NEAR(node->positionY(), p.y, 0.01) << "x " << node->positionX();
}

// Each test gets its own driver and hint layer. The driver keeps the application running, so
// `hint` is a plain pointer into the running scene and is good only while `driver_` lives.
class HintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    driver_ = std::make_unique<bw::TestDriver>(sceneApp([] {
      return sceneWithLayer([](bw::Layer& host) { host.addChild(HintAnimation::create(), 80); });
    }));
    driver_->launch();
    // The layer exists only after launch has built the scene. The cast gives null if the node
    // found is of another type, and the fatal check below then keeps the test body from running.
    hint = dynamic_cast<HintAnimation*>(driver_->firstByClass("HintAnimation"));
    ASSERT_NE(hint, nullptr);
  }
  void wait(double seconds) { driver_->wait(seconds); }
  // Exact frame counts are used where one step matters. A second is 60 frames, so a hint lasting
  // 0.5 s covers 30.
  void frames(uint64_t n) { driver_->advanceFrames(n); }

  HintAnimation* hint = nullptr;

 private:
  std::unique_ptr<bw::TestDriver> driver_;
};

// The sprites are put out of sight in different ways: the hand and ring by zero opacity, the tap
// hand by its visible flag, and the arrow, which stays opaque, only by its far position.
TEST_F(HintTest, StartsWithEverySpriteOutOfSight) {
  EXPECT_EQ(hint->children().size(), 4u);
  EXPECT_EQ(hint->handSprite->imageFile(), "Common_Indication_Hand.png");
  EXPECT_EQ(hint->handSprite->opacity(), 0);
  expectAt(hint->handSprite, {1000000, 1000000});
  EXPECT_EQ(hint->roundSprite->imageFile(), "Common_Indication_Round.png");
  EXPECT_EQ(hint->roundSprite->opacity(), 0);
  EXPECT_FALSE(hint->tapHandSprite->isVisible());
  EXPECT_EQ(hint->tapHandSprite->anchorPoint(), Vec2(0, 1));
  EXPECT_EQ(hint->arrowSprite->imageFile(), "Common_ArrowIndication.png");
  EXPECT_EQ(hint->arrowSprite->localZOrder(), 20);
  EXPECT_EQ(hint->arrowSprite->opacity(), 255);
  expectAt(hint->arrowSprite, {10000, 10000});
  EXPECT_EQ(hint->handRotation, 0);
}

// A host's hint layers: the hand at its z-order (80 unless the host asks for another, as the
// race's 3), and a layer of its own for each arrow at 20, all children of the host.
TEST(HintLayers, AddToGivesTheHandAndEachArrowALayerOfItsOwn) {
  for (const int handZOrder : {HintAnimation::kTapHandZOrder, 3}) {
    SCOPED_TRACE(handZOrder);
    // `addTo` fills these through references when the scene is built, so they stay null until
    // `launch()`. They are declared before the driver so that they outlive it.
    HintAnimation* hand = nullptr;
    std::array<HintAnimation*, 20> arrows{};
    bw::TestDriver driver(sceneApp([&] {
      return sceneWithLayer(
          [&](bw::Layer& host) { HintAnimation::addTo(&host, hand, arrows, handZOrder); });
    }));
    driver.launch();
    ASSERT_NE(hand, nullptr);
    ASSERT_NE(hand->parent(), nullptr);
    EXPECT_EQ(hand->localZOrder(), handZOrder);
    std::set<HintAnimation*> layers{hand};
    for (HintAnimation* arrow : arrows) {
      ASSERT_NE(arrow, nullptr);
      EXPECT_EQ(arrow->parent(), hand->parent());
      EXPECT_EQ(arrow->localZOrder(), 20);
      layers.insert(arrow);
    }
    // The set drops repeated pointers, so 21 entries (one hand and 20 arrows) prove that no two
    // slots share a layer.
    EXPECT_EQ(layers.size(), 21u);
  }
}

TEST_F(HintTest, ArrowBobsFifteenPointsInItsDirection) {
  const Vec2 p{400, 300};
  // Directions 0 to 3 move along one axis and 4 to 7 along both. Other values, such as 8 and -1,
  // keep the arrow still, though an action still runs.
  struct Case {
    int direction;
    Vec2 offset;
  } cases[] = {{0, {0, -15}}, {1, {0, 15}},   {2, {15, 0}},   {3, {-15, 0}}, {4, {-15, -15}},
               {5, {15, 15}}, {6, {15, -15}}, {7, {-15, 15}}, {8, {0, 0}},   {-1, {0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.direction);
    hint->ShowArrowHint(p, 0, 0, c.direction);
    frames(30);  // the first half of a bob
    expectAt(hint->arrowSprite, p + c.offset);
    frames(30);
    expectAt(hint->arrowSprite, p);
    // A quarter of the next bob. For direction 2 the arrow goes from x 400 to 415 at frame 30,
    // back to 400 at 60, and stands at 407.5 here.
    frames(15);
    expectAt(hint->arrowSprite, p + c.offset * 0.5f);
    // Each pass leaves a bob unfinished, so a count of one shows that the next call replaces the
    // running action instead of adding a second.
    EXPECT_EQ(hint->arrowSprite->runningActionCount(), 1u);
  }
}

TEST_F(HintTest, ADelayedArrowWaitsWhereItWasThenJumps) {
  hint->ShowArrowHint({100, 100}, 0, 0, 1);
  frames(15);
  const Vec2 old = hint->arrowSprite->position();
  // 15 of the 30 frames up give half of the 15 points, so y is 107.5. The check makes sure the
  // arrow is caught in mid-bob.
  ASSERT_NEAR(old.y, 107.5, 0.01);

  hint->ShowArrowHint({600, 500}, 0, 1.0f, 0);
  // One frame short of the 1 s delay. The old bob must already be stopped, or the arrow would have
  // drifted from `old`.
  frames(59);
  expectAt(hint->arrowSprite, old);
  frames(1);  // the delay ends and the arrow is placed
  expectAt(hint->arrowSprite, {600, 500});
  frames(30);
  expectAt(hint->arrowSprite, {600, 485});
}

TEST_F(HintTest, TapHandAfterHideHintWaitsThenPressesOnceASecond) {
  hint->ShowTapHintHand({50, 50}, 0, 0);
  wait(2);
  hint->HideHint();
  // `HideHint` leaves the scale wherever the press had it, so it is set back here to let the
  // scales below start from 1.
  hint->tapHandSprite->setScale(1);
  const Vec2 p{320, 240};
  hint->ShowTapHintHand(p, 15, 0.6f);
  // The 0.6 s delay is 36 frames: still hidden after 35, shown on the next.
  frames(35);
  EXPECT_FALSE(hint->tapHandSprite->isVisible());
  frames(1);
  EXPECT_TRUE(hint->tapHandSprite->isVisible());
  expectAt(hint->tapHandSprite, p);
  EXPECT_EQ(hint->tapHandSprite->anchorPoint(), Vec2(0, 1));  // the fingertip on p
  EXPECT_FLOAT_EQ(hint->tapHandSprite->rotation(), 15);

  // Pressed at 0.3 s into each second, up again by 0.7 s.
  const float scales[][2] = {{0.3f, 0.8f}, {0.7f, 1.0f}, {1.3f, 0.8f}, {1.7f, 1.0f}};
  uint64_t at = 0;
  for (const auto& s : scales) {
    // Adding 0.5 rounds to the nearest frame, giving 18, 42, 78 and 102. Only the difference from
    // `at` is advanced, since the driver's clock runs on between checks.
    const uint64_t frame = uint64_t(s[0] * 60 + 0.5f);
    frames(frame - at);
    at = frame;
    EXPECT_NEAR(hint->tapHandSprite->scale(), s[1], 1e-4) << s[0];
  }
}

TEST_F(HintTest, RingStaysOnTopAndTurnsOpaqueAfterItsDelay) {
  hint->RoundHint({200, 200}, 0.5f);
  EXPECT_EQ(hint->roundSprite->localZOrder(), 100000);
  EXPECT_EQ(hint->children().back().get(), hint->roundSprite);
  // The delay is 30 frames, so at 20 the ring is still transparent although its pulse has begun.
  frames(20);
  EXPECT_EQ(hint->roundSprite->opacity(), 0);
  EXPECT_LT(hint->roundSprite->scale(), 1.0f);  // pulsing from the start
  wait(0.6);
  EXPECT_EQ(hint->roundSprite->opacity(), 255);
  expectAt(hint->roundSprite, {200, 200});

  hint->HideRoundHint();
  expectAt(hint->roundSprite, {10000, 100000});
  EXPECT_EQ(hint->roundSprite->opacity(), 0);
  EXPECT_EQ(hint->roundSprite->localZOrder(), 100000);
  EXPECT_EQ(hint->roundSprite->runningActionCount(), 0u);

  hint->RoundHint_small({10, 10}, 0);
  EXPECT_FLOAT_EQ(hint->roundSprite->scale(), 0.5f);
  wait(0.5);
  // The small ring pulses from 0.5 down to 0.4 or below. The slack covers float rounding.
  EXPECT_LE(hint->roundSprite->scale(), 0.4f + 1e-5f);
}

TEST_F(HintTest, OnlyHideHintPutsTheArrowsAnchorBack) {
  hint->ShowTapHintArrow({300, 300}, 0, 0);
  EXPECT_EQ(hint->arrowSprite->anchorPoint(), Vec2(0.5f, 1));
  wait(0.5);
  EXPECT_TRUE(hint->arrowSprite->isVisible());
  hint->HideArrowHint();
  expectAt(hint->arrowSprite, {10000, 10000});
  EXPECT_EQ(hint->arrowSprite->anchorPoint(), Vec2(0.5f, 1));
  hint->HideHint();
  EXPECT_EQ(hint->arrowSprite->anchorPoint(), Vec2(0.5f, 0.5f));
}

TEST_F(HintTest, OneWayHandRunsTwiceThenParks) {
  // The hand travels 50 points to the right of the given x values: it starts at 150 for 100 and
  // passes 250 halfway, after 30 of 60 frames.
  hint->OneWayHintAnimation(0, 100, 200, 300, 200, 2, 1);
  expectAt(hint->handSprite, {150, 200});
  frames(30);
  EXPECT_EQ(hint->handSprite->opacity(), 255);
  expectAt(hint->handSprite, {250, 200});
  frames(30);  // arrived, then hidden and back at the start for 0.2 s
  EXPECT_FALSE(hint->handSprite->isVisible());
  expectAt(hint->handSprite, {150, 200});
  frames(12);
  EXPECT_TRUE(hint->handSprite->isVisible());
  // The second run ends at frame 132. Even after the last run the hand waits hidden at the start
  // for 12 frames before it is parked.
  frames(60);
  expectAt(hint->handSprite, {150, 200});
  EXPECT_FALSE(hint->handSprite->isVisible());
  frames(12);
  expectAt(hint->handSprite, {10000, 10000});
  // Once parked, the hand is made visible again, so only its position keeps it out of sight.
  EXPECT_TRUE(hint->handSprite->isVisible());
  EXPECT_EQ(hint->handSprite->runningActionCount(), 0u);
}

// Where the finite hints leave their sprite once their runs are over.
TEST_F(HintTest, FiniteHintsEndAsTheySay) {
  struct Case {
    const char* name;
    std::function<void(HintAnimation&)> show;
    // A pointer to member names the sprite each row checks; it is applied to the live layer in the
    // loop below.
    bw::Sprite* HintAnimation::*sprite;
    Vec2 end;
    uint8_t opacity;
    bool visible;
  } cases[] = {
      {"OneWayArrowHint",
       [](HintAnimation& h) { h.OneWayArrowHint(0.5f, 0, 10, 20, 110, 20, 2, 1); },
       &HintAnimation::arrowSprite,
       {10000, 10000},
       255,
       true},
      {"TwoWayArrowHint",
       [](HintAnimation& h) {
         h.TwoWayArrowHint(0.5f, 0, {10, 20}, {110, 20}, 2, 1);
       },
       &HintAnimation::arrowSprite,
       {10, 20},
       0,
       true},
      {"RoundWayArrowHint",
       [](HintAnimation& h) { h.RoundWayArrowHint(0.5f, 0, 300, 300, 1, 1); },
       &HintAnimation::arrowSprite,
       {300, 300},
       0,
       true},
      {"TwoWayHintAnimation",
       [](HintAnimation& h) { h.TwoWayHintAnimation(0.5f, 10, 20, 110, 20, 2, 1); },
       &HintAnimation::handSprite,
       {10, 20},
       255,
       true},
      {"BlinkHint",
       [](HintAnimation& h) {
         h.BlinkHint({40, 50}, 3);
       },
       &HintAnimation::handSprite,
       {40, 50},
       0,
       true},
      {"BlinkHint with delay",
       [](HintAnimation& h) {
         h.BlinkHint({40, 50}, 0.5f, 3);
       },
       &HintAnimation::handSprite,
       {40, 50},
       0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.show(*hint);
    // Ten seconds outlast every row's delay and runs. The zero action count below confirms that
    // the hint is really over.
    wait(10);
    bw::Sprite* sprite = hint->*c.sprite;
    expectAt(sprite, c.end);
    EXPECT_EQ(sprite->opacity(), c.opacity);
    EXPECT_EQ(sprite->isVisible(), c.visible);
    EXPECT_EQ(sprite->runningActionCount(), 0u);
    // The rows share one layer, so each hint is cleared before the next begins.
    hint->HideHint();
  }
}

TEST_F(HintTest, RoundWayArrowLoopsOverAnArch) {
  const Vec2 p{300, 300};
  hint->RoundWayArrowHint(0, 0, p.x, p.y, 1, 1);
  // One stop per second: (215, 330), (300, 350), (385, 330), then back to (300, 300).
  const Vec2 stops[] = {p + Vec2(-85, 30), p + Vec2(0, 50), p + Vec2(85, 30), p};
  for (const Vec2& stop : stops) {
    frames(60);
    expectAt(hint->arrowSprite, stop);
  }
}

TEST_F(HintTest, DelayedBlinkAppearsWhenItsDelayEnds) {
  hint->BlinkHint({40, 50}, 0.5f, 1);
  // While it waits, the hand is hidden by zero scale. The delay ends at frame 30, and the last
  // check looks at frame 31.
  EXPECT_FLOAT_EQ(hint->handSprite->scale(), 0);
  frames(29);
  EXPECT_FLOAT_EQ(hint->handSprite->scale(), 0);
  frames(2);
  EXPECT_FLOAT_EQ(hint->handSprite->scale(), 1);
}

TEST_F(HintTest, HideHintParksEverythingAndLeavesTheTapHandsLook) {
  // Set before the hint is shown, because the hand takes its rotation from this field.
  hint->handRotation = 30;
  hint->BlinkHint({1, 1}, 5);
  hint->RoundHint({2, 2}, 0);
  hint->ShowArrowHint({3, 3}, 0, 0, 0);
  hint->ShowTapHintHand({4, 4}, 0, 0);
  frames(18);  // the tap hand is shown and part of the way down
  const float tapScale = hint->tapHandSprite->scale();
  // Guards the last check: had the scale still been 1, an unchanged scale could not be told from a
  // reset one.
  ASSERT_LT(tapScale, 1.0f);
  EXPECT_FLOAT_EQ(hint->handSprite->rotation(), 30);

  hint->HideHint();
  for (bw::Sprite* s :
       {hint->handSprite, hint->roundSprite, hint->tapHandSprite, hint->arrowSprite})
    EXPECT_EQ(s->runningActionCount(), 0u);
  expectAt(hint->handSprite, {10000, 100000});
  expectAt(hint->roundSprite, {10000, 100000});
  expectAt(hint->tapHandSprite, {10000, 100000});
  expectAt(hint->arrowSprite, {10000, 10000});
  EXPECT_EQ(hint->handSprite->opacity(), 0);
  EXPECT_EQ(hint->roundSprite->opacity(), 0);
  EXPECT_TRUE(hint->tapHandSprite->isVisible());
  EXPECT_FLOAT_EQ(hint->tapHandSprite->scale(), tapScale);
}

TEST_F(HintTest, ScalingEffectPulsesUntilStopped) {
  bw::Node* button = hint->arrowSprite;
  // A scale other than 1 shows that the effect starts by forcing the scale to 1 and does not keep
  // the node's own.
  button->setScale(2);
  hint->setScalingEffect(button);
  EXPECT_FLOAT_EQ(button->scale(), 1);
  frames(18);
  EXPECT_NEAR(button->scale(), 1.1f, 1e-5);
  frames(18);
  EXPECT_NEAR(button->scale(), 1.0f, 1e-5);
  // Stops a quarter of the way through the next pulse, so the exact 1 below must come from the
  // stop itself.
  frames(9);
  hint->StopScalingEffect(button);
  EXPECT_FLOAT_EQ(button->scale(), 1);
  EXPECT_EQ(button->runningActionCount(), 0u);
}

TEST(HintScene, HoldsOneHintLayer) {
  bw::TestDriver driver(sceneApp(HintAnimation::scene));
  driver.launch();
  EXPECT_EQ(driver.sceneName(), "HintAnimation");
  EXPECT_EQ(driver.findByClass("HintAnimation").size(), 1u);
}

}  // namespace
}  // namespace brimwash
