/*
 * Drives four sprites, a travelling hand, a ring, a tapping hand and an arrow, by queuing action
 * sequences on them. Small builders make the reusable pieces (a press, a one-way run, a round
 * trip), and the hint methods wrap these in a delay and a repeat. A hint call first stops what its
 * sprite was doing, then sets the start state and runs the new sequence. Opacity, visibility,
 * scale and anchor live on the sprites between calls, so each hint builds on what the one before
 * it left. The hide methods stop the actions and park the sprites far away.
 */
#include "app/hint_animation.h"

#include <algorithm>

#include "app/effects.h"
#include "app/scene_frame.h"
#include "engine/core/actions.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"

namespace brimwash {
namespace {

using bw::ActionRef;
using bw::Vec2;

constexpr const char* kHandPicture = "Common_Indication_Hand.png";
constexpr const char* kRingPicture = "Common_Indication_Round.png";
constexpr const char* kArrowPicture = "Common_ArrowIndication.png";

// Where the hand and ring wait before their first hint.
constexpr Vec2 kStartPark{1000000, 1000000};
// The ring stays above every other child of the layer once it has been shown.
constexpr int kRingZOrder = 100000;
// A moment's pause between two runs of a travelling hint.
constexpr float kReturnPause = 0.2f;
constexpr float kBobSeconds = 0.5f;
constexpr float kBobPoints = 15;

// A finite repeat; a negative count runs nothing.
ActionRef repeatTimes(ActionRef action, int times) {
  // The clamp comes before the conversion: -1 turned straight into uint32_t would ask for
  // 4294967295 runs.
  return bw::repeat(std::move(action), uint32_t(std::max(0, times)));
}

// The count is finite, but at one second per press it lasts about 136 years.
ActionRef endless(ActionRef action) {
  return bw::repeat(std::move(action), HintAnimation::kEndlessRepeats);
}

// Stops whatever the sprite was showing; the new hint then replaces it.
void restart(bw::Sprite* sprite, float rotation) {
  // Resets actions and rotation alone. Scale, opacity, visibility and anchor carry over from the
  // interrupted hint unless the caller sets them.
  sprite->stopAllActions();
  sprite->setRotation(rotation);
}

// One press of a tapping hint: down to 0.8 and back up, with the given pauses.
ActionRef pressOnce(float afterDown, float afterUp) {
  // The tapping hand's pauses of 0.1 and 0.3 give 0.3 + 0.1 + 0.3 + 0.3 = 1 s per press. The arrow
  // passes zeros, which add no delay steps, for 0.6 s.
  std::vector<ActionRef> steps{bw::scaleTo(0.3f, 0.8f)};
  if (afterDown > 0) steps.push_back(bw::delay(afterDown));
  steps.push_back(bw::scaleTo(0.3f, 1.0f));
  if (afterUp > 0) steps.push_back(bw::delay(afterUp));
  return bw::sequence(std::move(steps));
}

// Travel to `to`, then disappear and come back to `from` for the next run.
ActionRef oneWayRun(Vec2 from, Vec2 to, int legSeconds) {
  // Hiding comes before the zero-second move, so the jump back is not seen. A run takes legSeconds
  // + 0.2 s: 2.2 s for a leg of 2. It ends visible at `from`, ready for the next run.
  return bw::sequence({bw::moveTo(float(legSeconds), to), bw::hide(), bw::moveTo(0, from),
                       bw::delay(kReturnPause), bw::show()});
}

// The sprite stays in view both ways, so a run takes twice legSeconds.
ActionRef thereAndBack(Vec2 from, Vec2 to, int legSeconds) {
  return bw::sequence({bw::moveTo(float(legSeconds), to), bw::moveTo(float(legSeconds), from)});
}

}  // namespace

// Diagonals shift 15 points on each axis, so the arrow travels about 21 points there instead of
// 15.
Vec2 arrowBobOffset(int direction) {
  switch (direction) {
    case 0: return {0, -kBobPoints};
    case 1: return {0, kBobPoints};
    case 2: return {kBobPoints, 0};
    case 3: return {-kBobPoints, 0};
    case 4: return {-kBobPoints, -kBobPoints};
    case 5: return {kBobPoints, kBobPoints};
    case 6: return {kBobPoints, -kBobPoints};
    case 7: return {-kBobPoints, kBobPoints};
    default: return {0, 0};
  }
}

// --- Creation ------------------------------------------------------------------------------------

HintAnimation::HintAnimation() { setClassName("HintAnimation"); }

HintAnimation::~HintAnimation() = default;

bw::RefPtr<HintAnimation> HintAnimation::create() { return makeLayer<HintAnimation>(); }

// `hand` and the arrows are written only when a layer was made, so the caller must start them as
// null. The host holds the layers, and these pointers do not own them.
void HintAnimation::addTo(bw::Node* host, HintAnimation*& hand, std::span<HintAnimation*> arrows,
                          int handZOrder) {
  if (bw::RefPtr<HintAnimation> layer = create()) {
    hand = layer.get();
    host->addChild(layer, handZOrder);
  }
  for (HintAnimation*& arrow : arrows) {
    if (bw::RefPtr<HintAnimation> layer = create()) {
      arrow = layer.get();
      host->addChild(layer, kArrowZOrder);
    }
  }
}

bw::RefPtr<bw::Scene> HintAnimation::scene() { return makeScene<HintAnimation>(); }

// Three names serve four sprites, because the tapping hand reuses the hand's texture.
std::vector<std::string> HintAnimation::pictureNames() {
  return {kHandPicture, kRingPicture, kArrowPicture};
}

bool HintAnimation::init() {
  if (!Layer::init()) return false;

  // The sprites start out of sight in different ways: the hand and ring by zero opacity as well as
  // position, the tapping hand by its visible flag, and the arrow by its parked position alone. A
  // hint has to undo the one its sprite uses.
  handSprite = createSprite(this, kHandPicture, kStartPark);
  handSprite->setOpacity(0);

  roundSprite = createSprite(this, kRingPicture, kStartPark);
  roundSprite->setOpacity(0);

  tapHandSprite = createSprite(this, handSprite->texture(), {0, 0}, 0);
  tapHandSprite->setAnchorPoint({0, 1});
  tapHandSprite->setVisible(false);

  arrowSprite = createSprite(this, kArrowPicture, kArrowPark, 20);
  arrowSprite->setAnchorPoint({0.5f, 0.5f});
  return true;
}

// --- Tapping hand --------------------------------------------------------------------------------

void HintAnimation::ShowTapHintHand(Vec2 position, float rotation, float delay) {
  restart(tapHandSprite, rotation);
  // Hides a hand still showing from an earlier hint, so it does not appear at the new place before
  // the delay ends. The show step in the sequence brings it back.
  tapHandSprite->setVisible(false);
  tapHandSprite->setAnchorPoint({0, 1});
  tapHandSprite->setPosition(position);
  // The scale is not reset: a hand hidden mid-press goes on from where it stopped.
  tapHandSprite->runAction(
      bw::sequence({bw::delay(delay), bw::show(), endless(pressOnce(0.1f, 0.3f))}));
}

// --- Arrow ---------------------------------------------------------------------------------------

void HintAnimation::ShowArrowHint(Vec2 position, float rotation, float delay, int direction) {
  restart(arrowSprite, rotation);
  // Worked out once from the fixed position, so repeated bobs cannot drift. Direction 0 at (100,
  // 200) bobs down to (100, 185).
  const Vec2 bobbed = position + arrowBobOffset(direction);
  arrowSprite->runAction(bw::sequence({
      bw::delay(delay),
      bw::place(position),
      endless(bw::sequence({bw::moveTo(kBobSeconds, bobbed), bw::moveTo(kBobSeconds, position)})),
  }));
}

// Leaves the anchor as the last hint set it, whereas HideHint() also puts it back to the centre.
void HintAnimation::HideArrowHint() {
  arrowSprite->stopAllActions();
  arrowSprite->setPosition(kArrowPark);
}

void HintAnimation::ShowTapHintArrow(Vec2 position, float rotation, float delay) {
  restart(arrowSprite, rotation);
  arrowSprite->setVisible(false);
  // The arrow then shrinks and grows about this point of the picture, the middle of its top edge.
  // The anchor stays until HideHint() resets it.
  arrowSprite->setAnchorPoint({0.5f, 1});
  arrowSprite->setPosition(position);
  arrowSprite->runAction(bw::sequence({bw::delay(delay), bw::show(), endless(pressOnce(0, 0))}));
}

// With a delay of 1, three runs and a leg of 2, the arrow parks after 1 + 3 * 2.2 = 7.6 s. A count
// of zero or less goes from the delay straight to parking. The zero-second fade-in matters because
// the two-way and round hints leave the arrow transparent when they end.
void HintAnimation::OneWayArrowHint(float delay, float rotation, float fromX, float fromY,
                                    float toX, float toY, int repeatCount, int legSeconds) {
  restart(arrowSprite, rotation);
  arrowSprite->setVisible(true);
  arrowSprite->setPosition(fromX, fromY);
  arrowSprite->runAction(bw::sequence({
      bw::delay(delay),
      bw::fadeIn(0),
      repeatTimes(oneWayRun({fromX, fromY}, {toX, toY}, legSeconds), repeatCount),
      bw::place(kArrowPark),
  }));
}

// The arrow ends transparent at `from` instead of parked, so the next hint that shows it has to
// restore its opacity.
void HintAnimation::TwoWayArrowHint(float delay, float rotation, Vec2 from, Vec2 to,
                                    int repeatCount, int legSeconds) {
  restart(arrowSprite, rotation);
  arrowSprite->setVisible(true);
  arrowSprite->setPosition(from);
  arrowSprite->runAction(bw::sequence({
      bw::delay(delay),
      bw::fadeIn(0),
      repeatTimes(thereAndBack(from, to, legSeconds), repeatCount),
      bw::fadeOut(0),
  }));
}

void HintAnimation::RoundWayArrowHint(float delay, float rotation, float x, float y,
                                      int repeatCount, int legSeconds) {
  restart(arrowSprite, rotation);
  arrowSprite->setVisible(true);
  arrowSprite->setPosition(x, y);
  // One loop has four legs, so it takes four times this. The last leg is an absolute move to the
  // start, which keeps repeated loops from drifting.
  const float leg = float(legSeconds);
  // Through p + (-85, 30), p + (0, 50) and p + (85, 30), then back to p.
  ActionRef loop = bw::sequence({bw::moveBy(leg, {-85, 30}), bw::moveBy(leg, {85, 20}),
                                 bw::moveBy(leg, {85, -20}), bw::moveTo(leg, {x, y})});
  arrowSprite->runAction(bw::sequence({
      bw::delay(delay),
      bw::fadeIn(0),
      repeatTimes(loop, repeatCount),
      bw::fadeOut(0),
  }));
}

// --- Travelling and blinking hand ----------------------------------------------------------------

void HintAnimation::OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                                        int repeatCount, int legSeconds) {
  restart(handSprite, float(handRotation));
  // The hand is drawn 50 points to the right of both ends.
  const Vec2 from{fromX + 50, fromY};
  // Both ends shift alike, so the path keeps its length and direction: 100 to 400 is drawn from
  // 150 to 450.
  const Vec2 to{toX + 50, toY};
  handSprite->setPosition(from);
  handSprite->runAction(bw::sequence({
      bw::delay(delay), bw::fadeIn(0), repeatTimes(oneWayRun(from, to, legSeconds), repeatCount),
      bw::place(kArrowPark),  // both one-way hints end at (10000, 10000)
  }));
}

