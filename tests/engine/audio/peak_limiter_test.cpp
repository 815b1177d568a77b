// The speaker's limiter: a mix under the ceiling passes as it is, a louder one is held at the
// ceiling as a scaled copy of itself (not a clipped one), and the gain comes back after the peak.
#include "engine/audio/peak_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace bw {
namespace {

constexpr int kRate = 48000;

// A stereo tone of `amplitude`, `seconds` long, both sides alike.
std::vector<float> tone(float amplitude, float seconds) {
  std::vector<float> out(size_t(seconds * kRate) * 2);
  for (size_t f = 0; f < out.size() / 2; ++f)
    out[2 * f] = out[2 * f + 1] = amplitude * std::sin(2 * 3.14159265f * 440 * float(f) / kRate);
  return out;
}

float peakOf(const std::vector<float>& samples, size_t from = 0) {
  float peak = 0;
  for (size_t i = from; i < samples.size(); ++i) peak = std::max(peak, std::fabs(samples[i]));
  return peak;
}

TEST(PeakLimiter, AMixUnderTheCeilingPassesAsItIsAndALouderOneIsHeldAtIt) {
  struct Case {
    float amplitude, peak;
  };
  const float c = PeakLimiter::kCeiling;
  for (const Case& k :
       {Case{0.2f, 0.2f}, Case{c - 0.01f, c - 0.01f}, Case{c + 0.01f, c}, Case{1.6f, c}}) {
    PeakLimiter limiter(kRate, 2);
    const std::vector<float> in = tone(k.amplitude, 0.2f);
    std::vector<float> out = in;
    limiter.process(out.data(), out.size() / 2);
    EXPECT_NEAR(peakOf(out), k.peak, 1e-3) << k.amplitude;
    EXPECT_LE(peakOf(out), c * (1 + 1e-6f)) << k.amplitude;  // but for the last bit of a float
    // Scaled, not cut: past its first peak the tone keeps its shape under one steady gain.
    const float gain = k.peak / k.amplitude;
    for (size_t i = kRate / 10 * 2; i < out.size(); ++i)
      ASSERT_NEAR(out[i], in[i] * gain, 2e-3) << k.amplitude;
  }
}

TEST(PeakLimiter, TheGainComesBackOnceThePeakHasPassed) {
  PeakLimiter limiter(kRate, 2);
  std::vector<float> burst = tone(1.8f, 0.1f);
  limiter.process(burst.data(), burst.size() / 2);
  EXPECT_NEAR(limiter.gain(), PeakLimiter::kCeiling / 1.8f, 1e-3);

  // The music under it is held back a moment longer, then plays at its own level again.
  std::vector<float> music = tone(0.15f, 1.0f);
  limiter.process(music.data(), kRate / 20);
  EXPECT_LT(limiter.gain(), 0.9f);
  limiter.process(music.data() + kRate / 20 * 2, music.size() / 2 - kRate / 20);
  EXPECT_NEAR(limiter.gain(), 1.0f, 0.01f);
  EXPECT_NEAR(peakOf(music, music.size() - kRate / 10 * 2), 0.15f, 0.002f);
}

}  // namespace
}  // namespace bw
