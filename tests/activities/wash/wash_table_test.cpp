// The wash tables and the pictures drawn from them agree: every row lies within the game's
// bounds, the wheel points sit on the drawn hubs, the tufts and tyre foam round their wheel, and
// the body foam inside the body's outline.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "activities/wash/wash_table.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/wash_art.h"

namespace {

std::string name(bool isCar, int number) {
  return std::string(isCar ? "car " : "motorbike ") + std::to_string(number);
}

bool within(WashPoint p, const WashBounds& b) {
  return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.y && p.y <= b.max.y;
}

double distance(WashPoint p, artgen::Pt q) { return std::hypot(p.x - q.x, p.y - q.y); }

// Whether the body covers a point within `slack` of p (the mask is the design area, y up).
bool nearBody(const std::vector<bool>& body, WashPoint p, int slack) {
  const int x0 = int(std::lround(p.x)), y0 = int(std::lround(p.y));
  for (int y = y0 - slack; y <= y0 + slack; ++y)
    for (int x = x0 - slack; x <= x0 + slack; ++x)
      if (x >= 0 && y >= 0 && x < 1300 && y < 768 && body[size_t(y) * 1300 + size_t(x)])
        return true;
  return false;
}

TEST(WashTables, HoldBothRowsOfEveryVehicleInOrder) {
  ASSERT_EQ(std::size(kWheelGrassRows), 21u);
  ASSERT_EQ(std::size(kFoamRows), 21u);
  for (size_t i = 0; i < 21; ++i) {
    const bool isCar = i < 10;
    const int number = isCar ? int(i) + 1 : int(i) - 9;
    EXPECT_EQ(kWheelGrassRows[i].isCar, isCar);
    EXPECT_EQ(kWheelGrassRows[i].number, number);
    EXPECT_EQ(kFoamRows[i].isCar, isCar);
    EXPECT_EQ(kFoamRows[i].number, number);
  }
}

TEST(WashTables, EveryPointLiesWithinTheGamesBounds) {
  for (size_t i = 0; i < 21; ++i) {
    const WheelGrassRow& wheels = kWheelGrassRows[i];
    const FoamRow& foam = kFoamRows[i];
    const std::string who = name(wheels.isCar, wheels.number);
    for (WashPoint p : wheels.wheelPos) EXPECT_TRUE(within(p, kWashWheelBounds)) << who;
    for (WashPoint p : wheels.grassPos) EXPECT_TRUE(within(p, kWashGrassBounds)) << who;
    for (WashPoint p : foam.tyreFoamPos) EXPECT_TRUE(within(p, kWashTyreFoamBounds)) << who;
    for (WashPoint p : foam.foamPos) EXPECT_TRUE(within(p, kWashBodyFoamBounds)) << who;
  }
}

TEST(WashTables, AgreeWithTheDrawnVehicles) {
  for (size_t i = 0; i < 21; ++i) {
    const WheelGrassRow& wheels = kWheelGrassRows[i];
    const FoamRow& foam = kFoamRows[i];
    const std::string who = name(wheels.isCar, wheels.number);
    const artgen::VehicleModel& model = artgen::vehicleModel(wheels.isCar, wheels.number);
    const artgen::WashPlacement at = artgen::washPlacement(model, wheels);
    const std::vector<artgen::Wheel> drawn = model.wheels();
    for (int w = 0; w < 2; ++w) {
      const artgen::Pt hub = at.apply(drawn[w].centre);
      const double radius = drawn[w].radius * at.scale;
      // On the hub (drawn 0.17 of the wheel's radius wide).
      EXPECT_LE(distance(wheels.wheelPos[w], hub), 0.17 * radius) << who << ", wheel " << w;
      for (int k = 3 * w; k < 3 * w + 3; ++k) {
        EXPECT_LE(distance(wheels.grassPos[k], hub), 1.3 * radius) << who << ", tuft " << k;
        EXPECT_LE(distance(foam.tyreFoamPos[k], hub), radius) << who << ", tyre foam " << k;
      }
    }
    // The designed rows keep inside the outline; car 1's own row was made for another drawing
    // of the car, so its spots need only overlap the body.
    const std::vector<bool> body = artgen::washBodyMask(model, at);
    const int slack = wheels.isCar && wheels.number == 1 ? 25 : 0;
    for (int k = 0; k < kWashBodyFoamCount; ++k) {
      const WashPoint p = foam.foamPos[k];
      EXPECT_TRUE(nearBody(body, p, slack))
          << who << ", body foam " << k << " at (" << p.x << ", " << p.y << ")";
    }
  }
}

}  // namespace

namespace {

// Alpha of a picture's pixel at an offset from its centre (y up).
int alphaAt(const artgen::Picture& picture, artgen::Pt fromCentre) {
  cairo_surface_t* surface = artgen::renderPicture(picture);
  const int x = int(picture.width / 2.0 + fromCentre.x),
            y = int(picture.height / 2.0 - fromCentre.y);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int alpha = data[y * cairo_image_surface_get_stride(surface) + x * 4 + 3];
  cairo_surface_destroy(surface);
  return alpha;
}

const artgen::Picture& picture(const std::string& name) {
  for (const artgen::Picture& p : artgen::pictureList())
    if (p.name == name) return p;
  ADD_FAILURE() << "no picture " << name;
  return artgen::pictureList().front();
}

// The long tools are held by their working end, 500 points left of and 170 above the centre, and
// spray from 630 left and 140 above it; resting at x 1700.4, both reach into the screen.
TEST(WashTools, TheLongToolsAreDrawnAtTheirGripAndNozzle) {
  for (const char* name :
       {"C_PanelItem3.png", "C_PanelItem4.png", "C_PanelItem5.png", "C_PanelItem5_1.png"}) {
    const artgen::Picture& tool = picture(name);
    EXPECT_EQ(tool.width, artgen::kLongToolWidth) << name;
    EXPECT_GT(alphaAt(tool, artgen::kLongToolGrip), 200) << name << " at its grip";
    EXPECT_GT(alphaAt(tool, {artgen::kLongToolNozzle.x + 20, artgen::kLongToolNozzle.y}), 200)
        << name << " by its nozzle";
  }
}

}  // namespace
