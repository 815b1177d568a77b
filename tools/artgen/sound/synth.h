#pragma once
// A small synthesis toolkit for the generator's sound effects and music: oscillators, seeded
// noise, envelopes, filters and buffer helpers. Everything is deterministic (no clock, no global
// random state), so every run of the generator writes the same files.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace artgen::synth {

// Every sound of the game is mono at this rate: it is also the rate of the speech synthesizer.
constexpr int kSampleRate = 22050;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

// Number of samples in a span of seconds (rounded to the nearest sample).
int samplesFor(double seconds);

// Time in seconds of sample i.
inline double timeOf(int i) { return static_cast<double>(i) / kSampleRate; }

// White noise in [-1, 1] from a xorshift generator with its own seed.
class Noise {
 public:
  explicit Noise(uint32_t seed);
  float next();
  // Uniform real in [0, 1), for random choices inside a recipe.
  double real01();

 private:
  uint32_t state_;
};

enum class Wave { Sine, Square, Saw, Triangle };

// A phase-accumulating oscillator; the frequency may change on every sample for sweeps.
class Oscillator {
 public:
  explicit Oscillator(Wave wave, double phase = 0.0) : wave_(wave), phase_(phase) {}
  float next(double hz);

 private:
  Wave wave_;
  double phase_;  // in cycles, [0, 1)
};

// Envelopes, all evaluated at time t seconds after the note's start.
// Linear rise over attack, then exponential fall with the given time constant.
float attackDecay(double t, double attack, double decay);
// Linear attack, decay to the sustain level, hold until noteLength, then linear release.
float adsr(double t, double attack, double decay, double sustain, double release,
           double noteLength);
// A raised-cosine bump over [0, length]: soft start and soft end, 1 in the middle.
float bump(double t, double length);

// A second-order filter (the usual audio-cookbook forms). Coefficients can be reset while it
// runs, which sweeps the filter without clearing its state.
class Biquad {
 public:
  enum class Kind { LowPass, HighPass, BandPass };
  Biquad(Kind kind, double hz, double q);
  void tune(double hz, double q);
  float process(float x);

 private:
  Kind kind_;
  double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Adds src into dst starting at sample offset, growing dst when src runs past its end.
void mixInto(Samples& dst, const Samples& src, int offset, float gain = 1.0f);
// Adds src into dst starting at offset, wrapping past the end to the start: used to build
// loops whose last notes ring on into the first bar.
void mixIntoWrapped(Samples& dst, const Samples& src, int offset, float gain = 1.0f);
// Scales the buffer so its largest magnitude is peak (a silent buffer is left as it is).
void normalize(Samples& s, float peak);
// Short linear fades at both ends, so a sound never starts or stops with a click.
void fadeEdges(Samples& s, double inSeconds, double outSeconds);
// Makes a loop of the first `length` samples: the fadeSamples that follow them are blended into
// the loop's start, so its end runs on into its start without a seam. Needs length + fadeSamples
// samples of input.
Samples loopCrossfade(const Samples& s, int length, int fadeSamples);
// Fills seconds of sound from f(t), t in seconds from the start.
template <class F>
Samples render(double seconds, F&& f) {
  Samples s(static_cast<std::size_t>(samplesFor(seconds)));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = f(timeOf(static_cast<int>(i)));
  return s;
}
// Frequency in Hz of a note name such as "A4" or "C#5" (0 for anything else).
double noteHz(const char* name);
// Drops leading and trailing samples quieter than threshold.
Samples trimSilence(const Samples& s, float threshold);

}  // namespace artgen::synth
