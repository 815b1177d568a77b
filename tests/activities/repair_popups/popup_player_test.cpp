// The players finish each close-up for every vehicle it serves, on phone, wide and tablet
// screens, with every file the close-up loads generated.
#include "activities/repair/battery_popup.h"
#include "activities/repair/bonet_popup.h"
#include "activities/repair/bulb_popup.h"
#include "activities/repair/popup_player.h"
#include "tests/activities/repair_popups/popup_fixture.h"

namespace brimwash {
namespace {

using testing::VehicleOnScreen;

// Every car, and every motorbike too when `bikesToo`, on every screen.
std::vector<VehicleOnScreen> casesFor(bool bikesToo) {
  std::vector<VehicleOnScreen> cases;
  for (testing::Screen s : testing::kScreens)
    for (testing::Vehicle v : testing::allVehicles())
      if (v.isCar || bikesToo) cases.push_back({v, s});
  return cases;
}

template <typename Popup>
void expectFinished(const VehicleOnScreen& c, PlayResult (*play)(bw::TestDriver&)) {
  const auto [vehicle, screen] = c;
  testing::PopupRun<Popup> run(vehicle, testing::activityOptions(screen));
  const PlayResult result = play(run.driver);
  EXPECT_TRUE(result.finished) << result.failure;
  EXPECT_TRUE(result.failure.empty());
  EXPECT_FALSE(run.isOpen());
  EXPECT_EQ(testing::missingFileLines(run.driver), std::vector<std::string>{});
}

class BulbPlayer : public ::testing::TestWithParam<VehicleOnScreen> {};
TEST_P(BulbPlayer, FinishesTheBulbCloseUp) { expectFinished<BulbPopup>(GetParam(), playBulbPopup); }
INSTANTIATE_TEST_SUITE_P(EveryVehicle, BulbPlayer, ::testing::ValuesIn(casesFor(true)),
                         testing::vehicleOnScreenName);

class BonetPlayer : public ::testing::TestWithParam<VehicleOnScreen> {};
TEST_P(BonetPlayer, FinishesTheBonnetCloseUp) {
  expectFinished<BonetPopup>(GetParam(), playBonetPopup);
}
INSTANTIATE_TEST_SUITE_P(EveryCar, BonetPlayer, ::testing::ValuesIn(casesFor(false)),
                         testing::vehicleOnScreenName);

class BatteryPlayer : public ::testing::TestWithParam<VehicleOnScreen> {};
TEST_P(BatteryPlayer, FinishesTheBatteryCloseUp) {
  expectFinished<BatteryPopup>(GetParam(), playBatteryPopup);
}
INSTANTIATE_TEST_SUITE_P(EveryCar, BatteryPlayer, ::testing::ValuesIn(casesFor(false)),
                         testing::vehicleOnScreenName);

TEST(PopupPlayer, SaysSoWhenNoCloseUpIsOpen) {
  testing::PopupRun<BulbPopup> run;
  const PlayResult result = playBatteryPopup(run.driver);
  EXPECT_FALSE(result.finished);
  EXPECT_EQ(result.failure, "no battery close-up is open");
}

}  // namespace
}  // namespace brimwash
