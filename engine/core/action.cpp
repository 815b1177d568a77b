#include "engine/core/action.h"

#include <algorithm>

namespace bw {
namespace {
// Times within this of an action's end count as the end (sums of 1/60 and float durations are not exact; 1 µs is far below a frame).
constexpr double kEpsilon = 1e-6;
}  // namespace

void Action::start(Node* target) {
  target_ = target;
  stopped_ = false;
}

void Action::stop() { stopped_ = true; }

IntervalAction::IntervalAction(double duration) : duration_(std::max(0.0, duration)) {}

void IntervalAction::start(Node* target) {
  Action::start(target);
  elapsed_ = 0;
  done_ = false;
  onStart();
}

double IntervalAction::step(double dt) {
  if (done_) return dt;
  double remaining = duration_ - elapsed_;
  if (dt >= remaining - kEpsilon) {
    elapsed_ = duration_;
    done_ = true;
    update(1.0f);
    return std::max(0.0, dt - remaining);
  }
  elapsed_ += dt;
  update(float(elapsed_ / duration_));
  return 0;
}

void InstantAction::start(Node* target) {
  Action::start(target);
  done_ = false;
}

double InstantAction::step(double dt) {
  if (!done_) {
    done_ = true;
    execute();
  }
  return dt;
}

}  // namespace bw
