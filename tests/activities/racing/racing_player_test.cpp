// The player drives every vehicle's run to the finish on phone, wide and tablet screens, and
// can be told to crash or to run dry.
#include "engine/widgets/menu_item.h"
#include "app/setting_panel.h"
#include "tests/activities/racing/racing_fixture.h"

namespace brimwash {
namespace {

using testing::RacingRun;

class RacingPlayer : public ::testing::TestWithParam<testing::VehicleOnScreen> {};

TEST_P(RacingPlayer, FinishesTheRunWithTheNextButtonShown) {
  const auto [vehicle, screen] = GetParam();
  RacingRun run(vehicle, testing::activityOptions(screen));
  const RacingPlayResult result = playRacing(run.driver, {});
  EXPECT_TRUE(result.play.finished) << result.play.failure;
  EXPECT_EQ(result.end, RacingEnd::Finished);
  EXPECT_GT(result.laneChanges, 0);
  // Every picture, particle file and sound of the run is generated.
  EXPECT_EQ(testing::missingFileLines(run.driver), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, RacingPlayer, testing::everyVehicleOnEveryScreen(),
                         testing::vehicleOnScreenName);

TEST(RacingPlayerGoals, CrashesOrRunsDryWhenToldTo) {
  RacingRun crash({true, 2});
  const RacingPlayResult crashed = playRacing(crash.driver, {.goal = RacingGoal::Crash});
  EXPECT_EQ(crashed.end, RacingEnd::Crashed);
  EXPECT_FALSE(crashed.play.finished);
  EXPECT_EQ(crashed.play.failure, "the vehicle crashed into an obstacle");
  // The crash comes from staying in the middle lane, not from steering into something.
  EXPECT_EQ(crashed.laneChanges, 0);

  RacingRun dry({false, 9});
  const RacingPlayResult ranDry = playRacing(dry.driver, {.goal = RacingGoal::RunDry});
  EXPECT_EQ(ranDry.end, RacingEnd::RanDry);
  EXPECT_EQ(ranDry.play.failure, "the tank ran dry before the finish");
  // Neither the can's sound nor the crash's was played: the tank emptied because no can was taken,
  // and no obstacle ended the run first.
  EXPECT_EQ(dry.effectCount("PARTICLE 1.mp3"), 0);
  EXPECT_EQ(dry.effectCount("germ kill 1.mp3"), 0);
}

}  // namespace
}  // namespace brimwash
