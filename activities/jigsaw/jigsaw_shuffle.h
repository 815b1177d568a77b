#pragma once
// The order in which the jigsaw offers its thumbnails: 0 to pieceCount - 1, shuffled a random
// number of times. After c passes another pass follows when a fresh draw from 1 to pieceCount
// exceeds c, so there is always at least one pass and never more than pieceCount.
#include <vector>

namespace bw {
class Random;
}

namespace brimwash {

struct JigsawShuffle {
  std::vector<int> order;  // piece indexes, the first four offered first
  int passes = 0;          // how many whole-list shuffles were made
};

JigsawShuffle shufflePieceOrder(int pieceCount, bw::Random& random);

}  // namespace brimwash