// Uses the coordinates as given, without the 50-point shift of the one-way hint. Nothing hides the
// hand after the last run, so the caller ends the hint with HideHint().
void HintAnimation::TwoWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                                        int repeatCount, int legSeconds) {
  restart(handSprite, float(handRotation));
  handSprite->setVisible(true);
  handSprite->setPosition(fromX, fromY);
  handSprite->runAction(bw::sequence({
      bw::delay(delay),
      bw::fadeIn(0),
      repeatTimes(thereAndBack({fromX, fromY}, {toX, toY}, legSeconds), repeatCount),
  }));
}

// One blink takes 0.5 + 0.5 + 0.3 + 0.2 = 1.5 s, so three blinks last 4.5 s.
void HintAnimation::BlinkHint(Vec2 position, int repeatCount) {
  restart(handSprite, float(handRotation));
  handSprite->setVisible(true);
  handSprite->setPosition(position);
  handSprite->runAction(repeatTimes(
      bw::sequence({bw::fadeIn(0.5f), bw::delay(0.5f), bw::fadeOut(0.3f), bw::delay(0.2f)}),
      repeatCount));
}

void HintAnimation::BlinkHint(Vec2 position, float delay, int repeatCount) {
  // Scale 0 keeps the hand unseen during the delay whatever its opacity. The zero-second scaling
  // in the sequence then brings it to full size at once, and each blink takes 1.2 s.
  handSprite->setScale(0);
  restart(handSprite, float(handRotation));
  handSprite->setVisible(true);
  handSprite->setPosition(position);
  handSprite->runAction(bw::sequence({
      bw::delay(delay),
      bw::scaleTo(0, 1, 1),
      repeatTimes(
          bw::sequence({bw::fadeIn(0.3f), bw::delay(0.5f), bw::fadeOut(0.2f), bw::delay(0.2f)}),
          repeatCount),
  }));
}

