// The wash as it is built: the vehicle's sprites in their drawing order and places from the
// tables, the tools waiting out of sight, and no input for the first 2 s.
#include <algorithm>

#include "engine/core/input.h"
#include "tests/activities/wash/wash_fixture.h"

namespace brimwash {
namespace {

using testing::Vehicle;
using testing::WashRun;

// Builds the wash for one chosen vehicle at a time and reads the sprites straight from the
// screen's own fields. WashRun takes the vehicle, its screen() gives the Cleaning under test, and
// its driver moves time on where a test needs it. Expected places come from the same table rows
// the screen is built from, turned into engine vectors here, while a separate test pins a few rows
// to plain numbers so that a wrong table cannot pass by agreeing with itself. The later tests
// cover drawing order, the waiting tools, the start of input and a vehicle without a row.
bw::Vec2 vec(WashPoint p) { return {p.x, p.y}; }

struct VehicleCase {
  Vehicle vehicle;
  const char* picture;
  const char* dirt;
  const char* mud;
  const char* water;
  const char* shadow;
  // Only the height differs between cases; the shadow's x is 691.6 for both kinds of vehicle.
  float shadowY;
};

// The plain TESTs below can use the same suite name, because gtest registers this one under its
// prefix, as CarAndBike/WashBuild.
class WashBuild : public ::testing::TestWithParam<VehicleCase> {};

// Car and motorbike of the same number: different pictures, table rows and shadow heights; the
// vehicle itself always stands at (694, 336).
TEST_P(WashBuild, UsesTheVehiclesPicturesTableRowsAndShadow) {
  const VehicleCase c = GetParam();
  WashRun run(c.vehicle);
  Cleaning& wash = run.screen();
  EXPECT_EQ(wash.vehicleSprite->imageFile(), c.picture);
  EXPECT_EQ(wash.dirtSprite->imageFile(), c.dirt);
  EXPECT_EQ(wash.wheelDirt[1]->imageFile(), c.mud);
  EXPECT_EQ(wash.waterSprite->imageFile(), c.water);
  EXPECT_EQ(wash.shadowSprite->imageFile(), c.shadow);
  EXPECT_EQ(wash.shadowSprite->position(), (bw::Vec2{691.6f, c.shadowY}));
  EXPECT_EQ(wash.vehicleSprite->position(), (bw::Vec2{694, 336}));
  EXPECT_EQ(wash.dirtSprite->position(), (bw::Vec2{694, 336}));
  EXPECT_EQ(wash.waterSprite->position(), (bw::Vec2{694, 336}));

  // Both lookups are dereferenced unchecked, so each case must name a vehicle that has a row: cars
  // 1 to 10 or motorbikes 1 to 11.
  const WheelGrassRow& wheels = *wheelGrassRow(c.vehicle.isCar, c.vehicle.number);
  const FoamRow& foam = *foamRow(c.vehicle.isCar, c.vehicle.number);
  for (int w = 0; w < 2; ++w) EXPECT_EQ(wash.wheelDirt[w]->position(), vec(wheels.wheelPos[w]));
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(wash.grass[k]->position(), vec(wheels.grassPos[k]));
    EXPECT_EQ(wash.grass[k]->imageFile(), "C_Grass1.png");
    // Tufts 0 to 2 stand round the first wheel and 3 to 5 round the second, whose tufts are
    // mirrored: tuft 2 is unflipped, tuft 3 flipped.
    EXPECT_EQ(wash.grass[k]->flipX(), k >= 3) << "tuft " << k;
    EXPECT_EQ(wash.tyreFoam[k]->position(), vec(foam.tyreFoamPos[k]));
    EXPECT_FLOAT_EQ(wash.tyreFoam[k]->scale(), 1.15f);
    EXPECT_EQ(wash.tyreFoam[k]->opacity(), 0);
  }
  // Foam is in place from the start but fully transparent; the later phases only raise its
  // opacity.
  for (int i = 0; i < 27; ++i) {
    EXPECT_EQ(wash.bodyFoam[i]->position(), vec(foam.foamPos[i]));
    EXPECT_EQ(wash.bodyFoam[i]->opacity(), 0);
  }
  EXPECT_EQ(wash.waterSprite->opacity(), 0);
}

// Two numbers for each kind, so that a picture name built from the wrong kind or the wrong number
// fails. The generated names must be unique and hold only letters, digits and underscores, as
// gtest demands.
INSTANTIATE_TEST_SUITE_P(CarAndBike, WashBuild,
                         ::testing::Values(VehicleCase{{true, 1},
                                                       "C_Car1.png",
                                                       "C_Car1_Dirt.png",
                                                       "C_Car1_WheelDirt.png",
                                                       "C_Water_Car1.png",
                                                       "R_Car_Sedow.png",
                                                       158},
                                           VehicleCase{{false, 1},
                                                       "C_Bike1.png",
                                                       "C_Bike1_Dirt.png",
                                                       "C_Bike1_WheelDirt.png",
                                                       "C_Water_Bike1.png",
                                                       "R_Bike_Sedow.png",
                                                       138},
                                           VehicleCase{{true, 9},
                                                       "C_Car9.png",
                                                       "C_Car9_Dirt.png",
                                                       "C_Car9_WheelDirt.png",
                                                       "C_Water_Car9.png",
                                                       "R_Car_Sedow.png",
                                                       158},
                                           VehicleCase{{false, 9},
                                                       "C_Bike9.png",
                                                       "C_Bike9_Dirt.png",
                                                       "C_Bike9_WheelDirt.png",
                                                       "C_Water_Bike9.png",
                                                       "R_Bike_Sedow.png",
                                                       138}),
                         [](const auto& test) { return testing::vehicleName(test.param.vehicle); });

// Some of these are the last entries of their arrays (tuft 5, foam spot 26), which would shift if
// an earlier entry were dropped.
TEST(WashBuild, TheTablesGiveCarOneAndMotorbikeOneAsTheGameHasThem) {
  const WheelGrassRow& car = *wheelGrassRow(true, 1);
  EXPECT_EQ(vec(car.wheelPos[1]), (bw::Vec2{992.8f, 211.2f}));
  EXPECT_EQ(vec(car.grassPos[5]), (bw::Vec2{990, 166}));
  EXPECT_EQ(vec(foamRow(true, 1)->foamPos[26]), (bw::Vec2{814, 289.2f}));
  const WheelGrassRow& bike = *wheelGrassRow(false, 1);
  EXPECT_EQ(vec(bike.wheelPos[0]), (bw::Vec2{412, 234}));
  EXPECT_EQ(vec(bike.grassPos[3]), (bw::Vec2{984.4f, 327.6f}));
  EXPECT_EQ(vec(foamRow(false, 1)->tyreFoamPos[1]), (bw::Vec2{337.6f, 254.4f}));
}

// Shadow, vehicle, dirt, both muds, tufts and tyre foam interleaved, 27 body-foam spots, the wet
// layer; then the tools above them; the contact patch behind the background.
TEST(WashBuild, DrawsTheVehiclesSpritesInTheTablesOrder) {
  WashRun run({false, 4});
  Cleaning& wash = run.screen();
  // Listed from back to front, by pointer, so the comparison is about these very sprites and not
  // about equal-looking ones.
  std::vector<const bw::Node*> expected{wash.bgSprite,   wash.shadowSprite, wash.vehicleSprite,
                                        wash.dirtSprite, wash.wheelDirt[0], wash.wheelDirt[1]};
  for (int k = 0; k < 6; ++k) {
    expected.push_back(wash.grass[k]);
    expected.push_back(wash.tyreFoam[k]);
  }
  for (const bw::Sprite* spot : wash.bodyFoam) expected.push_back(spot);
  expected.push_back(wash.waterSprite);
  for (const bw::Sprite* tool : wash.tools) expected.push_back(tool);

  // Children that are not expected here are skipped, so others may stand in between. A sprite that
  // is no direct child of the screen makes this list shorter and fails the comparison too.
  std::vector<const bw::Node*> drawn;
  for (const auto& child : wash.children())
    if (std::find(expected.begin(), expected.end(), child.get()) != expected.end())
      drawn.push_back(child.get());
  EXPECT_EQ(drawn, expected);
  // The contact patch is not in the list above, so its place is checked on its own: first of all
  // children, with a z order far below the rest.
  EXPECT_EQ(wash.children().front().get(), wash.hitBrush);
  EXPECT_EQ(wash.hitBrush->localZOrder(), -100);
  EXPECT_FLOAT_EQ(wash.hitBrush->scale(), 3);
}

TEST(WashBuild, ToolsWaitAThousandPointsRightOfTheirPlacesAndToolZeroSlidesIn) {
  WashRun run({true, 3});
  Cleaning& wash = run.screen();
  // Starts at 1 because tool 0 slides in unasked and is checked after the wait.
  for (int i = 1; i < 5; ++i) {
    EXPECT_EQ(wash.tools[i]->position(), (wash.toolPos[i] + bw::Vec2{1000, 0})) << "tool " << i;
    EXPECT_EQ(wash.tools[i]->tag(), Cleaning::kToolReadyTag);
    // Picture numbers run one ahead of the index: tool 1 shows C_PanelItem2.png.
    EXPECT_EQ(wash.tools[i]->imageFile(), "C_PanelItem" + std::to_string(i + 1) + ".png");
  }
  // The long tool's resting place is itself right of the 1300-point design area, so while waiting
  // it stands at x 2700.4.
  EXPECT_EQ(wash.toolPos[2], (bw::Vec2{1700.4f, 402.4f}));
  // By 0.6 s the slide must be over, with tool 0 exactly on its place.
  run.driver.wait(0.6);
  EXPECT_EQ(wash.tools[0]->position(), (bw::Vec2{1224.4f, 452.4f}));
  EXPECT_EQ(run.driver.effectsStarted().front(), "panel_come.mp3");
}

// No listener at all during the first 2 s; from then on the tool can be picked up.
TEST(WashBuild, TakesNoTouchForTwoSeconds) {
  WashRun run({true, 2});
  Cleaning& wash = run.screen();
  // 1.9 s and then 0.2 s more put the two checks on either side of the 2 s mark, at 1.9 and 2.1 s.
  run.driver.wait(1.9);
  EXPECT_EQ(wash.touchListener, nullptr);
  run.down(wash.toolPos[0]);
  EXPECT_FALSE(wash.isToolHeld);
  // Ends the ignored touch, so that the next one is a new touch and not a finger already down.
  run.up();
  run.driver.wait(0.2);
  // Stops the test here if there is no listener, since the next line reads through the pointer.
  ASSERT_NE(wash.touchListener, nullptr);
  EXPECT_FALSE(wash.touchListener->swallowsTouches());
  run.down(wash.toolPos[0]);
  EXPECT_TRUE(wash.isToolHeld);
  // The held tool carries its own index as its tag, and is lifted to z order 100 while in the
  // hand.
  EXPECT_EQ(wash.dragTool->tag(), 0);
  EXPECT_EQ(wash.dragTool->localZOrder(), 100);
}

// A number without a row (the vehicle selection offers none) leaves every place at (0, 0) and the
// tyre foam parked, and the screen still builds.
TEST(WashBuild, AVehicleWithoutARowLeavesItsPointsAtTheOrigin) {
  // The car rows end at 10, so 11 has none, although motorbike 11 does.
  WashRun run({true, 11});
  Cleaning& wash = run.screen();
  EXPECT_EQ(wash.grass[2]->position(), (bw::Vec2{0, 0}));
  EXPECT_EQ(wash.wheelDirt[0]->position(), (bw::Vec2{0, 0}));
  EXPECT_EQ(wash.bodyFoam[5]->position(), (bw::Vec2{0, 0}));
  // Unlike the other sprites, tyre foam falls back to the parking place and not to the origin.
  EXPECT_EQ(wash.tyreFoam[4]->position(), Cleaning::kPark);
}

}  // namespace
}  // namespace brimwash
