// The repair's picture list from its tables, which the loading screen gets ready before a first
// visit: for every vehicle it is what the screen loads from its making through its first drawn
// frame, no more (a picture listed for nothing stays held while the screen shows), and every
// name is a generated picture.
#include <set>

#include "app/screen_pictures.h"
#include "engine/core/files.h"
#include "tests/activities/repair/repair_fixture.h"

namespace brimwash {
namespace {

using testing::RepairRun;
using testing::Vehicle;

// The names of `names` that `among` does not hold.
std::vector<std::string> notAmong(const std::vector<std::string>& names,
                                  const std::vector<std::string>& among) {
  const std::set<std::string> known(among.begin(), among.end());
  std::vector<std::string> out;
  for (const std::string& name : names)
    if (!known.contains(name)) out.push_back(name);
  return out;
}

class RepairPicturesTest : public ::testing::TestWithParam<Vehicle> {};

TEST_P(RepairPicturesTest, ListsWhatTheFirstFrameLoads) {
  const Vehicle v = GetParam();
  RepairRun run(v);
  testing::playDrawn([&] { run.driver.advanceFrames(1); });

  const std::vector<std::string> listed = Repairing::pictureNames(v.isCar, v.number);
  const std::vector<std::string> loaded = screenPictures("Repairing");
  ASSERT_FALSE(loaded.empty());
  EXPECT_EQ(notAmong(loaded, listed), std::vector<std::string>{}) << "loaded, not listed";
  EXPECT_EQ(notAmong(listed, loaded), std::vector<std::string>{}) << "listed, never loaded";
  for (const std::string& name : listed) EXPECT_TRUE(bw::fileExists(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, RepairPicturesTest,
                         ::testing::ValuesIn(testing::allVehicles()),
                         [](const auto& test) { return testing::vehicleName(test.param); });

}  // namespace
}  // namespace brimwash
