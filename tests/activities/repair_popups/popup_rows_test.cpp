// Each close-up's sprites in the running tree against their described rows, for every vehicle
// that reaches it: the bulb for all twenty-one, the bonnet (with each car's own engine bay) and
// the battery for the ten cars. The rows are written here as described, not read from the game's
// table, which the pictures follow.
#include "activities/repair/battery_popup.h"
#include "activities/repair/bonet_popup.h"
#include "activities/repair/bulb_popup.h"
#include "engine/particles/particle_system.h"
#include "engine/widgets/progress_bar.h"
#include "tests/activities/repair_popups/popup_fixture.h"

namespace brimwash {
namespace {

using testing::Row;
using testing::Vehicle;

std::vector<Row> bulbRows() {
  return {
      {"RB_Popup.png", {650, 384}},
      {"RB_Bulb1.png", {576, 328}},
      {"RB_Bulb_Holder.png", {447, 199}},
      {"RB_wire1.png", {352, 378}},
      {"RB_Button1.png", {406, 440}, 0, "", false, 0, 254},
      {"RB_wire2.png", {708, 157}, 0, "", true, 75},
      {"RB_Button2.png", {824, 186}, 0, "", false, 0, 254},
      {"RB_Popup_upper.png", {650, 384}},
      {"RB_PanelTool1.png", {836, 278}, 15},
  };
}

std::vector<Row> bonetRows(int car) {
  std::vector<Row> rows = {{"R_BonetPopUp_Bonet" + std::to_string(car) + ".png", {650, 384}}};
  const bw::Vec2 dust[] = {{435, 373}, {526, 338}, {698, 390}, {612, 342}, {435, 373}};
  for (int k = 0; k < 5; ++k)
    rows.push_back({"R_BonetDust" + std::to_string(k + 1) + ".png", dust[k]});
  const bw::Vec2 screws[] = {{732, 592}, {742, 516}, {750, 440},
                             {506, 592}, {496, 518}, {488, 442}};
  for (int k = 0; k < 6; ++k)
    rows.push_back({"R_Bonet_BonetScroo_1.png", screws[k], 0, "", k >= 3});
  rows.push_back({"R_Bonet_WaterTool.png", {449, 212}});
  rows.push_back({"R_Bonet_oilHood_lid1.png", {864, 607}});
  rows.push_back({"R_BonetDish.png", {-50, 200}, 15, "", false, 0, 255, {0, 0}});
  const bw::Vec2 inDish[] = {{256, 106}, {276, 86}, {276, 156}, {276, 136}, {276, 106}};
  for (int i = 0; i < 5; ++i)
    rows.push_back({"R_Bonet_PanelTool" + std::to_string(i + 1) + ".png", inDish[i], 15,
                    "R_BonetDish.png", false, 0, i == 0 ? 255 : 0});
  return rows;
}

std::vector<Row> batteryRows() {
  return {
      {"RBattery_Popup.png", {650, 384}},
      {"RBattery_Battery.png", {682, 355}},
      {"RBattery_Pogress.png", {1900, 384}},
      {"R_BatteryPopup_Wire1_1.png", {-300, 278}, 15},
      {"R_BatteryPopup_Wire2_1.png", {-836, 278}, 15},
  };
}

class CloseUpRows : public ::testing::TestWithParam<Vehicle> {};

TEST_P(CloseUpRows, OnScreenAsDescribed) {
  const Vehicle vehicle = GetParam();
  {
    SCOPED_TRACE("bulb");
    testing::PopupRun<BulbPopup> run(vehicle);
    run.open();
    testing::expectRows(run.driver, run.popup.get(), bulbRows());
  }
  if (!vehicle.isCar) return;
  {
    SCOPED_TRACE("bonnet");
    testing::PopupRun<BonetPopup> run(vehicle);
    run.driver.wait(1.2);
    testing::expectRows(run.driver, run.popup.get(), bonetRows(vehicle.number));
    // The splash waits, stopped, at the origin over the bay.
    const bw::ParticleSystem* splash = run.popup->mopParticle;
    EXPECT_EQ(splash->parent(), run.popup.get());
    EXPECT_EQ(splash->position(), bw::Vec2(0, 0));
    EXPECT_EQ(splash->localZOrder(), 50);
    EXPECT_FALSE(splash->isActive());
  }
  {
    SCOPED_TRACE("battery");
    testing::PopupRun<BatteryPopup> run(vehicle);
    run.open();
    testing::expectRows(run.driver, run.popup.get(), batteryRows());
    // The charge bar, empty, fills its frame from the bottom up.
    const bw::ProgressBar* bar = run.popup->gaugeBar;
    const bw::Node* frame = bar->parent();
    EXPECT_EQ(testing::imageOf(frame), "RBattery_Pogress.png");
    EXPECT_EQ(bar->sprite()->imageFile(), "R_Battery_Bar.png");
    EXPECT_EQ(bar->position(),
              bw::Vec2(frame->contentSize().width / 2, frame->contentSize().height / 2));
    EXPECT_EQ(bar->midpoint(), bw::Vec2(0.5f, 0));
    EXPECT_EQ(bar->barChangeRate(), bw::Vec2(0, 1));
    EXPECT_EQ(bar->percentage(), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, CloseUpRows, ::testing::ValuesIn(testing::allVehicles()),
                         [](const auto& test) { return testing::vehicleName(test.param); });

}  // namespace
}  // namespace brimwash
