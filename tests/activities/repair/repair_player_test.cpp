// The player finishes the repair, close-ups included, for every vehicle at the three screen
// shapes, with no missing file on the way.
#include "tests/activities/repair/repair_fixture.h"

namespace brimwash {
namespace {

using testing::RepairRun;
using testing::Vehicle;

// The engine's one line for a picture, particle file or sound it could not load.
bool isMissingFileLine(const std::string& line) {
  return line.starts_with("cannot load") || line.starts_with("cannot decode") ||
         line.starts_with("audio: no length");
}

struct Shape {
  int width, height;
};

class RepairPlayerTest : public ::testing::TestWithParam<Vehicle> {};

TEST_P(RepairPlayerTest, FinishesAtEveryScreenShape) {
  for (Shape shape : {Shape{1300, 768}, Shape{1920, 1080}, Shape{2048, 1536}}) {
    SCOPED_TRACE(::testing::Message() << shape.width << "x" << shape.height);
    RepairRun run(GetParam(), testing::repairOptions(shape.width, shape.height));
    const PlayResult result = playRepair(run.driver);
    EXPECT_TRUE(result.finished) << result.failure;
    for (const std::string& line : run.driver.logLines())
      EXPECT_FALSE(isMissingFileLine(line)) << line;
  }
}

std::vector<Vehicle> everyVehicle() {
  std::vector<Vehicle> all;
  for (int n = 1; n <= 10; ++n) all.push_back({true, n});
  for (int n = 1; n <= 11; ++n) all.push_back({false, n});
  return all;
}

INSTANTIATE_TEST_SUITE_P(Vehicles, RepairPlayerTest, ::testing::ValuesIn(everyVehicle()),
                         [](const ::testing::TestParamInfo<Vehicle>& p) {
                           return testing::vehicleName(p.param);
                         });

}  // namespace
}  // namespace brimwash