// --- Ring ----------------------------------------------------------------------------------------

namespace {

// The ring pulses between `low` and `high` from now on; it turns opaque, at `high`, only once
// `delay` has passed.
void pulseRing(bw::Sprite* ring, Vec2 position, float delay, int rotation, float startScale,
               float low, float high) {
  ring->setScale(startScale);
  // Must come before both runAction calls below, or it would cancel them. Two sequences then run
  // side by side on the ring: a one-time reveal after the delay, and an endless pulse of 1.02 s
  // per cycle that starts at once.
  ring->stopAllActions();
  ring->setLocalZOrder(kRingZOrder);
  ring->runAction(bw::sequence({bw::delay(delay), bw::fadeTo(0.01f, 255), bw::scaleTo(0, high)}));
  ring->setRotation(float(rotation));
  ring->setVisible(true);
  ring->setPosition(position);
  ring->runAction(bw::repeatForever(bw::sequence(
      {bw::scaleTo(0.5f, low), bw::delay(0.01f), bw::scaleTo(0.5f, high), bw::delay(0.01f)})));
}

}  // namespace

void HintAnimation::RoundHint(Vec2 position, float delay) {
  pulseRing(roundSprite, position, delay, handRotation, 1.0f, 0.3f, 0.8f);
}

// Shares the ring sprite with RoundHint(), so a call to either replaces the other's pulse.
void HintAnimation::RoundHint_small(Vec2 position, float delay) {
  pulseRing(roundSprite, position, delay, handRotation, 0.5f, 0.1f, 0.4f);
}

