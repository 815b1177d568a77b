// The jigsaw's board as it is built: per-vehicle pictures and places, the pieces' layers, the
// side panel on wide screens, the first hint, and when touches start.
#include <cstdio>

#include "activities/jigsaw/jigsaw_table.h"
#include "engine/audio/recording_audio.h"
#include "tests/activities/jigsaw/jigsaw_fixture.h"

namespace brimwash {
namespace {

using testing::JigsawRun;
using testing::Vehicle;

// Builds the jigsaw screen for one vehicle after another and compares the finished board with
// literal numbers. Each test makes its own JigsawRun and reads the JIgSaw fields from it directly.
// The table below holds what differs between vehicles, while values common to all of them stand in
// the test bodies. The later tests let frames or seconds pass first, because the layer's centring
// and the start of touches come only after creation.
struct BoardCase {
  Vehicle vehicle;
  int pieceCount;
  float shadowY;
  float backY;
  float sidePanelY;
};

// The panel's y depends only on the kind, 301 for cars and 321 for bikes. The back picture stands
// at 352 except for car 8, at 302, and the shadow's y varies from car to car.
const BoardCase kBoards[] = {
    {{true, 1}, 14, 130, 352, 301},  {{true, 2}, 12, 160, 352, 301},
    {{true, 3}, 12, 130, 352, 301},  {{true, 4}, 12, 160, 352, 301},
    {{true, 5}, 12, 160, 352, 301},  {{true, 6}, 12, 130, 352, 301},
    {{true, 7}, 12, 175, 352, 301},  {{true, 8}, 12, 130, 302, 301},
    {{true, 9}, 10, 130, 352, 301},  {{true, 10}, 14, 150, 352, 301},
    {{false, 1}, 9, 150, 352, 321},  {{false, 2}, 9, 150, 352, 321},
    {{false, 3}, 9, 150, 352, 321},  {{false, 4}, 9, 150, 352, 321},
    {{false, 5}, 9, 150, 352, 321},  {{false, 6}, 9, 150, 352, 321},
    {{false, 7}, 9, 150, 352, 321},  {{false, 8}, 9, 150, 352, 321},
    {{false, 9}, 9, 150, 352, 321},  {{false, 10}, 11, 150, 352, 321},
    {{false, 11}, 8, 150, 352, 321},
};

// Piece numbers in file names start at 1, so 0 can mean a picture without one: car 3 gives
// J_Car3_Back.png, and with "Thumb" and 2 it gives J_Car3_Thumb2.png.
std::string picture(Vehicle v, const char* kind, int piece = 0) {
  char name[64];
  if (piece > 0)
    std::snprintf(name, sizeof name, "J_%s%d_%s%d.png", v.isCar ? "Car" : "Bike", v.number, kind,
                  piece);
  else
    std::snprintf(name, sizeof name, "J_%s%d_%s.png", v.isCar ? "Car" : "Bike", v.number, kind);
  return name;
}

TEST(JigsawBoard, BuildsEachVehiclesPicturesAndPieces) {
  for (const BoardCase& c : kBoards) {
    SCOPED_TRACE(testing::vehicleName(c.vehicle));
    JigsawRun run(c.vehicle);
    const JIgSaw& jigsaw = run.screen();
    // This has to be an ASSERT: the loop further down indexes the piece arrays up to the expected
    // count, and a shorter board would be read past its end.
    ASSERT_EQ(jigsaw.pieceCount, c.pieceCount);

    EXPECT_EQ(jigsaw.boardSprite->imageFile(), "R_BBg.png");
    EXPECT_EQ(jigsaw.boardSprite->position(), bw::Vec2(650, 384));
    const bw::Node* shadow = run.driver.firstByImage("J_Car_Sedow.png");
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->position(), bw::Vec2(632, c.shadowY));
    EXPECT_EQ(jigsaw.backSprite->imageFile(), picture(c.vehicle, "Back"));
    EXPECT_EQ(jigsaw.backSprite->position(), bw::Vec2(622, c.backY));
    EXPECT_EQ(jigsaw.sidePanel->imageFile(), "J_side-penal.png");
    EXPECT_EQ(jigsaw.sidePanel->position(), bw::Vec2(80, c.sidePanelY));
    // The slots are the same for every vehicle, even though the panel behind them is 20 points
    // higher for bikes.
    const float slotY[] = {420, 290.96f, 160, 30};
    for (int k = 0; k < JIgSaw::kSlotCount; ++k)
      EXPECT_EQ(jigsaw.slotPos[k], bw::Vec2(80, slotY[k]));

    const JigsawRow* row = jigsawRow(c.vehicle.isCar, c.vehicle.number);
    for (int i = 0; i < c.pieceCount; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(jigsaw.targetPos[i], bw::Vec2(row->targetPos[i].x, row->targetPos[i].y));
      // Every vehicle's targets lie within the bounds the description gives for all of them.
      EXPECT_GE(jigsaw.targetPos[i].x, 157.6f);
      EXPECT_LE(jigsaw.targetPos[i].x, 1076.8f);
      EXPECT_GE(jigsaw.targetPos[i].y, 187.2f);
      EXPECT_LE(jigsaw.targetPos[i].y, 518.4f);
      const bw::Sprite* thumb = jigsaw.thumbs[i];
      EXPECT_EQ(thumb->imageFile(), picture(c.vehicle, "Thumb", i + 1));
      EXPECT_EQ(thumb->localZOrder(), 1);
      // With the anchor at the bottom centre, a slot's y is where the thumbnail's lower edge
      // stands, whatever the picture's height.
      EXPECT_EQ(thumb->anchorPoint(), bw::Vec2(0.5f, 0));
      const bw::Sprite* piece = jigsaw.pieces[i];
      EXPECT_EQ(piece->imageFile(), picture(c.vehicle, "Use", i + 1));
      EXPECT_EQ(piece->localZOrder(), 10);
      EXPECT_EQ(piece->position(), JIgSaw::kPiecePark);
      const bw::Sprite* target = jigsaw.targetPieces[i];
      // The target is a second copy of the piece's picture, already on its place but fully
      // transparent, and layered above the pieces.
      EXPECT_EQ(target->imageFile(), piece->imageFile());
      EXPECT_EQ(target->localZOrder(), 12);
      EXPECT_EQ(target->position(), jigsaw.targetPos[i]);
      EXPECT_EQ(target->opacity(), 0);
    }
  }
}

// The two rows the game's description gives in full.
TEST(JigsawBoard, TheFirstCarAndBikeHaveTheirGivenTargets) {
  const std::vector<bw::Vec2> car1 = {
      {581.2f, 358.8f}, {622, 290.4f},    {630.4f, 268.8f}, {550, 352.8f}, {656.8f, 507.6f},
      {763.6f, 318},    {637.6f, 447.6f}, {263.2f, 334.8f}, {922, 426},    {925.6f, 381.6f},
      {437.2f, 458.4f}, {599.2f, 446.4f}, {376, 229.2f},    {913.6f, 228}};
  const std::vector<bw::Vec2> bike1 = {{329.2f, 392.4f}, {485.2f, 351.6f}, {608.8f, 349.2f},
                                       {668.8f, 454.8f}, {494.8f, 276},    {422.8f, 421.2f},
                                       {773.2f, 493.2f}, {380.8f, 258},    {898, 266.4f}};
  // The temporary run lives until the whole comparison is done, so the screen it owns is still
  // there when targetPos is read.
  EXPECT_EQ(JigsawRun({true, 1}).screen().targetPos, car1);
  EXPECT_EQ(JigsawRun({false, 1}).screen().targetPos, bike1);
}

TEST(JigsawBoard, CarriesTheSettingsPanelAndTheHintLayerAndTapsAboveTheTopThumbnail) {
  JigsawRun run({true, 3});
  run.driver.advanceFrames(2);
  const JIgSaw& jigsaw = run.screen();
  ASSERT_NE(jigsaw.settingPanel, nullptr);
  ASSERT_NE(jigsaw.hint, nullptr);
  EXPECT_EQ(jigsaw.settingPanel->parent(), &jigsaw);
  EXPECT_EQ(jigsaw.settingPanel->localZOrder(), 1000);
  EXPECT_EQ(jigsaw.hint->localZOrder(), 80);

  const bw::Sprite* hand = jigsaw.hint->tapHandSprite;
  // Slot 0 is the top one, at (80, 420), so the hand belongs at (80, 450).
  EXPECT_EQ(hand->position(), jigsaw.slotPos[0] + bw::Vec2(0, 30));
  EXPECT_EQ(hand->rotation(), 0);
  EXPECT_TRUE(hand->isVisible());
  // -1 means that no piece is held. lastShown is an index into thumbOrder, so 3 says that the
  // first four thumbnails are on offer.
  EXPECT_EQ(jigsaw.selectedPiece, -1);
  EXPECT_EQ(jigsaw.lastShown, 3);
}

struct ScreenCase {
  int width, height;
  float sidePanelScreenX;  // 80 + WidthAdjust / 3
  float widthAdjust;
};

TEST(JigsawBoard, TheSidePanelLeavesTheCentredPictureForTheScreensLeftEdge) {
  const ScreenCase kScreens[] = {
      {1300, 768, 80, 0}, {1920, 1080, 80 + 32.6667f / 3, 32.6667f}, {2048, 1536, 80, 0}};
  for (const ScreenCase& c : kScreens) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    JigsawRun run({false, 4}, testing::activityOptions({c.width, c.height}));
    run.driver.advanceFrames(2);  // the settings panel centres the layer
    const JIgSaw& jigsaw = run.screen();
    EXPECT_NEAR(jigsaw.sidePanel->anchorWorldPosition().x, c.sidePanelScreenX, 1e-3);
    // The thumbnail in the top slot has to move with the panel, or it would no longer lie on it.
    EXPECT_NEAR(jigsaw.thumbs[jigsaw.thumbOrder[0]]->anchorWorldPosition().x, c.sidePanelScreenX,
                1e-3);
    // The picture itself stays centred in the design area.
    EXPECT_NEAR(jigsaw.backSprite->anchorWorldPosition().x, 622 + c.widthAdjust, 1e-3);
  }
}

