// The player washes every vehicle to the end on phone, wide and tablet screens, and no picture,
// sound or particle file the wash asks for is missing.
#include <ostream>
#include <tuple>

#include "tests/activities/wash/wash_fixture.h"

namespace brimwash {
namespace {

using testing::Vehicle;
using testing::WashRun;

struct Screen {
  int width, height;
};

void PrintTo(const Screen& s, std::ostream* out) { *out << s.width << "x" << s.height; }

class WashPlayer : public ::testing::TestWithParam<std::tuple<Vehicle, Screen>> {};

TEST_P(WashPlayer, WashesTheVehicleUntilTheNextButtonShows) {
  const auto [vehicle, screen] = GetParam();
  WashRun run(vehicle, testing::washOptions(screen.width, screen.height));
  const PlayResult result = playWash(run.driver);
  EXPECT_TRUE(result.finished) << result.failure;
  // A picture, sound or particle file that is not there says "cannot load ..." or "missing".
  for (const std::string& line : run.driver.logLines()) {
    EXPECT_EQ(line.find("cannot"), std::string::npos) << line;
    EXPECT_EQ(line.find("missing"), std::string::npos) << line;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, WashPlayer,
                         ::testing::Combine(::testing::ValuesIn(testing::allVehicles()),
                                            ::testing::Values(Screen{1300, 768}, Screen{1920, 1080},
                                                              Screen{2048, 1536})),
                         [](const auto& test) {
                           const Screen s = std::get<1>(test.param);
                           return testing::vehicleName(std::get<0>(test.param)) + "_" +
                                  std::to_string(s.width) + "x" + std::to_string(s.height);
                         });

}  // namespace
}  // namespace brimwash
