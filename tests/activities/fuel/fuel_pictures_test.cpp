// The station's own list of its pictures, which the loading screen asks for before a first
// visit: for every vehicle it is what the station loads from its making through its first
// frames, every name a generated picture, and nothing a later step or another vehicle loads.
#include <filesystem>
#include <set>
#include <string>

#include "app/router.h"
#include "app/screen_pictures.h"
#include "tests/activities/fuel/fuel_fixture.h"

namespace brimwash {
namespace {

using testing::FuelRun;
using testing::Vehicle;

// Long enough for the panel to place itself and the hand's first presses.
constexpr int kFirstFrames = 30;

TEST(FuelPictures, TheListIsWhatTheStationLoadsUntilTheChildActs) {
  for (const Vehicle& vehicle : testing::allVehicles()) {
    SCOPED_TRACE(testing::vehicleName(vehicle));
    FuelRun run(vehicle);
    run.driver.advanceFrames(kFirstFrames);
    const std::vector<std::string> listed = PetrolView::pictureNames(vehicle.isCar, vehicle.number);
    const std::vector<std::string> loaded = screenPictures("PetrolView",
                                                           {vehicle.isCar, vehicle.number});
    ASSERT_FALSE(loaded.empty());
    // The loading screen asks the router for it.
    EXPECT_EQ(screenPicturesFromTables("PetrolView", {vehicle.isCar, vehicle.number}), listed);
    EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()),
              std::set<std::string>(loaded.begin(), loaded.end()));
    for (const std::string& name : listed)
      EXPECT_TRUE(std::filesystem::is_regular_file(std::string(BW_TEST_ASSETS) + "/" + name))
          << name;
  }
}

}  // namespace
}  // namespace brimwash
