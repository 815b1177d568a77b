#pragma once
// A peak limiter for the speaker's mix. Sounds that are each below full scale can sum past it
// (a praise over a burst over the music), and the device then clips them. The limiter holds the
// mix under a ceiling: it follows the mix's peak, taking a higher one at once and, once the peak
// has been held a moment, letting it fall over the release time, and scales the mix by the
// ceiling over that peak wherever the peak is above the ceiling. A mix that stays under the
// ceiling passes unchanged; a louder one is scaled as a whole (every sound alike, so the music
// keeps its place under the effects), never cut into a clipped wave.
#include <cstddef>

namespace bw {

class PeakLimiter {
 public:
  // Below full scale, with room for a rate converter's overshoot after the mix.
  static constexpr float kCeiling = 0.9f;
  // A peak is held this long, so the gain stays steady between the crests of one sound...
  static constexpr float kHoldSeconds = 0.02f;
  // ...and then falls to within 1/e of the mix's level in this time.
  static constexpr float kReleaseSeconds = 0.15f;

  PeakLimiter(int sampleRate, int channels);

  // Limits `frames` frames of interleaved samples in place.
  void process(float* samples, size_t frames);
  // The gain the last frame was given (1 when nothing was held back).
  float gain() const;
  int channels() const { return channels_; }

 private:
  int channels_;
  size_t holdFrames_;
  float fall_;          // the peak's factor per frame as it falls
  float peak_ = 0;      // the peak followed
  size_t heldFor_ = 0;  // frames the peak is held yet
};

}  // namespace bw
