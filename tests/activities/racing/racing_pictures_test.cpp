// The race's picture list, for the loading screen to get ready before a first visit: for every
// vehicle it is exactly what the screen loads from its making through its first frames, drawn,
// so the first frame waits for no decoding and nothing is held for nothing (another vehicle's
// picture, the result pictures), and every name is a picture file that is there.
#include <filesystem>
#include <set>

#include "app/screen_pictures.h"
#include "tests/activities/racing/racing_fixture.h"

namespace brimwash {
namespace {

using testing::RacingRun;
using testing::Vehicle;

// Up to the countdown's second number (1.6 s), the first picture a later step loads.
constexpr double kFirstFrames = 1.0;

class RacingPictures : public ::testing::TestWithParam<Vehicle> {};

TEST_P(RacingPictures, TheListIsWhatTheFirstFramesLoad) {
  const Vehicle v = GetParam();
  RacingRun run(v);
  testing::playDrawn([&] { run.driver.wait(kFirstFrames); });

  const std::vector<std::string> loaded = screenPictures("RacingView", {v.isCar, v.number});
  const std::vector<std::string> listed = RacingView::pictureNames(v.isCar, v.number);
  const std::set<std::string> listedSet(listed.begin(), listed.end());
  EXPECT_EQ(listedSet.size(), listed.size()) << "a picture listed twice";
  EXPECT_EQ(std::set<std::string>(loaded.begin(), loaded.end()), listedSet);
  for (const std::string& name : listed)
    EXPECT_TRUE(std::filesystem::is_regular_file(std::string(BW_TEST_ASSETS) + "/" + name)) << name;
  EXPECT_EQ(testing::missingFileLines(run.driver), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, RacingPictures, ::testing::ValuesIn(testing::allVehicles()),
                         [](const auto& test) { return testing::vehicleName(test.param); });

}  // namespace
}  // namespace brimwash
