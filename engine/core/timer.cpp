#include "engine/core/timer.h"

namespace bw {
namespace {
// Times within this of a due moment count as reached (sums of 1/60 and float durations are not exact; 1 µs is far below a frame).
constexpr double kEpsilon = 1e-6;
}  // namespace

Timer::Timer(std::string key, std::function<void(float)> fn, double interval, uint32_t times,
             double delay)
    : key_(std::move(key)),
      fn_(std::move(fn)),
      interval_(interval > 0 ? interval : 0),
      times_(times),
      untilNext_(delay > 0 ? delay : interval_) {}

void Timer::advance(double dt) {
  untilNext_ -= dt;
  if (untilNext_ > kEpsilon) return;
  if (interval_ == 0) {
    untilNext_ = 0;
    fire(dt);
    return;
  }
  while (untilNext_ <= kEpsilon && !isDone()) {
    untilNext_ += interval_;
    fire(interval_);
  }
}

void Timer::fire(double dt) {
  ++runs_;
  if (fn_) fn_(float(dt));
}

}  // namespace bw
