// The player finishes every vehicle's station on phone, wide and tablet screens, with every file
// it asks for generated; and the finished station's next button leads on.
#include "tests/activities/fuel/fuel_fixture.h"

namespace brimwash {
namespace {

using testing::FuelRun;

class FuelPlayer : public ::testing::TestWithParam<testing::VehicleOnScreen> {};

TEST_P(FuelPlayer, FinishesTheStationWithEveryFileThere) {
  const auto [vehicle, screen] = GetParam();
  FuelRun run(vehicle, testing::activityOptions(screen));
  const PlayResult result = playFuel(run.driver);
  EXPECT_TRUE(result.finished) << result.failure;
  EXPECT_EQ(run.screen().wheelStep, 4);
  EXPECT_EQ(run.screen().gaugeBar->percentage(), 100);
  EXPECT_EQ(testing::missingFileLines(run.driver), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, FuelPlayer, testing::everyVehicleOnEveryScreen(),
                         testing::vehicleOnScreenName);

// The player reads what is left to do: it finishes a station already part played by touch.
TEST(FuelPlayerResumes, AStationAlreadyFuelledAndOnceInflated) {
  FuelRun run({false, 10});
  run.fuel();
  run.inflateOnce();
  ASSERT_EQ(run.screen().wheelStep, 2);
  const PlayResult result = playFuel(run.driver);
  EXPECT_TRUE(result.finished) << result.failure;
  EXPECT_EQ(run.screen().wheelStep, 4);
  EXPECT_EQ(testing::count(run.driver.effectsStarted(), "water pour.mp3"), 1);
}

// A screen that is not the station is reported, not played.
TEST(FuelPlayerRefuses, AnotherScreen) {
  bw::TestDriver driver(FuelRun::app({true, 1}));
  const PlayResult result = playFuel(driver);
  EXPECT_FALSE(result.finished);
  EXPECT_EQ(result.failure, "no filling station is running");
}

// The way on: the next button, 70 points from the right screen edge, leads to the loading screen.
TEST(FuelPlayerJourney, TheNextButtonOfAFinishedStationLeadsToTheLoadingScreen) {
  FuelRun run({false, 3}, testing::activityOptions({1920, 1080}));
  ASSERT_TRUE(playFuel(run.driver).finished);
  EXPECT_NEAR(run.nextButton().x, 1365.333f - 70, 1e-2);
  run.tapNext();
  EXPECT_EQ(run.driver.sceneName(), "Loading_Screen");
}

}  // namespace
}  // namespace brimwash
