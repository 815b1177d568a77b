// The jigsaw table and the pieces cut along it: the given rows, the bounds, pieces that line up
// with the finished picture when placed on their targets, and pieces that cover the vehicle.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>

#include "activities/jigsaw/jigsaw_table.h"
#include "tools/artgen/jigsaw_art.h"
#include "tools/artgen/pictures.h"
#include "tests/tools/artgen/artgen_fixture.h"
#include "tools/artgen/vehicle_model.h"

using artgen::testing::alphaAt;
using artgen::testing::picture;

TEST(JigsawTable, KeepsTheGivenRowsAndPieceCounts) {
  const JigsawRow* car1 = jigsawRow(true, 1);
  const JigsawRow* bike1 = jigsawRow(false, 1);
  ASSERT_TRUE(car1 && bike1);
  const JigsawPoint car1Targets[] = {
      {581.2f, 358.8f}, {622, 290.4f},    {630.4f, 268.8f}, {550, 352.8f}, {656.8f, 507.6f},
      {763.6f, 318},    {637.6f, 447.6f}, {263.2f, 334.8f}, {922, 426},    {925.6f, 381.6f},
      {437.2f, 458.4f}, {599.2f, 446.4f}, {376, 229.2f},    {913.6f, 228}};
  const JigsawPoint bike1Targets[] = {{329.2f, 392.4f}, {485.2f, 351.6f}, {608.8f, 349.2f},
                                      {668.8f, 454.8f}, {494.8f, 276},    {422.8f, 421.2f},
                                      {773.2f, 493.2f}, {380.8f, 258},    {898, 266.4f}};
  ASSERT_EQ(car1->pieceCount, 14);
  for (int i = 0; i < 14; ++i) {
    EXPECT_EQ(car1->targetPos[i].x, car1Targets[i].x) << i;
    EXPECT_EQ(car1->targetPos[i].y, car1Targets[i].y) << i;
  }
  ASSERT_EQ(bike1->pieceCount, 9);
  for (int i = 0; i < 9; ++i) {
    EXPECT_EQ(bike1->targetPos[i].x, bike1Targets[i].x) << i;
    EXPECT_EQ(bike1->targetPos[i].y, bike1Targets[i].y) << i;
  }
  const int carPieces[10] = {14, 12, 12, 12, 12, 12, 12, 12, 10, 14};
  for (int n = 1; n <= 10; ++n)
    EXPECT_EQ(jigsawRow(true, n)->pieceCount, carPieces[n - 1]) << "car " << n;
  for (int n = 1; n <= 11; ++n)
    EXPECT_EQ(jigsawRow(false, n)->pieceCount, n == 10 ? 11 : n == 11 ? 8 : 9) << "bike " << n;
  EXPECT_EQ(jigsawRow(true, 8)->basePos.y, 302);
  EXPECT_EQ(jigsawRow(true, 7)->basePos.y, 352);
  // Numbers the vehicle selection never offers have no row.
  EXPECT_EQ(jigsawRow(true, 0), nullptr);
  EXPECT_EQ(jigsawRow(true, 11), nullptr);
  EXPECT_EQ(jigsawRow(false, 12), nullptr);
  EXPECT_EQ(std::size(kJigsawRows), 21u);
}

TEST(JigsawTable, TargetsStayInBoundsAndPiecesAreBigEnoughToGrab) {
  for (const JigsawRow& row : kJigsawRows) {
    for (int i = 0; i < row.pieceCount; ++i) {
      const JigsawPoint t = row.targetPos[i];
      const JigsawSize s = row.pieceSize[i];
      SCOPED_TRACE(std::string(row.isCar ? "car " : "bike ") + std::to_string(row.number) +
                   " piece " + std::to_string(i + 1));
      EXPECT_GE(t.x, kJigsawTargetMin.x);
      EXPECT_LE(t.x, kJigsawTargetMax.x);
      EXPECT_GE(t.y, kJigsawTargetMin.y);
      EXPECT_LE(t.y, kJigsawTargetMax.y);
      EXPECT_GE(std::min(s.width, s.height), artgen::kMinPieceSide);
      // Whole pixels, so the piece's picture is exactly its window.
      EXPECT_EQ(s.width, std::floor(s.width));
      EXPECT_EQ(s.height, std::floor(s.height));
    }
  }
}

TEST(JigsawPieces, AreTheirWindowAndTogetherCoverTheVehicle) {
  for (const JigsawRow& row : kJigsawRows) {
    SCOPED_TRACE(std::string(row.isCar ? "car " : "bike ") + std::to_string(row.number));
    // The whole vehicle fits on its base picture, or its pieces would be cut short.
    double x0, y0, x1, y1;
    artgen::vehicleModel(row.isCar, row.number).bounds(x0, y0, x1, y1);
    EXPECT_GE(x0, row.basePos.x - artgen::kJigsawBaseWidth / 2.0);
    EXPECT_LE(x1, row.basePos.x + artgen::kJigsawBaseWidth / 2.0);
    EXPECT_GE(y0, row.basePos.y - artgen::kJigsawBaseHeight / 2.0);
    EXPECT_LE(y1, row.basePos.y + artgen::kJigsawBaseHeight / 2.0);
    for (int i = 0; i < row.pieceCount; ++i) {
      const artgen::Picture& use = picture(jigsawPictureName(row.isCar, row.number, "Use", i + 1));
      EXPECT_EQ(use.width, int(row.pieceSize[i].width));
      EXPECT_EQ(use.height, int(row.pieceSize[i].height));
    }
    EXPECT_GT(artgen::jigsawCoverage(row), 0.995);
  }
}

// A piece drawn centred on its target shows what the finished picture shows there: compared
// through the alpha of both, which a piece cut from the wrong place (or for a picture that
// stands elsewhere, like car 8's) does not match.
TEST(JigsawPieces, LineUpWithTheFinishedPictureOnTheirTargets) {
  for (const JigsawRow& row : kJigsawRows) {
    SCOPED_TRACE(std::string(row.isCar ? "car " : "bike ") + std::to_string(row.number));
    cairo_surface_t* front = artgen::renderPicture(
        picture(jigsawPictureName(row.isCar, row.number, "Front")));
    for (int i = 0; i < row.pieceCount; ++i) {
      cairo_surface_t* piece = artgen::renderPicture(
          picture(jigsawPictureName(row.isCar, row.number, "Use", i + 1)));
      const JigsawPoint t = row.targetPos[i];
      const JigsawSize s = row.pieceSize[i];
      // The piece's top-left pixel in the finished picture.
      const double left = t.x - s.width / 2 - (row.basePos.x - artgen::kJigsawBaseWidth / 2.0);
      const double top = (row.basePos.y + artgen::kJigsawBaseHeight / 2.0) - (t.y + s.height / 2);
      long differing = 0, opaque = 0;
      for (int y = 0; y < int(s.height); ++y)
        for (int x = 0; x < int(s.width); ++x) {
          const int a = alphaAt(piece, x, y);
          const int b = alphaAt(front, int(std::lround(left + x)), int(std::lround(top + y)));
          opaque += a > 128;
          differing += std::abs(a - b) > 128;
        }
      EXPECT_GT(opaque, 0) << "piece " << i + 1 << " shows nothing";
      EXPECT_LT(differing, (s.width * s.height) / 100) << "piece " << i + 1;
      cairo_surface_destroy(piece);
    }
    cairo_surface_destroy(front);
  }
}
