// Every vehicle's repair screen against the rows it is described with, written out here as they
// are given (not read from the game's table, which the pictures follow too): the part pictures
// with their places and z-orders, the lamp, the battery marker, the shadow, the damage of every
// kind on its points, the puddle over the rear wheel, and the panel with its tools.
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "tests/activities/repair/repair_fixture.h"

namespace brimwash {
namespace {

using testing::RepairRun;
using testing::Vehicle;

using P = bw::Vec2;

// --- The rows as described ------------------------------------------------------------------------

struct PartRow {
  Vehicle vehicle;
  // The i-th number ends the file name of the i-th part's picture and goes with the i-th place, so
  // this list must be at least as long as `places`, whose length drives the loop.
  std::vector<int> partNumbers;
  std::vector<P> places;
};

// In `kSharedWheel` the first two parts use the same picture, so only their places tell them
// apart. Motorbike 1 needs R_Bike1_Vehicle1.png at both (421, 246) and (974, 253).
const std::vector<int> kFourParts{1, 2, 3, 4}, kFiveParts{1, 2, 3, 4, 5},
    kSharedWheel{1, 1, 2, 3, 4};

// The order within a row matters: entry 0 is the rear wheel, which also places the puddle, entry 1
// is the front wheel, and the last entry is the lamp. The z-order checks go by these indexes too.
const PartRow kPartRows[] = {
    {{true, 1}, kFourParts, {{436, 220.8f}, {962, 220.8f}, {650, 384}, {1006, 382.8f}}},
    {{true, 2},
     kFiveParts,
     {{436, 220.8f}, {962, 220.8f}, {656.8f, 338.4f}, {1099, 283}, {1106.8f, 325.2f}}},
    {{true, 3}, kFourParts, {{436, 220.8f}, {962, 220.8f}, {715.6f, 357.6f}, {1159, 280}}},
    {{true, 4}, kFourParts, {{436, 220.8f}, {962, 220.8f}, {715.6f, 357.6f}, {1112, 336}}},
    {{true, 5}, kFourParts, {{436, 220.8f}, {962, 220.8f}, {703, 354}, {258, 297}}},
    {{true, 6}, kFourParts, {{420, 235}, {972, 235}, {679.6f, 427.2f}, {287, 404}}},
    {{true, 7}, kFourParts, {{384, 236}, {962, 220.8f}, {679.6f, 304}, {1031, 345}}},
    {{true, 8}, kFourParts, {{436, 220.8f}, {950, 220}, {696.4f, 312}, {1082, 306}}},
    {{true, 9}, kFourParts, {{436, 220.8f}, {919, 218}, {678, 367}, {1054, 321}}},
    {{true, 10}, kFourParts, {{436, 220.8f}, {962, 220.8f}, {682, 349}, {265, 330}}},
    {{false, 1}, kSharedWheel, {{421, 246}, {974, 253}, {698, 358}, {696, 362}, {901, 501}}},
    {{false, 2}, kSharedWheel, {{421, 246}, {974, 253}, {698, 358}, {701, 357}, {898, 501}}},
    {{false, 3}, kFiveParts, {{421, 246}, {983, 244}, {702, 344}, {697, 355}, {944, 464}}},
    {{false, 4}, kSharedWheel, {{421, 246}, {992, 253}, {698, 354}, {696, 362}, {940, 507}}},
    {{false, 5}, kSharedWheel, {{421, 246}, {974, 253}, {682, 351}, {696, 362}, {958, 459}}},
    {{false, 6}, kFiveParts, {{421, 246}, {994, 247}, {692, 334}, {686, 331}, {918, 477}}},
    {{false, 7}, kFiveParts, {{421, 246}, {982, 253}, {700, 338}, {697, 334}, {918, 477}}},
    {{false, 8}, kFiveParts, {{421, 246}, {994, 244}, {706, 332}, {696, 362}, {935, 468}}},
    {{false, 9}, kSharedWheel, {{421, 246}, {976, 240}, {686, 326}, {688, 306}, {916, 468}}},
    {{false, 10}, kFiveParts, {{421, 246}, {989, 244}, {704, 339}, {703, 332}, {931, 472}}},
    {{false, 11}, kSharedWheel, {{421, 246}, {1123, 252}, {757, 352}, {754, 345}, {965, 504}}},
};

// GoogleTest finds this overload through the namespace of `PartRow` and prints the vehicle's name
// for a failing parameter instead of its raw bytes.
void PrintTo(const PartRow& row, std::ostream* out) { *out << testing::vehicleName(row.vehicle); }

// The battery marker of each car; a motorbike's waits out of sight.
P batteryOf(Vehicle v) {
  // Cars and motorbikes share numbers, so the kind is settled first; otherwise motorbike 2 would
  // get the marker of car 2.
  if (!v.isCar) return {100000, 100000};
  switch (v.number) {
    case 2:
    case 3:
    case 4:
    case 7: return {388, 359.6f};
    case 5:
    case 8:
    case 10: return {388, 339.6f};
    // Cars 1, 6 and 9 end up here.
    default: return {388, 399.6f};
  }
}

// Entry k - 1 is the point of the picture numbered k. The tables below fill these arrays by
// position, so swapping two of the three-point members would still compile but mix up the kinds of
// damage.
struct DirtPoints {
  P spray[3], metal[3], welder[3], scratch[4];
};

const DirtPoints kCarDirt{{{455.2f, 403.2f}, {606.4f, 386.4f}, {644.8f, 295.2f}},
                          {{589.6f, 258}, {737.2f, 262.8f}, {972.4f, 349.2f}},
                          {{500.8f, 356.4f}, {731.2f, 350.4f}, {858.4f, 379.2f}},
                          {{640, 360}, {745.6f, 409.2f}, {890.8f, 415.2f}, {380.8f, 364.8f}}};
// The spray and metal points equal those of the cars; only the welding marks and scratches differ.
const DirtPoints kBikeDirt{{{455.2f, 403.2f}, {606.4f, 386.4f}, {644.8f, 295.2f}},
                           {{589.6f, 258}, {737.2f, 262.8f}, {972.4f, 349.2f}},
                           {{721, 392}, {570, 357}, {389, 406}},
                           {{727, 470}, {434, 441}, {409, 259}, {782, 370}}};

// The points some vehicles replace.
DirtPoints dirtOf(Vehicle v) {
  // This is a copy, so the replacements for one vehicle do not reach the shared table or the next
  // vehicle. No number matches two of the conditions within its branch, so their order is free.
  DirtPoints d = v.isCar ? kCarDirt : kBikeDirt;
  const int n = v.number;
  if (v.isCar) {
    if (n == 2 || n == 4) d.scratch[2] = {890.8f, 365};
    // These four points keep their x and only move down, for example the first spray stain from
    // 403.2 to 380.
    if (n == 5 || n == 7) {
      d.spray[0] = {455.2f, 380};
      d.spray[1] = {606.4f, 366.4f};
      d.scratch[1] = {745.6f, 380};
      d.scratch[2] = {890.8f, 360};
    }
    if (n == 8) {
      d.metal[2] = {972.4f, 329.2f};
      d.welder[2] = {858.4f, 349.2f};
      d.scratch[2] = {688, 219};
    }
    if (n == 10) {
      d.welder[2] = {858.4f, 349.2f};
      d.scratch[1] = {745.6f, 389.2f};
      d.scratch[2] = {838, 266};
    }
  } else {
    if (n == 4 || n == 5) d.scratch[3] = {820, 351};
    if (n == 6 || n == 7) d.scratch[3] = {787, 426};
    if (n == 9) d.scratch[3] = {886, 399};
    if (n == 10) d.spray[0] = {455.2f, 423.2f};
    if (n == 11) {
      d.metal[2] = {1044, 330};
      d.scratch[1] = {845, 442};
    }
  }
  return d;
}

// Tools 5 to 7 reuse the places of tools 1 to 3, because the panel shows them on a second page.
const P kToolPlaces[] = {{114.4f, 500}, {114.4f, 370}, {114.4f, 240}, {114.4f, 110},
                         {114.4f, 500}, {114.4f, 370}, {114.4f, 240}};

// --- On screen ------------------------------------------------------------------------------------

std::string numbered(const char* stem, int n, const char* tail = ".png") {
  return stem + std::to_string(n) + tail;
}

// The sprite of `image` that is a child of `parent` at `place`, if the running screen has one.
const bw::Sprite* spriteAt(const bw::TestDriver& driver, const bw::Node* parent,
                           const std::string& image, P place) {
  // Several nodes may show the same image, so parent and place must match as well. The tolerance
  // absorbs float rounding at screen coordinates, but at 100000 neighbouring floats are about
  // 0.008 apart, so there only an exact match passes.
  for (bw::Node* node : driver.findByImage(image))
    if (node->parent() == parent && std::fabs(node->positionX() - place.x) < 1e-3 &&
        std::fabs(node->positionY() - place.y) < 1e-3)
      return static_cast<const bw::Sprite*>(node);
  return nullptr;
}

// A failed assertion here leaves only this helper, so the calling test still checks the remaining
// sprites. It expects full opacity, which is why the dimmed tools are checked in a loop of their
// own.
void expectSprite(const bw::TestDriver& driver, const bw::Node* parent, const std::string& image,
                  P place, int z) {
  const bw::Sprite* sprite = spriteAt(driver, parent, image, place);
  ASSERT_NE(sprite, nullptr) << image << " is not at (" << place.x << ", " << place.y << ")";
  EXPECT_EQ(sprite->localZOrder(), z) << image;
  EXPECT_EQ(sprite->opacity(), 255) << image;
}

class RepairVehicleRows : public ::testing::TestWithParam<PartRow> {};

TEST_P(RepairVehicleRows, TheRunningScreenHoldsTheDescribedRows) {
  const PartRow& row = GetParam();
  const Vehicle v = row.vehicle;
  // The test sends no touch and waits for no time, so it reads the screen as it stands before any
  // play.
  RepairRun run(v);
  const Repairing& r = run.screen();
  const bw::TestDriver& d = run.driver;
  // Car 2 gives "R_Car2_Vehicle", and its part number 5 then gives "R_Car2_Vehicle5.png".
  const std::string stem = std::string(v.isCar ? "R_Car" : "R_Bike") + std::to_string(v.number) +
                           "_Vehicle";

  // The parts: the wheels raised on a car (car 2 only its front one), a motorbike's fourth part
  // lowered; the last is the lamp.
  ASSERT_EQ(r.partSprites.size(), row.places.size());
  for (size_t i = 0; i < row.places.size(); ++i) {
    int z = 2;
    // Car 1 gets 3, 3, 2, 2 and car 2 gets 2, 3, 2, 2, 2; a motorbike with five parts gets 2, 2,
    // 2, 1, 2 after the next line.
    if (v.isCar) z = (i == 1 || (i == 0 && v.number != 2)) ? 3 : 2;
    if (!v.isCar && i == 3) z = 1;
    expectSprite(d, &r, numbered(stem.c_str(), row.partNumbers[i]), row.places[i], z);
  }
  EXPECT_EQ(r.lampPart()->position(), row.places.back());
  expectSprite(d, &r, "R_midLeft_Battery.png", batteryOf(v), 3);
  expectSprite(d, &r, v.isCar ? "R_Car_Sedow.png" : "R_Bike_Sedow.png", {691.6f, 138}, 0);

  const DirtPoints dirt = dirtOf(v);
  for (int k = 1; k <= 3; ++k) {
    expectSprite(d, &r, numbered("Colors_Spry", k), dirt.spray[k - 1], 3);
    expectSprite(d, &r, numbered("R_MetalDirt", k), dirt.metal[k - 1], 3);
    expectSprite(d, &r, numbered("R_WelderDirt", k), dirt.welder[k - 1], 3);
  }
  for (int k = 1; k <= 4; ++k)
    expectSprite(d, &r, numbered("R_scratches", k), dirt.scratch[k - 1], 3);
  // The puddle's place is derived from the rear wheel: (436, 270.8) for car 1 and (421, 346) for
  // motorbike 1.
  expectSprite(d, &r, "R_oilPuddle.png", row.places[0] + P{0, v.isCar ? 50.0f : 100.0f}, 3);

  // The board, the hidden brush and the panel with its tools (a motorbike's tool 7 out of sight).
  expectSprite(d, &r, "R_BBg.png", {650, 384}, 0);
  // The brush is hidden by its z-order below the board, not by its opacity, so the helper's check
  // for 255 holds for it too.
  expectSprite(d, &r, "brush.png", {650, 384}, -100);
  EXPECT_EQ(r.hitBrush->scale(), 3.0f);
  // The splash waits stopped above the arrows and below the tapping hand.
  EXPECT_EQ(r.mopParticle->file(), "Classroom_MopWaterParticle.plist");
  EXPECT_EQ(r.mopParticle->localZOrder(), 50);
  EXPECT_FALSE(r.mopParticle->isActive());
  EXPECT_EQ(r.mopParticle->position(), (P{0, 0}));
  EXPECT_EQ(r.hint->localZOrder(), 80);
  for (const HintAnimation* arrow : r.arrowHints) EXPECT_EQ(arrow->localZOrder(), 20);
  const bw::Sprite* panel = spriteAt(d, r.panelLayer, "R_Panel.png", {30, 304});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->anchorPoint(), (P{0, 0.5f}));
  for (int n = 1; n <= 7; ++n) {
    // Places are relative to the panel layer. Tools 1 and 5 share one, and the picture's number
    // tells them apart.
    const P place = n == 7 && !v.isCar ? P{100000, 100000} : kToolPlaces[n - 1];
    const bw::Sprite* tool = spriteAt(d, r.panelLayer, numbered("R_Tools", n), place);
    // Unlike in the helper, a failure here ends the test for this vehicle, which keeps the lines
    // below from using a null tool.
    ASSERT_NE(tool, nullptr) << "tool " << n;
    EXPECT_EQ(tool->opacity(), n == 1 ? 255 : 150) << "tool " << n;
    // The second page's tools are already in place but have no width until the page turns.
    EXPECT_EQ(tool->scaleX(), n <= 4 ? 1.0f : 0.0f) << "tool " << n;
    // The backdrop is a child of the tool, so its place is in the tool's own coordinates.
    const P centre{tool->contentSize().width / 2, tool->contentSize().height / 2};
    const bw::Sprite* backdrop = spriteAt(d, tool, "R_Icon.png", centre);
    ASSERT_NE(backdrop, nullptr) << "tool " << n;
    EXPECT_EQ(backdrop->localZOrder(), -1);
  }
}

// Each row becomes its own test with its own screen. A new vehicle needs a row in `kPartRows`, a
// name no other row has, and entries in `batteryOf` and `dirtOf` where it differs from the
// defaults.
INSTANTIATE_TEST_SUITE_P(EveryVehicle, RepairVehicleRows, ::testing::ValuesIn(kPartRows),
                         [](const auto& test) { return testing::vehicleName(test.param.vehicle); });

}  // namespace
}  // namespace brimwash
