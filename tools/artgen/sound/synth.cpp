/*
 * Implements the sample-level building blocks from which sounds are made. Noise, oscillators and
 * filters carry state from one sample to the next, so each voice needs its own object, called once
 * per sample in order. Envelopes are pure functions of time and are multiplied onto those signals.
 * The buffer helpers then place, level, fade, loop or trim the finished samples.
 */
#include "tools/artgen/sound/synth.h"

#include <algorithm>
#include <cmath>

namespace artgen::synth {

int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }

// Xorshift can never leave a state of zero, so a zero seed is replaced by a fixed non-zero one.
Noise::Noise(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}

float Noise::next() { return static_cast<float>(real01() * 2.0 - 1.0); }

// Shares its state with next(), so adding or reordering draws of either kind changes the noise
// that follows.
double Noise::real01() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<double>(state_) / 4294967296.0;
}

// The phase is read before it advances, so the first sample lies at the starting phase. Adding up
// phase keeps the wave continuous when hz changes: at 5512.5 Hz it moves by 0.25 a sample, and a
// sine gives 0, 1, 0, -1.
float Oscillator::next(double hz) {
  double p = phase_;
  phase_ += hz / kSampleRate;
  phase_ -= std::floor(phase_);
  switch (wave_) {
    case Wave::Sine: return static_cast<float>(std::sin(2.0 * kPi * p));
    case Wave::Square: return p < 0.5 ? 1.0f : -1.0f;
    case Wave::Saw: return static_cast<float>(2.0 * p - 1.0);
    case Wave::Triangle: return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
  }
  return 0.0f;
}

float attackDecay(double t, double attack, double decay) {
  if (t < 0) return 0.0f;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

float adsr(double t, double attack, double decay, double sustain, double release,
           double noteLength) {
  if (t < 0 || t > noteLength + release) return 0.0f;
  auto held = [&](double u) {
    if (u < attack) return u / attack;
    if (u < attack + decay) return 1.0 - (1.0 - sustain) * (u - attack) / decay;
    return sustain;
  };
  if (t <= noteLength) return static_cast<float>(held(t));
  // The release starts from the level reached, not from the sustain level, so a note cut off
  // during its decay does not jump. With attack 0.005, decay 0.25, sustain 0.45 and a length of
  // 0.211 s, it falls from about 0.55.
  return static_cast<float>(held(noteLength) * (1.0 - (t - noteLength) / release));
}

float bump(double t, double length) {
  if (t < 0 || t > length) return 0.0f;
  return static_cast<float>(0.5 - 0.5 * std::cos(2.0 * kPi * t / length));
}

Biquad::Biquad(Kind kind, double hz, double q) : kind_(kind) { tune(hz, q); }

void Biquad::tune(double hz, double q) {
  // The upper limit is 9922.5 Hz, which keeps the filter below half the sample rate.
  hz = std::clamp(hz, 10.0, kSampleRate * 0.45);
  double w = 2.0 * kPi * hz / kSampleRate;
  double alpha = std::sin(w) / (2.0 * q);
  double c = std::cos(w);
  double a0 = 1.0 + alpha;
  switch (kind_) {
    case Kind::LowPass:
      b0_ = (1 - c) / 2;
      b1_ = 1 - c;
      b2_ = (1 - c) / 2;
      break;
    case Kind::HighPass:
      b0_ = (1 + c) / 2;
      b1_ = -(1 + c);
      b2_ = (1 + c) / 2;
      break;
    case Kind::BandPass:
      b0_ = alpha;
      b1_ = 0;
      b2_ = -alpha;
      break;
  }
  // Dividing by a0 here lets process() leave that coefficient out.
  b0_ /= a0;
  b1_ /= a0;
  b2_ /= a0;
  a1_ = -2.0 * c / a0;
  a2_ = (1.0 - alpha) / a0;
}

float Biquad::process(float x) {
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return static_cast<float>(y);
}

void mixInto(Samples& dst, const Samples& src, int offset, float gain) {
  // A negative offset moves the whole sound to the start; nothing is cut off.
  if (offset < 0) offset = 0;
  size_t end = static_cast<size_t>(offset) + src.size();
  if (dst.size() < end) dst.resize(end, 0.0f);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += gain * src[i];
}

void mixIntoWrapped(Samples& dst, const Samples& src, int offset, float gain) {
  if (dst.empty()) return;
  size_t n = dst.size();
  // Brings any offset into the buffer, negative ones too: with n = 10, -3 becomes 7 and 23 becomes
  // 3.
  size_t start = static_cast<size_t>(((offset % static_cast<long>(n)) + n) % n);
  for (size_t i = 0; i < src.size(); ++i) dst[(start + i) % n] += gain * src[i];
}

void normalize(Samples& s, float peak) {
  float top = 0.0f;
  for (float v : s) top = std::max(top, std::fabs(v));
  if (top <= 0.0f) return;
  for (float& v : s) v *= peak / top;
}

void fadeEdges(Samples& s, double inSeconds, double outSeconds) {
  size_t in = std::min(s.size(), static_cast<size_t>(samplesFor(inSeconds)));
  size_t out = std::min(s.size(), static_cast<size_t>(samplesFor(outSeconds)));
  for (size_t i = 0; i < in; ++i) s[i] *= static_cast<float>(i) / in;
  for (size_t i = 0; i < out; ++i) s[s.size() - 1 - i] *= static_cast<float>(i) / out;
}

Samples loopCrossfade(const Samples& s, int length, int fadeSamples) {
  if (length <= 0 || fadeSamples < 0 || s.size() < static_cast<size_t>(length + fadeSamples))
    return s;
  Samples out(s.begin(), s.begin() + length);
  for (int i = 0; i < fadeSamples; ++i) {
    float w = static_cast<float>(i) / fadeSamples;
    // The first output sample is s[length], the natural successor of the loop's last sample
    // s[length - 1]; the weight then moves over to the original start.
    out[i] = w * s[i] + (1.0f - w) * s[length + i];
  }
  return out;
}

double noteHz(const char* name) {
  static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (!name || name[0] < 'A' || name[0] > 'G') return 0.0;
  int semitone = kSemitone[name[0] - 'A'];
  const char* p = name + 1;
  if (*p == '#') {
    ++semitone;
    ++p;
  } else if (*p == 'b') {
    --semitone;
    ++p;
  }
  if (*p < '0' || *p > '9') return 0.0;
  // Octaves begin at C, hence the semitone table counts from C. "A4" gives 12 * 5 + 9 = 69, which
  // is 440 Hz.
  int midi = 12 * (*p - '0' + 1) + semitone;
  return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

Samples trimSilence(const Samples& s, float threshold) {
  auto loud = [&](float v) { return std::fabs(v) >= threshold; };
  auto first = std::find_if(s.begin(), s.end(), loud);
  if (first == s.end()) return {};
  // base() points one past the last loud sample, so that sample is kept, as are quiet stretches
  // between loud ones.
  auto last = std::find_if(s.rbegin(), s.rend(), loud).base();
  return Samples(first, last);
}

}  // namespace artgen::synth
