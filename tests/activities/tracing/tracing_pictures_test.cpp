// What the colouring screen says it loads, for asking ahead on its first visit, is what its making
// and its first frames ask of the texture store, for every vehicle: nothing is decoded in its
// first frame, and no other vehicle's picture is held while it shows.
#include <set>

#include "app/screen_pictures.h"
#include "engine/core/files.h"
#include "tests/activities/tracing/tracing_fixture.h"

namespace brimwash {
namespace {

using testing::TracingRun;

class TracingFirstVisit : public ::testing::TestWithParam<testing::Vehicle> {};

TEST_P(TracingFirstVisit, TheTablesListEveryPictureOfTheFirstFramesAndNoOther) {
  const testing::Vehicle v = GetParam();
  TracingRun run(v);
  testing::playDrawn([&] { run.driver.advanceFrames(3); });

  const std::vector<std::string> listed = V1Tracing::pictureNames(v.isCar, v.number);
  const std::vector<std::string> asked = screenPictures("V1Tracing", {v.isCar, v.number});
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()),
            std::set<std::string>(asked.begin(), asked.end()));
  for (const std::string& name : listed) EXPECT_TRUE(bw::fileExists(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, TracingFirstVisit,
                         ::testing::ValuesIn(testing::allVehicles()),
                         [](const auto& test) { return testing::vehicleName(test.param); });

}  // namespace
}  // namespace brimwash
