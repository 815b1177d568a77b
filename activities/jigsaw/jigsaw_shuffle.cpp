/*
 * Builds the thumbnail order by shuffling the list 0, 1, 2... in whole passes.
 */
#include "activities/jigsaw/jigsaw_shuffle.h"

#include <numeric>
#include <utility>

#include "engine/core/random.h"

namespace brimwash {
namespace {

// One uniform random permutation of the whole list (Fisher-Yates).
void shuffleOnce(std::vector<int>& list, bw::Random& random) {
  // The draw includes k itself, so an entry may stay put, which a uniform result needs.
  for (int k = int(list.size()) - 1; k > 0; --k) std::swap(list[k], list[random.intIn(0, k)]);
}

}  // namespace

JigsawShuffle shufflePieceOrder(int pieceCount, bw::Random& random) {
  JigsawShuffle result;
  if (pieceCount <= 0) return result;
  result.order.resize(pieceCount);
  std::iota(result.order.begin(), result.order.end(), 0);
  // The limit is redrawn before each pass.
  while (result.passes < random.intIn(1, pieceCount)) {
    shuffleOnce(result.order, random);
    ++result.passes;
  }
  return result;
}

}  // namespace brimwash
