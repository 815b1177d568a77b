#pragma once
// A platform's frames from real time (the window's, the Android host's): real time in, whole
// frames of 1/60 s out. The rest of a frame is carried to the next turn, so the engine sees only
// the fixed frames a script would (and a recorded session replays the same). After a stall (a debugger, a dragged window) at most a quarter of a
// second is caught up, so the game slows down rather than jumping ahead.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/frame_time.h"

namespace bw {

class FrameClock {
 public:
  static constexpr uint64_t kMostFramesPerTurn = 15;

  // The whole frames due after `elapsedSeconds` more of real time.
  uint64_t framesFor(double elapsedSeconds) {
    if (elapsedSeconds > 0) carried_ += elapsedSeconds;
    // The small margin keeps 1/60 s from counting as just under a frame.
    const double due = std::floor(carried_ / kFrameSeconds + 1e-9);
    const uint64_t frames = uint64_t(std::max(0.0, due));
    carried_ = std::max(0.0, carried_ - double(frames) * kFrameSeconds);
    if (frames > kMostFramesPerTurn) {
      carried_ = 0;
      return kMostFramesPerTurn;
    }
    return frames;
  }
  // Real time left until the next whole frame is due.
  double secondsToNextFrame() const { return std::max(0.0, kFrameSeconds - carried_); }

 private:
  double carried_ = 0;
};

}  // namespace bw
