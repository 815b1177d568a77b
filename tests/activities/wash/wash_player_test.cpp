// The player washes every vehicle to the end on phone, wide and tablet screens, and no picture,
// sound or particle file the wash asks for is missing.
#include "tests/activities/wash/wash_fixture.h"

namespace brimwash {
namespace {

using testing::WashRun;

class WashPlayer : public ::testing::TestWithParam<testing::VehicleOnScreen> {};

TEST_P(WashPlayer, WashesTheVehicleUntilTheNextButtonShows) {
  const auto [vehicle, screen] = GetParam();
  WashRun run(vehicle, testing::activityOptions(screen));
  const PlayResult result = playWash(run.driver);
  EXPECT_TRUE(result.finished) << result.failure;
  // A picture, sound or particle file that is not there says "cannot load ..." or "missing".
  for (const std::string& line : run.driver.logLines()) {
    EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
    EXPECT_EQ(line.find("missing"), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, WashPlayer, testing::everyVehicleOnEveryScreen(),
                         testing::vehicleOnScreenName);

}  // namespace
}  // namespace brimwash
