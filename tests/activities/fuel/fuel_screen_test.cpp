// The station as it is built: each vehicle's pictures with its cap and valve from the table, the
// pumps waiting, the hand on the cap, the gauge out of sight; and the pictures lined up so that
// the cap, the valve stem, the nozzle's tip and the hose's end meet where the rules put them.
#include <algorithm>
#include <string>

#include "activities/fuel/fuel_table.h"
#include "engine/core/layer.h"
#include "engine/image/png.h"
#include "engine/widgets/progress_bar.h"
#include "tests/activities/fuel/fuel_fixture.h"

namespace brimwash {
namespace {

using testing::FuelRun;
using testing::Vehicle;

struct BuildCase {
  Vehicle vehicle;
  bw::Vec2 cap, valve;  // as the table gives them, or where they were made
  const char* body;
  const char* closedCap;
  const char* tyre;
};

const BuildCase kBuilds[] = {
    {{true, 1},
     {287, 331},
     {836, 76},
     "PetrolView_Car_1_1.png",
     "PetrolView_Car_1_2.png",
     "PetrolView_WheelAirCar1.png"},
    {{true, 7},
     {187, 327},
     {832, 50},
     "PetrolView_Car_7_1.png",
     "PetrolView_Car_7_2.png",
     "PetrolView_WheelAirCar1.png"},
    {{true, 10},
     {218, 288},
     {823, 54},
     "PetrolView_Car_10_1.png",
     "PetrolView_Car_10_2.png",
     "PetrolView_WheelAirCar1.png"},
    {{false, 1},
     {614, 417},
     {849, 63},
     "PetrolView_Bike_1_1.png",
     "PetrolView_BikePetrolTank1.png",
     "PetrolView_WheelAirBike1.png"},
    {{false, 5},
     {632, 401},
     {864, 65},
     "PetrolView_Bike_5_1.png",
     "PetrolView_BikePetrolTank1.png",
     "PetrolView_WheelAirBike1.png"},
    {{false, 11},
     {534, 405},
     {934, 66},
     "PetrolView_Bike_11_1.png",
     "PetrolView_BikePetrolTank1.png",
     "PetrolView_WheelAirBike1.png"},
    // Numbers past the table: cap and tyre stay where they were made.
    {{true, 11},
     {613, 30},
     {613, 30},
     "PetrolView_Car_11_1.png",
     "PetrolView_Car_11_2.png",
     "PetrolView_WheelAirCar1.png"},
    {{false, 12},
     {555, 30},
     {555, 30},
     "PetrolView_Bike_12_1.png",
     "PetrolView_BikePetrolTank1.png",
     "PetrolView_WheelAirBike1.png"},
};

TEST(FuelStation, BuildsEachVehicleWithItsCapAndValveFromTheTable) {
  for (const BuildCase& c : kBuilds) {
    SCOPED_TRACE(testing::vehicleName(c.vehicle));
    FuelRun run(c.vehicle);
    const PetrolView& station = run.screen();
    EXPECT_EQ(station.tankSprite->position(), c.cap);
    EXPECT_EQ(station.wheelAirSprite->position(), c.valve);
    EXPECT_EQ(station.tankSprite->imageFile(), c.closedCap);
    EXPECT_EQ(station.wheelAirSprite->imageFile(), c.tyre);
    EXPECT_EQ(station.vehicleSprite->imageFile(), c.body);

    const bw::Vec2 stand = c.vehicle.isCar ? bw::Vec2{537, 30} : bw::Vec2{555, 30};
    EXPECT_EQ(station.vehicleSprite->position(), stand);
    EXPECT_EQ(station.vehicleSprite->anchorPoint(), bw::Vec2(0.5f, 0));
    EXPECT_EQ(station.vehicleSprite->localZOrder(), 2);
    // The shadow is the vehicle's child, behind it, near its bottom centre.
    ASSERT_EQ(station.vehicleSprite->childCount(), 1u);
    const bw::Node* shadow = station.vehicleSprite->children()[0].get();
    const float half = station.vehicleSprite->contentSize().width / 2;
    EXPECT_EQ(shadow->localZOrder(), -1);
    EXPECT_EQ(shadow->position(),
              c.vehicle.isCar ? bw::Vec2(half + 10, 14) : bw::Vec2(half + 6, 9));
    // The hand taps on the cap.
    EXPECT_EQ(run.hint().tapHandSprite->position(), c.cap);
  }
  // Out of the table the pictures are missing too, and both are logged.
  FuelRun past({true, 11});
  EXPECT_TRUE(past.driver.hasLogLine(
      "PetrolView: no cap and valve for car 11; they stay where they were made"));
}

TEST(FuelStation, StartsWithBothPumpsWaitingAndTheGaugeOutOfSight) {
  FuelRun run({true, 3});
  PetrolView& station = run.screen();
  EXPECT_EQ(station.wheelStep, 1);
  EXPECT_FALSE(station.isDragging);
  EXPECT_EQ(station.guardSprite, station.bgSprite);
  EXPECT_EQ(station.bgSprite->imageFile(), "PetrolView_BG.png");
  EXPECT_EQ(station.bgSprite->position(), bw::Vec2(650, 384));
  ASSERT_EQ(station.pumps.size(), 2u);
  const struct {
    const char* picture;
    bw::Vec2 position;
  } pumps[] = {{"PetrolView_Petrol2.png", {913, 487}}, {"PetrolView_Airpump1.png", {1160, 448}}};
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(run.pump(i).imageFile(), pumps[i].picture);
    EXPECT_EQ(run.pump(i).position(), pumps[i].position);
    EXPECT_EQ(run.pump(i).opacity(), PetrolView::kNotOffered);
    EXPECT_EQ(run.pump(i).tag(), 0);
  }
  // The scenery pump is a third picture of the petrol pump, never one of the two.
  EXPECT_EQ(run.driver.findByImage("PetrolView_Petrol2.png").size(), 2u);

