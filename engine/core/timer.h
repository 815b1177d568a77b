#pragma once
// One scheduled callback of a node (node->schedule / runAfterDelay). Kept by the node; the
// Stage advances the timers of the running scene once per frame.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/ref.h"

namespace bw {

class Timer : public RefCounted {
 public:
  static constexpr uint32_t kForever = 0xFFFFFFFFu;

  // Runs `fn` `times` times (kForever: until unscheduled): the first run `delay` seconds after
  // the start, then every `interval` seconds (0: every frame).
  Timer(std::string key, std::function<void(float)> fn, double interval, uint32_t times,
        double delay);

  const std::string& key() const { return key_; }
  double interval() const { return interval_; }
  bool isDone() const { return cancelled_ || (times_ != kForever && runs_ >= times_); }
  void cancel() { cancelled_ = true; }

  // Advances by one frame of dt seconds. An interval shorter than the frame runs several times,
  // once for every interval that has passed (each run receives the interval as its dt).
  void advance(double dt);

  uint64_t startTick = 0;  // the game-clock tick it was scheduled in

 private:
  void fire(double dt);

  std::string key_;
  std::function<void(float)> fn_;
  double interval_;
  uint32_t times_;
  double untilNext_;  // seconds until the next run
  uint32_t runs_ = 0;
  bool cancelled_ = false;
};

}  // namespace bw
