#pragma once
// Building actions. Each function returns a new action, ready for node->runAction(...):
//   sprite->runAction(sequence({delay(0.5f), moveTo(1.0f, {650, 384}), callback([this] { Done(); })}));
#include <functional>
#include <vector>

#include "engine/core/action.h"
#include "engine/core/geometry.h"

namespace bw {

using ActionRef = RefPtr<Action>;
using IntervalRef = RefPtr<IntervalAction>;

// Timed changes (seconds first).
IntervalRef delay(float seconds);
IntervalRef moveTo(float seconds, Vec2 position);
IntervalRef moveBy(float seconds, Vec2 delta);
// Hops to `position` in `jumps` arcs of `height` points above the straight line.
IntervalRef jumpTo(float seconds, Vec2 position, float height, int jumps);
IntervalRef scaleTo(float seconds, float scale);
IntervalRef scaleTo(float seconds, float scaleX, float scaleY);
// Turns linearly from the current rotation to exactly `degrees` (positive: clockwise).
IntervalRef rotateTo(float seconds, float degrees);
IntervalRef rotateBy(float seconds, float degrees);
// Opacity from its current value to 255, to 0, or to `opacity`.
IntervalRef fadeIn(float seconds);
IntervalRef fadeOut(float seconds);
IntervalRef fadeTo(float seconds, uint8_t opacity);

// Instant changes.
ActionRef show();
ActionRef hide();
ActionRef place(Vec2 position);
ActionRef callback(std::function<void()> fn);
// Removes the node from its parent (which ends its actions, schedules and listeners).
ActionRef removeSelf();

// Composition.
// One after another; the duration is the sum.
ActionRef sequence(std::vector<ActionRef> actions);
// All at once; done when the longest is done.
ActionRef spawn(std::vector<ActionRef> actions);
// `times` runs of `action` (up to 4294967294).
ActionRef repeat(ActionRef action, uint32_t times);
ActionRef repeatForever(ActionRef action);

// Easing: reshapes an interval action's progress curve.
IntervalRef easeBackIn(IntervalRef action);   // winds back a little before leaving
IntervalRef easeBackOut(IntervalRef action);  // overshoots a little and settles
IntervalRef easeElasticIn(IntervalRef action, float period = 0.3f);
IntervalRef easeElasticOut(IntervalRef action, float period = 0.3f);

// The easing curves themselves (t in [0, 1]; each maps 0 to 0 and 1 to 1).
float backInCurve(float t);
float backOutCurve(float t);
float elasticInCurve(float t, float period);
float elasticOutCurve(float t, float period);

}  // namespace bw
