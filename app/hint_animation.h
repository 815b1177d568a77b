#pragma once
// A transparent layer that shows the player where to touch or drag: a tapping hand, a bobbing
// arrow, a hand or arrow travelling along a path, a blinking hand and a pulsing ring. It moves
// its four sprites on and off the screen and never handles touches.
//
// One layer shows one hint of each kind at a time, so a host that points at several places owns
// several layers: one for the tapping hand (z-order 80) and twenty for arrows (z-order 20).
//   HintAnimation::addTo(this, hint, arrowHints);  // hint: HintAnimation*, arrowHints: 20 of them
//   if (hint) hint->ShowTapHintHand({650, 384}, 0, 0);
//
// Every Show first stops its sprite's actions, so a new call replaces the previous animation of
// that sprite. A hidden sprite is parked far outside the design area, its visibility untouched:
// the arrow at (10000, 10000), the other three at (10000, 100000). Positions are in the host's
// space (the layer stays at its host's origin).
#include <span>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/layer.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace bw {
class Node;
class Sprite;
}  // namespace bw

namespace brimwash {

class HintAnimation : public bw::Layer {
 public:
  // Two-phase creation; null when the creation step fails.
  static bw::RefPtr<HintAnimation> create();
  // The z-orders of a host's hint layers: the tapping hand's above its tools, the arrows' below.
  static constexpr int kTapHandZOrder = 80;
  static constexpr int kArrowZOrder = 20;
  // Adds a host's hint layers: `hand` at `handZOrder` and one layer for each of `arrows` at
  // kArrowZOrder. A layer whose creation fails stays null, as create() says.
  static void addTo(bw::Node* host, HintAnimation*& hand, std::span<HintAnimation*> arrows,
                    int handZOrder = kTapHandZOrder);
  // A scene holding one hint layer (for trying hints out on their own).
  static bw::RefPtr<bw::Scene> scene();
  // The pictures the layer loads as it is made, for a screen asked ahead for with it.
  static std::vector<std::string> pictureNames();

  HintAnimation();
  ~HintAnimation() override;
  bool init() override;

  // The hand that travels and blinks; "Common_Indication_Hand.png".
  bw::Sprite* handSprite = nullptr;
  // The pulsing ring; "Common_Indication_Round.png".
  bw::Sprite* roundSprite = nullptr;
  // The tapping hand, the hand's picture anchored at its top-left corner (the fingertip).
  bw::Sprite* tapHandSprite = nullptr;
  // "Common_ArrowIndication.png".
  bw::Sprite* arrowSprite = nullptr;
  // Degrees given to the hand and ring by the path, blink and ring hints.
  int handRotation = 0;

  // Where hidden sprites wait.
  static constexpr bw::Vec2 kArrowPark{10000, 10000};
  static constexpr bw::Vec2 kPark{10000, 100000};
  // The repeat count of the endless tapping and bobbing (never ends in practice).
  static constexpr unsigned kEndlessRepeats = 4294967294u;

  // --- Tapping hand ---
  // Invisible until `delay` has passed, then at `position` pressing once a second.
  void ShowTapHintHand(bw::Vec2 position, float rotation, float delay);

  // --- Arrow ---
  // After `delay`, bobs 15 points from `position` in `direction` (0 down, 1 up, 2 right, 3 left,
  // 4 down-left, 5 up-right, 6 down-right, 7 up-left; any other: still). During the delay the
  // arrow stays wherever it was.
  void ShowArrowHint(bw::Vec2 position, float rotation, float delay, int direction);
  void HideArrowHint();
  // The tapping motion on the arrow, anchored at its bottom centre.
  void ShowTapHintArrow(bw::Vec2 position, float rotation, float delay);
  // Travels from..to `repeatCount` times, then parks.
  void OneWayArrowHint(float delay, float rotation, float fromX, float fromY, float toX, float toY,
                       int repeatCount, int legSeconds);
  // Travels to and back `repeatCount` times, then turns transparent at `from`.
  void TwoWayArrowHint(float delay, float rotation, bw::Vec2 from, bw::Vec2 to, int repeatCount,
                       int legSeconds);
  // Loops over an arch above (x, y) `repeatCount` times, then turns transparent there.
  void RoundWayArrowHint(float delay, float rotation, float x, float y, int repeatCount,
                         int legSeconds);

  // --- Travelling and blinking hand ---
  // Travels from..to (both drawn 50 points right) `repeatCount` times, then parks.
  void OneWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                           int repeatCount, int legSeconds);
  // Travels to and back `repeatCount` times; stays visible at the start afterwards.
  void TwoWayHintAnimation(float delay, float fromX, float fromY, float toX, float toY,
                           int repeatCount, int legSeconds);
  // Blinks `repeatCount` times; ends transparent at `position`.
  void BlinkHint(bw::Vec2 position, int repeatCount);
  // Appears (scale 0 to 1) after `delay`, then blinks `repeatCount` times.
  void BlinkHint(bw::Vec2 position, float delay, int repeatCount);

  // --- Ring ---
  // Pulses at `position` from now on, transparent until `delay` has passed; above every other
  // child of the layer from then on.
  void RoundHint(bw::Vec2 position, float delay);
  void RoundHint_small(bw::Vec2 position, float delay);
  void HideRoundHint();

  // Parks all four sprites (the arrow's anchor back to its centre).
  void HideHint();

  // Endless pulse of any node (scale 1 to 1.1 and back, 0.3 s each way), and its end.
  void setScalingEffect(bw::Node* node);
  void StopScalingEffect(bw::Node* node);
};

// The bobbing offset of an arrow direction (zero for directions outside 0 to 7).
bw::Vec2 arrowBobOffset(int direction);

}  // namespace brimwash
