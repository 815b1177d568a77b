/*
 * Scales each interleaved frame in place by a single gain, derived from a peak that carries over
 * between process() calls, so one stream has to pass through one limiter in order.
 */
#include "engine/audio/peak_limiter.h"

#include <algorithm>
#include <cmath>

namespace bw {

PeakLimiter::PeakLimiter(int sampleRate, int channels)
    : channels_(std::max(1, channels)),
      holdFrames_(size_t(float(std::max(1, sampleRate)) * kHoldSeconds)),
      fall_(std::exp(-1 / (float(std::max(1, sampleRate)) * kReleaseSeconds))) {}

float PeakLimiter::gain() const { return peak_ > kCeiling ? kCeiling / peak_ : 1.0f; }

void PeakLimiter::process(float* samples, size_t frames) {
  for (size_t f = 0; f < frames; ++f) {
    float* frame = samples + f * size_t(channels_);
    float peak = 0;
    for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::fabs(frame[c]));
    if (peak >= peak_) {
      peak_ = peak;
      heldFor_ = holdFrames_;
    } else if (heldFor_ > 0) {
      --heldFor_;
    } else {
      peak_ = std::max(peak, peak_ * fall_);
    }
    // The peak already includes this frame, so a sudden crest is caught without look-ahead: a peak
    // of 1.8 gives 0.9 / 1.8 = 0.5.
    const float g = gain();
    for (int c = 0; c < channels_; ++c) frame[c] *= g;
  }
}

}  // namespace bw
