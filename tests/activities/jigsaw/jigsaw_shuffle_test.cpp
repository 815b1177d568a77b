// The thumbnails' shuffled order: how many passes it makes, that it is a permutation, that a
// seed fixes it, and that the screen offers its thumbnails in that order.
#include "activities/jigsaw/jigsaw_shuffle.h"

#include <algorithm>
#include <numeric>
#include <set>

#include "engine/core/random.h"
#include "tests/activities/jigsaw/jigsaw_fixture.h"

namespace brimwash {
namespace {

using testing::JigsawRun;

// The shuffle draws from the generator it is handed, so seeding bw::Random::shared() just before a
// call fixes the result. The tests first examine shufflePieceOrder alone, then launch the screen
// with the same seed and expect the same order. That last check holds only while the screen's
// shuffle starts from the same generator state as a direct call after seeding.
TEST(JigsawShuffle, MakesOneToPieceCountPassesOverAPermutation) {
  bw::Random& random = bw::Random::shared();
  // The piece counts that occur among the vehicles.
  for (int pieceCount : {8, 9, 10, 11, 12, 14}) {
    SCOPED_TRACE(pieceCount);
    int mostPasses = 0;
    for (uint64_t seed = 1; seed <= 300; ++seed) {
      random.seed(seed);
      const JigsawShuffle shuffle = shufflePieceOrder(pieceCount, random);
      EXPECT_GE(shuffle.passes, 1);
      EXPECT_LE(shuffle.passes, pieceCount);
      mostPasses = std::max(mostPasses, shuffle.passes);

      // A sorted copy equal to 0 .. pieceCount - 1 shows that no piece is lost or repeated.
      std::vector<int> sorted = shuffle.order;
      std::sort(sorted.begin(), sorted.end());
      std::vector<int> all(pieceCount);
      std::iota(all.begin(), all.end(), 0);
      EXPECT_EQ(sorted, all);
    }
    // Another pass follows with probability (n - c) / n: several passes are common.
    EXPECT_GE(mostPasses, 3);
  }
}

// Over many seeds the shuffle follows its description: after c passes another follows with
// probability (n - c) / n, and each pass is a uniform permutation, so the order has on average
// one piece in its own place, and every piece is as likely as any other to be offered first.
TEST(JigsawShuffle, PassesAndOrdersFollowTheDescribedDraws) {
  constexpr int kSeeds = 4000;
  bw::Random& random = bw::Random::shared();
  for (int n : {8, 14}) {
    SCOPED_TRACE(n);
    // E[passes] = sum over k >= 1 of P(at least k passes) = sum of prod_{c < k} (n - c) / n.
    double expectedPasses = 0, reach = 1;
    for (int c = 0; c < n; ++c) expectedPasses += reach *= double(n - c) / n;

    double passes = 0, inPlace = 0;
    std::vector<int> first(size_t(n), 0);
    for (uint64_t seed = 1; seed <= kSeeds; ++seed) {
      random.seed(seed);
      const JigsawShuffle shuffle = shufflePieceOrder(n, random);
      passes += shuffle.passes;
      for (int k = 0; k < n; ++k) inPlace += shuffle.order[size_t(k)] == k;
      ++first[size_t(shuffle.order[0])];
    }
    // About four standard errors either way.
    EXPECT_NEAR(passes / kSeeds, expectedPasses, 0.08);
    EXPECT_NEAR(inPlace / kSeeds, 1.0, 0.07);
    for (int piece = 0; piece < n; ++piece)
      EXPECT_NEAR(double(first[size_t(piece)]) / kSeeds, 1.0 / n, 0.022) << "piece " << piece;
  }
}

TEST(JigsawShuffle, TheSameSeedGivesTheSameOrderAndOthersDiffer) {
  bw::Random& random = bw::Random::shared();
  std::set<std::vector<int>> orders;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    random.seed(seed);
    const std::vector<int> first = shufflePieceOrder(12, random).order;
    // The first call has moved the generator on, so it must be seeded again to repeat the order.
    random.seed(seed);
    EXPECT_EQ(shufflePieceOrder(12, random).order, first);
    orders.insert(first);
  }
  // At least 16 of the 20 orders must differ, which leaves room for a few chance repeats.
  EXPECT_GT(orders.size(), 15u);
}

TEST(JigsawShuffle, NoPiecesGiveAnEmptyOrder) {
  const JigsawShuffle shuffle = shufflePieceOrder(0, bw::Random::shared());
  EXPECT_TRUE(shuffle.order.empty());
  // Zero passes is special to the empty case; with pieces there is at least one.
  EXPECT_EQ(shuffle.passes, 0);
}

TEST(JigsawShuffle, TheScreenOffersItsFirstFourThumbnailsInTheShuffledOrder) {
  for (uint64_t seed : {1u, 7u, 42u}) {
    SCOPED_TRACE(seed);
    bw::Random::shared().seed(seed);
    // 14 is car 1's piece count; another count would give a different order.
    const std::vector<int> expected = shufflePieceOrder(14, bw::Random::shared()).order;

    JigsawRun run({true, 1}, testing::activityOptions({1300, 768}, seed));
    const JIgSaw& jigsaw = run.screen();
    EXPECT_EQ(jigsaw.thumbOrder, expected);
    for (int k = 0; k < jigsaw.pieceCount; ++k) {
      const bw::Sprite* thumb = jigsaw.thumbs[expected[k]];
      if (k < JIgSaw::kSlotCount) {
        EXPECT_EQ(thumb->scaleX(), 1) << k;
        EXPECT_EQ(thumb->position(), jigsaw.slotPos[k]) << k;
      } else {
        // Thumbnails from the fifth on are scaled to nothing until a placement frees a slot.
        EXPECT_EQ(thumb->scaleX(), 0) << k;
      }
    }
  }
}

}  // namespace
}  // namespace brimwash
