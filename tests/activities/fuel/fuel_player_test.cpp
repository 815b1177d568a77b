// The player finishes every vehicle's station on phone, wide and tablet screens, with every file
// it asks for generated; and the finished station's next button leads on.
#include <string_view>

#include "activities/fuel/fuel_table.h"
#include "tests/activities/fuel/fuel_fixture.h"

namespace brimwash {
namespace {

using testing::FuelRun;
using testing::Vehicle;

struct Screen {
  int width, height;
};

void PrintTo(const Screen& s, std::ostream* out) { *out << s.width << "x" << s.height; }

// The engine's lines for a picture, particle file or sound it cannot find or read.
bool isMissingFileLine(std::string_view line) {
  for (std::string_view start : {"cannot load image \"", "cannot decode image \"",
                                 "cannot load particle file \"", "audio: no length for \""})
    if (line.starts_with(start)) return true;
  return false;
}

class FuelPlayer : public ::testing::TestWithParam<std::tuple<Vehicle, Screen>> {};

TEST_P(FuelPlayer, FinishesTheStationWithEveryFileThere) {
  const auto [vehicle, screen] = GetParam();
  FuelRun run(vehicle, testing::fuelOptions(screen.width, screen.height));
  const PlayResult result = playFuel(run.driver);
  EXPECT_TRUE(result.finished) << result.failure;
  EXPECT_EQ(run.screen().wheelStep, 4);
  EXPECT_EQ(run.screen().gaugeBar->percentage(), 100);
  for (const std::string& line : run.driver.logLines()) EXPECT_FALSE(isMissingFileLine(line)) << line;
}

std::vector<Vehicle> allVehicles() {
  std::vector<Vehicle> all;
  for (const FuelRow& row : kFuelRows) all.push_back({row.isCar, row.number});
  return all;
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, FuelPlayer,
                         ::testing::Combine(::testing::ValuesIn(allVehicles()),
                                            ::testing::Values(Screen{1300, 768}, Screen{1920, 1080},
                                                              Screen{2048, 1536})),
                         [](const auto& test) {
                           const Screen s = std::get<1>(test.param);
                           return testing::vehicleName(std::get<0>(test.param)) + "_" +
                                  std::to_string(s.width) + "x" + std::to_string(s.height);
                         });

// The player reads what is left to do: it finishes a station already part played by touch.
TEST(FuelPlayerResumes, AStationAlreadyFuelledAndOnceInflated) {
  FuelRun run({false, 10});
  run.fuel();
  run.inflateOnce();
  ASSERT_EQ(run.screen().wheelStep, 2);
  const PlayResult result = playFuel(run.driver);
  EXPECT_TRUE(result.finished) << result.failure;
  EXPECT_EQ(run.screen().wheelStep, 4);
  EXPECT_EQ(testing::count(run.driver.effectsStarted(), "water pour.mp3"), 1);
}

// A screen that is not the station is reported, not played.
TEST(FuelPlayerRefuses, AnotherScreen) {
  bw::TestDriver driver([] {
    resetGlobals();
    return std::unique_ptr<bw::Application>(new testing::FuelApp({true, 1}));
  });
  const PlayResult result = playFuel(driver);
  EXPECT_FALSE(result.finished);
  EXPECT_EQ(result.failure, "no filling station is running");
}

// The way on: the next button, 70 points from the right screen edge, leads to the loading screen.
TEST(FuelPlayerJourney, TheNextButtonOfAFinishedStationLeadsToTheLoadingScreen) {
  FuelRun run({false, 3}, testing::fuelOptions(1920, 1080));
  ASSERT_TRUE(playFuel(run.driver).finished);
  const bw::Node* next = run.screen().settingPanel->items[4];
  const bw::Vec2 centre = next->parent()->localToWorld(next->position());
  EXPECT_NEAR(centre.x, 1365.333f - 70, 1e-2);
  run.driver.wait(1.0);
  run.driver.tap(centre);
  run.driver.wait(1.1);
  EXPECT_EQ(run.driver.sceneName(), "Loading_Screen");
}

}  // namespace
}  // namespace brimwash
