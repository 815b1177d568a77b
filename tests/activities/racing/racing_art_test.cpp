// The race's pictures as the rules need them: tiles one tile height tall that join without a
// seam, and every vehicle's box catching only the objects of its own lane.
#include <cstdlib>

#include "engine/image/png.h"
#include "tests/activities/racing/racing_fixture.h"

namespace brimwash {
namespace {

using testing::RacingRun;
using testing::Vehicle;

bw::Image picture(const std::string& name) {
  bw::Image image;
  EXPECT_TRUE(bw::decodePng(std::string(BW_TEST_ASSETS) + "/" + name, image)) << name;
  return image;
}

// The mean difference of two rows, over all channels.
double rowDifference(const bw::Image& a, int rowA, const bw::Image& b, int rowB) {
  double sum = 0;
  const size_t stride = size_t(a.width) * 4;
  for (size_t i = 0; i < stride; ++i)
    sum += std::abs(int(a.rgba[rowA * stride + i]) - int(b.rgba[rowB * stride + i]));
  return sum / double(stride);
}

TEST(RacingArt, TheTilesJoinWithoutASeam) {
  const bw::Image tiles[] = {picture("RacingView_BG1.png"), picture("RacingView_BG2.png"),
                             picture("RacingView_BG3.png")};
  for (const bw::Image& tile : tiles) {
    ASSERT_EQ(tile.height, kRacingTileHeight);
    ASSERT_EQ(tile.width, tiles[0].width);
  }
  const int top = 0, bottom = kRacingTileHeight - 1;
  // Start, middle and finish tiles share their edge rows, so any of them joins any other as the
  // middle tile joins itself...
  for (const bw::Image& tile : tiles) {
    EXPECT_EQ(rowDifference(tile, top, tiles[1], top), 0);
    EXPECT_EQ(rowDifference(tile, bottom, tiles[1], bottom), 0);
  }
  // ...and the middle tile's top row follows on from its bottom row no more sharply than any two
  // neighbouring rows inside it.
  double sharpest = 0;
  for (int y = 0; y + 1 < kRacingTileHeight; ++y)
    sharpest = std::max(sharpest, rowDifference(tiles[1], y, tiles[1], y + 1));
  EXPECT_LE(rowDifference(tiles[1], bottom, tiles[1], top), sharpest);
}

TEST(RacingArt, EveryVehiclesBoxHoldsItsOwnLaneOnly) {
  for (const Vehicle v : testing::allVehicles()) {
    SCOPED_TRACE(testing::vehicleName(v));
    RacingRun run(v);
    bw::Sprite* vehicle = run.screen().vehicleSprite;
    const RacingVehicleRow* row = racingVehicleRow(v.isCar, v.number);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(vehicle->contentSize(), bw::Size(row->width, row->height));
    EXPECT_GT(vehicle->boundingBox().minY(), 0);
    for (int lane = 0; lane < 3; ++lane) {
      vehicle->setPositionX(kRacingLaneX[lane]);
      const bw::Rect box = vehicle->boundingBox();
      for (int other = 0; other < 3; ++other)
        EXPECT_EQ(box.containsPoint({kRacingLaneX[other], vehicle->positionY()}), other == lane);
    }
  }
}

}  // namespace
}  // namespace brimwash
