#pragma once
// The shared random generator. One stream for the whole game, seeded once at launch, so a
// headless run is repeatable for a given seed. Our own uniform mapping (not <random>'s
// distributions) keeps the numbers the same on every standard library.
#include <cstdint>

namespace bw {

class Random {
 public:
  // The one shared generator.
  static Random& shared();

  void seed(uint64_t seed);
  // Uniform integer in [a, b] (a <= b; swapped otherwise).
  int intIn(int a, int b);
  // Uniform real in [0, 1).
  double real01();
  // Raw 64 random bits.
  uint64_t next();

 private:
  uint64_t state_[4] = {};
  explicit Random(uint64_t s) { seed(s); }
};

}  // namespace bw
