// The player drives every vehicle's run to the finish on phone, wide and tablet screens, and
// can be told to crash or to run dry.
#include "engine/widgets/menu_item.h"
#include "menus/setting_panel.h"
#include "tests/activities/racing/racing_fixture.h"

namespace brimwash {
namespace {

using testing::RacingRun;
using testing::Vehicle;

// The surface size handed to the driver. It is also half of each test's name, so two equal entries
// would clash.
struct Screen {
  int width, height;
};

// GoogleTest finds this by the type's namespace, so a failure prints 1300x768 and not the raw
// bytes of the struct.
void PrintTo(const Screen& s, std::ostream* out) { *out << s.width << "x" << s.height; }

class RacingPlayer : public ::testing::TestWithParam<std::tuple<Vehicle, Screen>> {};

TEST_P(RacingPlayer, FinishesTheRunWithTheNextButtonShown) {
  const auto [vehicle, screen] = GetParam();
  RacingRun run(vehicle, testing::racingOptions(screen.width, screen.height));
  // Empty options set no goal, and the default plays for the finish, where the goals test below
  // asks for a crash or an empty tank.
  const RacingPlayResult result = playRacing(run.driver, {});
  EXPECT_TRUE(result.play.finished) << result.play.failure;
  EXPECT_EQ(result.end, RacingEnd::Finished);
  // The obstacle at 5280 stands in the middle lane, where the vehicle starts, so a run that
  // reaches the finish must have changed lanes.
  EXPECT_GT(result.laneChanges, 0);
  // Every picture, particle file and sound of the run is generated.
  for (const std::string& line : run.driver.logLines())
    EXPECT_FALSE(line.starts_with("cannot load") || line.starts_with("cannot decode") ||
                 line.starts_with("audio: no length for"))
        << line;
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, RacingPlayer,
                         ::testing::Combine(::testing::ValuesIn(testing::allVehicles()),
                                            ::testing::Values(Screen{1300, 768}, Screen{1920, 1080},
                                                              Screen{2048, 1536})),
                         [](const auto& test) {
                           // Test names must be unique and hold no spaces or dashes: car 2 on the
                           // phone screen becomes car2_1300x768.
                           const Screen s = std::get<1>(test.param);
                           return testing::vehicleName(std::get<0>(test.param)) + "_" +
                                  std::to_string(s.width) + "x" + std::to_string(s.height);
                         });

TEST(RacingPlayerGoals, CrashesOrRunsDryWhenToldTo) {
  RacingRun crash({true, 2});
  const RacingPlayResult crashed = playRacing(crash.driver, {.goal = RacingGoal::Crash});
  EXPECT_EQ(crashed.end, RacingEnd::Crashed);
  EXPECT_FALSE(crashed.play.finished);
  EXPECT_EQ(crashed.play.failure, "the vehicle crashed into an obstacle");
  // The crash comes from staying in the middle lane, not from steering into something.
  EXPECT_EQ(crashed.laneChanges, 0);

  RacingRun dry({false, 9});
  const RacingPlayResult ranDry = playRacing(dry.driver, {.goal = RacingGoal::RunDry});
  EXPECT_EQ(ranDry.end, RacingEnd::RanDry);
  EXPECT_EQ(ranDry.play.failure, "the tank ran dry before the finish");
  // Neither the can's sound nor the crash's was played: the tank emptied because no can was taken,
  // and no obstacle ended the run first.
  EXPECT_EQ(dry.effectCount("PARTICLE 1.mp3"), 0);
  EXPECT_EQ(dry.effectCount("germ kill 1.mp3"), 0);
}

}  // namespace
}  // namespace brimwash
