// The player colours every vehicle to the end on phone, wide and tablet screens, asking only
// for files that exist.
#include <algorithm>

#include "tests/activities/tracing/tracing_fixture.h"

namespace brimwash {
namespace {

using testing::Screen;
using testing::TracingRun;
using testing::Vehicle;

// Matches only at the start of a log line, and each prefix stops at the opening quote, so a line
// counts whatever file name follows.
bool isMissingFileLine(const std::string& line) {
  return line.starts_with("cannot load image \"") || line.starts_with("cannot decode image \"") ||
         line.starts_with("cannot load particle file \"") || line.starts_with("audio: no length for \"");
}

class TracingPlayer : public ::testing::TestWithParam<std::tuple<Vehicle, Screen>> {};

TEST_P(TracingPlayer, ColoursTheVehicleUntilTheNextButtonShows) {
  const auto [vehicle, screen] = GetParam();
  TracingRun run(vehicle, testing::tracingOptions(screen));
  const PlayResult result = playTracing(run.driver);
  // A failed expectation doesn't end the test, so the log is still searched for missing files when
  // the player stops early.
  EXPECT_TRUE(result.finished) << result.failure;
  const V1Tracing& s = run.screen();
  // The screen gets this tag once four distinct tools have been used; repeats don't count towards
  // it.
  EXPECT_EQ(s.tag(), V1Tracing::kTriedTag);
  // Coloured again after the reset, in the last colour it chose.
  EXPECT_TRUE(s.canPaint);
  EXPECT_EQ(s.colourIndex, 5);
  const auto& lines = run.driver.logLines();
  const auto missing = std::find_if(lines.begin(), lines.end(), isMissingFileLine);
  // The message is evaluated only on failure, when missing points at a real line, so end() is
  // never dereferenced.
  EXPECT_TRUE(missing == lines.end()) << *missing;
}

std::vector<Vehicle> allVehicles() {
  std::vector<Vehicle> all;
  // Numbers start at 1: cars 1 to 10, then motorbikes 1 to 11, 21 vehicles in all.
  for (int n = 1; n <= 10; ++n) all.push_back({true, n});
  for (int n = 1; n <= 11; ++n) all.push_back({false, n});
  return all;
}

// Combine pairs each of the 21 vehicles with each screen, so one more screen adds 21 tests.
INSTANTIATE_TEST_SUITE_P(EveryVehicle, TracingPlayer,
                         ::testing::Combine(::testing::ValuesIn(allVehicles()),
                                            ::testing::ValuesIn(testing::kScreens)),
                         [](const auto& test) {
                           // GoogleTest needs unique names, hence both halves of the pair.
                           return testing::vehicleName(std::get<0>(test.param)) + "_" +
                                  testing::screenName(std::get<1>(test.param));
                         });

}  // namespace
}  // namespace brimwash