void HintAnimation::HideRoundHint() {
  roundSprite->stopAllActions();
  roundSprite->setPosition(kPark);
  // The next ring hint relies on this: it moves the ring into place at once and counts on zero
  // opacity to keep it unseen until its delay has passed.
  roundSprite->setOpacity(0);
}

// --- Hiding everything ---------------------------------------------------------------------------

void HintAnimation::HideHint() {
  handSprite->stopAllActions();
  handSprite->setPosition(kPark);
  // Zero opacity keeps the hand unseen when a later hint places it before its delay has run out.
  // Those hints fade it back in.
  handSprite->setOpacity(0);

  HideRoundHint();

  arrowSprite->stopAllActions();
  arrowSprite->setPosition(kArrowPark);
  // ShowArrowHint() and the travelling arrow hints do not set an anchor, so without this they
  // would keep the off-centre one left by ShowTapHintArrow().
  arrowSprite->setAnchorPoint({0.5f, 0.5f});

  // Its visibility and scale stay as they were.
  tapHandSprite->stopAllActions();
  tapHandSprite->setPosition(kPark);
}

// --- Pulsing any node ----------------------------------------------------------------------------

void HintAnimation::setScalingEffect(bw::Node* node) {
  // A null node is ignored. Every action on the node is stopped, not just an earlier pulse, so a
  // slide or a delayed sound still pending there is lost.
  if (!node) return;
  node->stopAllActions();
  node->setScale(1.0f);
  node->runAction(
      bw::repeatForever(bw::sequence({bw::scaleTo(0.3f, 1.1f), bw::scaleTo(0.3f, 1.0f)})));
}

// Also stops all of the node's actions, then sets scale 1 directly, since the pulse may be cut off
// anywhere between 1 and 1.1.
void HintAnimation::StopScalingEffect(bw::Node* node) {
  if (!node) return;
  node->stopAllActions();
  node->setScale(1.0f);
}

}  // namespace brimwash
