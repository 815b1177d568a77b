// The player colours every vehicle to the end on phone, wide and tablet screens, asking only
// for files that exist.
#include "tests/activities/tracing/tracing_fixture.h"

namespace brimwash {
namespace {

using testing::TracingRun;

class TracingPlayer : public ::testing::TestWithParam<testing::VehicleOnScreen> {};

TEST_P(TracingPlayer, ColoursTheVehicleUntilTheNextButtonShows) {
  const auto [vehicle, screen] = GetParam();
  TracingRun run(vehicle, testing::activityOptions(screen));
  const PlayResult result = playTracing(run.driver);
  EXPECT_TRUE(result.finished) << result.failure;
  const V1Tracing& s = run.screen();
  EXPECT_EQ(s.tag(), V1Tracing::kTriedTag);
  // Coloured again after the reset, in the last colour it chose.
  EXPECT_TRUE(s.canPaint);
  EXPECT_EQ(s.colourIndex, 5);
  EXPECT_EQ(testing::missingFileLines(run.driver), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, TracingPlayer, testing::everyVehicleOnEveryScreen(),
                         testing::vehicleOnScreenName);

}  // namespace
}  // namespace brimwash