  EXPECT_EQ(station.gaugeFrame->position(), PetrolView::kGaugeParked);
  EXPECT_EQ(station.gaugeFrame->localZOrder(), 50);
  EXPECT_EQ(station.gaugeBar->percentage(), 0);
  EXPECT_EQ(station.gaugeBar->midpoint(), bw::Vec2(0.5f, 0));
  EXPECT_EQ(station.gaugeBar->barChangeRate(), bw::Vec2(0, 1));
  const bw::Size frame = station.gaugeFrame->contentSize();
  EXPECT_EQ(station.gaugeBar->position(), bw::Vec2(frame.width / 2, frame.height / 2));

  EXPECT_EQ(station.settingPanel->localZOrder(), 1000);
  EXPECT_EQ(station.hint->localZOrder(), 80);
  for (const HintAnimation* arrows : station.arrowHints) {
    ASSERT_NE(arrows, nullptr);
    EXPECT_EQ(arrows->localZOrder(), 20);
  }
  // The back key does nothing here.
  run.driver.pressBack();
  run.driver.advanceFrames(1);
  EXPECT_EQ(run.driver.sceneName(), "PetrolView");
}

// --- The pictures and the rules' offsets ---------------------------------------------------------

struct Png {
  bw::Image image;
  explicit Png(const std::string& name) {
    EXPECT_TRUE(bw::decodePng(std::string(BW_TEST_ASSETS) + "/" + name, image)) << name;
  }
  // The alpha at a point given from the bottom-left corner (y up), as the layer counts.
  int alphaAt(double x, double y) const {
    const int px = int(x), py = image.height - 1 - int(y);
    if (px < 0 || py < 0 || px >= image.width || py >= image.height) return 0;
    return image.rgba[(size_t(py) * image.width + px) * 4 + 3];
  }
};

// Every vehicle's picture shows its cap's socket round the cap point and its valve stem where
// the hose comes to rest; the shared tyre and cap pictures carry the stem and the open filler.
TEST(FuelPictures, EveryVehicleHasItsCapAndValveStemWhereTheRulesReachThem) {
  for (const FuelRow& row : kFuelRows) {
    const std::string n = std::to_string(row.number);
    SCOPED_TRACE((row.isCar ? "car " : "bike ") + n);
    const Png body(row.isCar ? "PetrolView_Car_" + n + "_1.png"
                             : "PetrolView_Bike_" + n + "_1.png");
    const bw::Vec2 stand = row.isCar ? bw::Vec2{537, 30} : bw::Vec2{555, 30};
    const double left = stand.x - body.image.width / 2.0;
    auto alpha = [&](double x, double y) { return body.alphaAt(x - left, y - stand.y); };
    // The socket is 32 points round: the cap picture (76 across) covers it but for its rim.
    for (bw::Vec2 d :
         {bw::Vec2{0, 0}, bw::Vec2{30, 0}, bw::Vec2{-30, 0}, bw::Vec2{0, 30}, bw::Vec2{0, -30}})
      EXPECT_EQ(alpha(row.cap.x + d.x, row.cap.y + d.y), 255) << d.x << "," << d.y;
    const double stemX = row.valve.x - kWheelAirWidth / 2.0 + 21, stemY = row.valve.y + 15;
    EXPECT_EQ(alpha(stemX, stemY), 255);
    // The front tyre touches the ground below the valve point, on the picture's bottom rows.
    EXPECT_EQ(alpha(row.valve.x, row.valve.y - kValveAboveGround + 3), 255);
    EXPECT_EQ(alpha(row.valve.x, row.valve.y - kValveAboveGround - 8), 0);
  }
  for (const char* tyre : {"PetrolView_WheelAirCar1.png", "PetrolView_WheelAirBike3.png"}) {
    const Png overlay(tyre);
    ASSERT_EQ(overlay.image.width, kWheelAirWidth) << tyre;
    EXPECT_EQ(overlay.alphaAt(21, kWheelAirHeight / 2.0 + 15), 255) << tyre;
  }
  // The nozzle's tip is its bottom-left corner, and it rests 5 left of and 15 below the cap
  // point: inside the open filler's dark hole.
  EXPECT_GT(Png("PetrolView_PetrolPipe1.png").alphaAt(2, 2), 200);
  const Png open("PetrolView_BikePetrolTank2.png");
  const int hole = (open.image.height - 1 - int(open.image.height / 2.0 - 15)) * open.image.width +
                   int(open.image.width / 2.0 - 5);
  EXPECT_LT(open.image.rgba[size_t(hole) * 4], 60);  // dark
  // The hose's end is at its anchor (1 % across, 14 % up).
  const Png hose("PetrolView_AirpumpPipe1.png");
  EXPECT_GT(hose.alphaAt(0.01 * hose.image.width + 1, 0.14 * hose.image.height), 200);
}

// Every vehicle stands whole on a 4:3 screen (the layer's x 0 is its left edge) and leaves the
// pumps' heads (their signs, displays and nozzles, from y 500 up) in sight above it.
TEST(FuelPictures, EveryVehicleStaysOnA43ScreenAndUnderThePumpsHeads) {
  for (const FuelRow& row : kFuelRows) {
    const std::string n = std::to_string(row.number);
    SCOPED_TRACE((row.isCar ? "car " : "bike ") + n);
    const Png body(row.isCar ? "PetrolView_Car_" + n + "_1.png"
                             : "PetrolView_Bike_" + n + "_1.png");
    const double left = (row.isCar ? 537 : 555) - body.image.width / 2.0;
    int leftmost = body.image.width, highest = 0;
    for (int y = 0; y < body.image.height; ++y)
      for (int x = 0; x < body.image.width; ++x)
        if (body.alphaAt(x, y) > 16)
          leftmost = std::min(leftmost, x), highest = std::max(highest, y);
    EXPECT_GE(left + leftmost, 0);
    EXPECT_LE(30 + highest, 500);
  }
}

}  // namespace
}  // namespace brimwash
