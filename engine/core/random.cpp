/*
 * Expands one 64-bit seed into four state words, which next() steps; integers and reals are both
 * drawn from that output, so each draw shifts the later ones.
 */
#include "engine/core/random.h"

#include <utility>

namespace bw {
namespace {

uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }

}  // namespace

Random& Random::shared() {
  static Random instance(1);
  return instance;
}

void Random::seed(uint64_t s) {
  // splitmix() advances s on each pass, so the four words differ and even seed 0 cannot leave the
  // state all zero, where next() would return 0 for ever.
  for (auto& word : state_) word = splitmix(s);
}

// xoshiro256**: small, fast and well distributed.
uint64_t Random::next() {
  const uint64_t result = rotl(state_[1] * 5, 7) * 9;
  const uint64_t t = state_[1] << 17;
  state_[2] ^= state_[0];
  state_[3] ^= state_[1];
  state_[1] ^= state_[2];
  state_[0] ^= state_[3];
  state_[2] ^= t;
  state_[3] = rotl(state_[3], 45);
  return result;
}

int Random::intIn(int a, int b) {
  if (a > b) std::swap(a, b);
  // Widened before subtracting: the full int range gives 4294967296 instead of overflowing.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(b) - a) + 1;
  // Rejection sampling keeps every value equally likely.
  const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do r = next();
  while (r >= limit);
  return static_cast<int>(a + static_cast<int64_t>(r % span));
}

double Random::real01() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }

}  // namespace bw
