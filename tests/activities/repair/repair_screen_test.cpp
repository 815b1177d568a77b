// The repair screen as it is built: the part and dirt tables on screen, the z-orders per vehicle,
// the battery marker, the puddle under the rear wheel, the tool panel and its two pages, and no
// input for the first 2 s.
#include "activities/repair/repair_table.h"
#include "tests/activities/repair/repair_fixture.h"

namespace brimwash {
namespace {

using testing::RepairRun;
using testing::Vehicle;

// Names come out in list order with repeats kept, so comparing the result with a literal list
// checks the order and the number of the sprites as well as their pictures.
std::vector<std::string> images(const std::vector<bw::RefPtr<bw::Sprite>>& sprites) {
  std::vector<std::string> out;
  for (const auto& s : sprites) out.push_back(s->imageFile());
  return out;
}

// The fixed order matters beyond the pictures, because the positions, the z-orders and the lamp
// below are all looked up by index in the same list.
TEST(RepairScreenTest, BuildsCarTwoFromItsFiveParts) {
  RepairRun run({true, 2});
  const Repairing& r = run.screen();
  EXPECT_EQ(
      images(r.partSprites),
      (std::vector<std::string>{"R_Car2_Vehicle1.png", "R_Car2_Vehicle2.png", "R_Car2_Vehicle3.png",
                                "R_Car2_Vehicle4.png", "R_Car2_Vehicle5.png"}));
  const bw::Vec2 places[] = {
      {436, 220.8f}, {962, 220.8f}, {656.8f, 338.4f}, {1099, 283}, {1106.8f, 325.2f}};
  const int z[] = {2, 3, 2, 2, 2};  // car 2 raises only its front wheel
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(r.partSprites[i]->position(), places[i]) << i;
    EXPECT_EQ(r.partSprites[i]->localZOrder(), z[i]) << i;
  }
  // Compares pointers, so the lamp has to be the fifth part sprite itself and not another sprite
  // at the same place.
  EXPECT_EQ(r.lampPart(), r.partSprites[4].get());
  EXPECT_EQ(r.batterySprite->position(), (bw::Vec2{388, 359.6f}));
}

// Bike 11 uses its first picture for two parts, so its list has five entries from four files; the
// four-part cars have four.
TEST(RepairScreenTest, PlacesPartsMarkerAndPuddlePerVehicle) {
  struct Case {
    Vehicle vehicle;
    std::vector<std::string> parts;
    // Runs parallel to the parts: entry i is the z-order of part i.
    std::vector<int> z;
    bw::Vec2 battery, puddle;
  } cases[] = {
      {{true, 1},
       {"R_Car1_Vehicle1.png", "R_Car1_Vehicle2.png", "R_Car1_Vehicle3.png", "R_Car1_Vehicle4.png"},
       {3, 3, 2, 2},
       {388, 399.6f},
       {436, 270.8f}},
      {{true, 7},
       {"R_Car7_Vehicle1.png", "R_Car7_Vehicle2.png", "R_Car7_Vehicle3.png", "R_Car7_Vehicle4.png"},
       {3, 3, 2, 2},
       {388, 359.6f},
       {384, 286}},
      {{true, 8},
       {"R_Car8_Vehicle1.png", "R_Car8_Vehicle2.png", "R_Car8_Vehicle3.png", "R_Car8_Vehicle4.png"},
       {3, 3, 2, 2},
       {388, 339.6f},
       {436, 270.8f}},
      {{false, 11},
       {"R_Bike11_Vehicle1.png", "R_Bike11_Vehicle1.png", "R_Bike11_Vehicle2.png",
        "R_Bike11_Vehicle3.png", "R_Bike11_Vehicle4.png"},
       {2, 2, 2, 1, 2},
       Repairing::kOutOfSight,
       {421, 346}},
      {{false, 3},
       {"R_Bike3_Vehicle1.png", "R_Bike3_Vehicle2.png", "R_Bike3_Vehicle3.png",
        "R_Bike3_Vehicle4.png", "R_Bike3_Vehicle5.png"},
       {2, 2, 2, 1, 2},
       Repairing::kOutOfSight,
       {421, 346}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::vehicleName(c.vehicle));
    RepairRun run(c.vehicle);
    const Repairing& r = run.screen();
    EXPECT_EQ(images(r.partSprites), c.parts);
    // The picture check above does not stop the test when it fails, and this loop indexes the
    // sprites by the length of the expected list, so a case must not give more z-orders than the
    // vehicle has parts.
    for (size_t i = 0; i < c.z.size(); ++i) EXPECT_EQ(r.partSprites[i]->localZOrder(), c.z[i]) << i;
    EXPECT_EQ(r.batterySprite->position(), c.battery);
    EXPECT_EQ(r.oilPuddle->position(), c.puddle);
    // Tool 7 works on the battery marker, so for a motorbike both are expected out of sight, and
    // for a car both have a real place.
    EXPECT_EQ(run.tool(6).position(),
              (c.vehicle.isCar ? bw::Vec2{114.4f, 240} : Repairing::kOutOfSight));
  }
}

// The cases differ from one another only at some points: car 5 has the metal, welder and fourth
// scratch points of car 1, but its first spray stain is at height 380 instead of 403.2.
TEST(RepairScreenTest, PutsTheDamageOnTheReplacedPoints) {
  struct Case {
    Vehicle vehicle;
    // The numbers in these names count from 1 and the lists from 0, so metal3 is checked against
    // metalDirt[2] and scratch2 against scratches[1].
    bw::Vec2 spray1, metal3, welder3, scratch2, scratch3, scratch4;
  } cases[] = {
      {{true, 1},
       {455.2f, 403.2f},
       {972.4f, 349.2f},
       {858.4f, 379.2f},
       {745.6f, 409.2f},
       {890.8f, 415.2f},
       {380.8f, 364.8f}},
      {{true, 5},
       {455.2f, 380},
       {972.4f, 349.2f},
       {858.4f, 379.2f},
       {745.6f, 380},
       {890.8f, 360},
       {380.8f, 364.8f}},
      {{true, 8},
       {455.2f, 403.2f},
       {972.4f, 329.2f},
       {858.4f, 349.2f},
       {745.6f, 409.2f},
       {688, 219},
       {380.8f, 364.8f}},
      {{true, 10},
       {455.2f, 403.2f},
       {972.4f, 349.2f},
       {858.4f, 349.2f},
       {745.6f, 389.2f},
       {838, 266},
       {380.8f, 364.8f}},
      {{false, 1},
       {455.2f, 403.2f},
       {972.4f, 349.2f},
       {389, 406},
       {434, 441},
       {409, 259},
       {782, 370}},
      {{false, 10},
       {455.2f, 423.2f},
       {972.4f, 349.2f},
       {389, 406},
       {434, 441},
       {409, 259},
       {782, 370}},
      {{false, 11}, {455.2f, 403.2f}, {1044, 330}, {389, 406}, {845, 442}, {409, 259}, {782, 370}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::vehicleName(c.vehicle));
    RepairRun run(c.vehicle);
    const Repairing& r = run.screen();
    EXPECT_EQ(r.sprayStains[0]->position(), c.spray1);
    EXPECT_EQ(r.metalDirt[2]->position(), c.metal3);
    EXPECT_EQ(r.welderDirt[2]->position(), c.welder3);
    EXPECT_EQ(r.scratches[1]->position(), c.scratch2);
    EXPECT_EQ(r.scratches[2]->position(), c.scratch3);
    EXPECT_EQ(r.scratches[3]->position(), c.scratch4);
  }
}

TEST(RepairScreenTest, CarsFiveSixAndTenHaveTheirLampOnTheLeft) {
  // The first pair sets the element type to int and float, and the bare braces after it follow.
  for (auto [number, x] : {std::pair{5, 258.0f}, {6, 287.0f}, {10, 265.0f}}) {
    RepairRun run({true, number});
    // Without this wait the touch below would be refused, no tool would be picked up and no arrow
    // would be placed.
    run.waitForTouches();
    Repairing& r = run.screen();
    EXPECT_EQ(r.lampPart()->positionX(), x) << number;
    // Tool 2's arrow goes there too.
    run.offer(1);
    run.down(1);
    run.driver.advanceFrames(1);  // the arrow starts bobbing down from 70 above the lamp
    const bw::Sprite* arrow = r.arrowHints[0]->arrowSprite;
    EXPECT_EQ(arrow->positionX(), x);
    // The bob drops the arrow 15 points in its first half second, on average 30 a second, so one
    // frame of a sixtieth moves it about half a point; the tolerance of 1 covers that.
    EXPECT_NEAR(arrow->positionY(), r.lampPart()->positionY() + 70, 1);
  }
}

TEST(RepairScreenTest, StartsOpaqueWithToolOneOfferedAndTheSecondPageHidden) {
  RepairRun run({true, 3});
  const Repairing& r = run.screen();
  for (const auto* list :
       {&r.partSprites, &r.sprayStains, &r.scratches, &r.metalDirt, &r.welderDirt})
    for (const auto& s : *list) EXPECT_EQ(s->opacity(), 255) << s->imageFile();
  EXPECT_EQ(r.oilPuddle->opacity(), 255);
  // Opacity 255 marks the tool on offer and 150 a dimmed one, so only tool 1 can be picked up at
  // first. Tools 5 to 7 wait for the second page at scale 0, which also leaves them no box to
  // touch.
  for (int i = 0; i < Repairing::kToolCount; ++i) {
    EXPECT_EQ(r.tools[i]->opacity(), i == 0 ? 255 : 150) << i;
    EXPECT_EQ(r.tools[i]->scaleX(), i < 4 ? 1.0f : 0.0f) << i;
    EXPECT_EQ(r.tools[i]->parent(), r.panelLayer);
  }
  EXPECT_EQ(r.hitBrush->localZOrder(), -100);
  // The bounding box includes the sprite's scale, so this is the width that contact is measured
  // with, 180 points either side of the centre.
  EXPECT_EQ(r.hitBrush->boundingBox().width, 360);
  // The tapping hand shows on tool 1 after 0.6 s.
  run.driver.wait(0.5);
  // The two waits stand on either side of the 0.6 s: hidden at 0.5 s, visible at 0.7 s.
  EXPECT_FALSE(r.hint->tapHandSprite->isVisible());
  run.driver.wait(0.2);
  EXPECT_TRUE(r.hint->tapHandSprite->isVisible());
  EXPECT_EQ(r.hint->tapHandSprite->position(), r.tools[0]->position());
}

TEST(RepairScreenTest, TakesNoTouchForTheFirstTwoSeconds) {
  RepairRun run({false, 2});
  Repairing& r = run.screen();
  run.driver.wait(1.9);
  // Tool 1 is already on offer from the start, so what refuses the touch here is that no listener
  // exists yet, not the state of the tool.
  EXPECT_EQ(r.touchListener, nullptr);
  run.down(0);
  EXPECT_FALSE(r.isToolHeld);
  // Ends the refused touch, so that the next press is a new one.
  run.up();
  // Brings the time to 2.1 s, just past the 2 s delay; the same press on the same tool now picks
  // it up.
  run.driver.wait(0.2);
  run.down(0);
  EXPECT_TRUE(r.isToolHeld);
}

}  // namespace
}  // namespace brimwash
