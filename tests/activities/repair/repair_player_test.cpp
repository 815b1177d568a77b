// The player finishes the repair, close-ups included, for every vehicle at the three screen
// shapes, with no missing file on the way.
#include "tests/activities/repair/repair_fixture.h"

namespace brimwash {
namespace {

using testing::RepairRun;
using testing::Vehicle;

class RepairPlayerTest : public ::testing::TestWithParam<Vehicle> {};

TEST_P(RepairPlayerTest, FinishesAtEveryScreenShape) {
  for (testing::Screen shape : testing::kScreens) {
    SCOPED_TRACE(testing::screenName(shape));
    RepairRun run(GetParam(), testing::activityOptions(shape));
    const PlayResult result = playRepair(run.driver);
    EXPECT_TRUE(result.finished) << result.failure;
    EXPECT_EQ(testing::missingFileLines(run.driver), std::vector<std::string>{});
  }
}

INSTANTIATE_TEST_SUITE_P(Vehicles, RepairPlayerTest, ::testing::ValuesIn(testing::allVehicles()),
                         [](const ::testing::TestParamInfo<Vehicle>& p) {
                           return testing::vehicleName(p.param);
                         });

}  // namespace
}  // namespace brimwash
