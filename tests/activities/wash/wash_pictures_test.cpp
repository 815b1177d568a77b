// The wash's picture list from its tables, for asking ahead of a first visit: for every vehicle
// it names exactly what the screen loads from its making until the first tool can be picked up
// (nothing missing, which that frame would wait for; nothing extra, which would be held in memory
// for nothing), and every name is a generated picture.
#include <filesystem>
#include <set>

#include "app/screen_pictures.h"
#include "tests/activities/wash/wash_fixture.h"

namespace brimwash {
namespace {

using testing::Vehicle;
using testing::WashRun;

TEST(WashPictures, TheListIsWhatTheStartLoadsForEveryVehicle) {
  for (const Vehicle& vehicle : testing::allVehicles()) {
    SCOPED_TRACE(testing::vehicleName(vehicle));
    const std::vector<std::string> listed = Cleaning::pictureNames(vehicle.isCar, vehicle.number);
    for (const std::string& name : listed)
      EXPECT_TRUE(std::filesystem::exists(std::string(BW_TEST_ASSETS) + "/" + name)) << name;

    WashRun run(vehicle);
    ASSERT_TRUE(run.waitForTool(0));
    const std::vector<std::string> loaded = screenPictures("Cleaning");
    ASSERT_FALSE(loaded.empty());
    const std::set<std::string> listedSet(listed.begin(), listed.end());
    const std::set<std::string> loadedSet(loaded.begin(), loaded.end());
    for (const std::string& name : loadedSet)
      EXPECT_TRUE(listedSet.contains(name)) << "loaded but not listed: " << name;
    for (const std::string& name : listedSet)
      EXPECT_TRUE(loadedSet.contains(name)) << "listed but not loaded: " << name;
    EXPECT_TRUE(testing::missingFileLines(run.driver).empty());
  }
}

}  // namespace
}  // namespace brimwash