TEST(JigsawBoard, TakesTouchesFromTwoSecondsAfterCreation) {
  JigsawRun run({true, 1});
  // The order is shuffled, so the piece is taken from thumbOrder: only the first four entries have
  // a visible thumbnail to press.
  const int piece = run.screen().thumbOrder[0];
  run.driver.wait(1.9);
  run.down(piece);
  EXPECT_EQ(run.screen().selectedPiece, -1);
  EXPECT_TRUE(run.driver.effectsStarted().empty());
  // Ends the ignored touch, so that the press at 2.1 s is a new one.
  run.up();

  run.driver.wait(0.2);
  run.down(piece);
  EXPECT_EQ(run.screen().selectedPiece, piece);
  // Comparing the whole list also proves that the early press added no sound later.
  EXPECT_EQ(run.driver.effectsStarted(), std::vector<std::string>{"TapSound.mp3"});
}

TEST(JigsawBoard, AVehicleWithoutARowGivesAnEmptyBoardAndALogLine) {
  JigsawRun run({true, 13});
  EXPECT_TRUE(run.driver.hasLogLine("JIgSaw: no jigsaw for car 13; the board stays empty"));
  const JIgSaw& jigsaw = run.screen();
  EXPECT_EQ(jigsaw.pieceCount, 0);
  EXPECT_TRUE(jigsaw.thumbs.empty());
  // Without this wait the drag would be ignored for coming too early, and would prove nothing
  // about the empty board.
  run.waitForTouches();
  // Starts where the top slot's thumbnail would be, 60 points above its lower edge.
  run.driver.drag(run.world({80, 480}), run.world({600, 300}), 0.3);
  EXPECT_EQ(jigsaw.selectedPiece, -1);
  // Having no pieces left to place must not count as a finished puzzle.
  EXPECT_FALSE(solveJigsaw(run.driver).completed);
}

}  // namespace
}  // namespace brimwash
