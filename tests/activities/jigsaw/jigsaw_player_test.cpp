// The solver plays every vehicle's jigsaw to the end on phone, wide and tablet screens.
#include <sstream>

#include "activities/jigsaw/jigsaw_table.h"
#include "activities/players.h"
#include "engine/script/script_runner.h"
#include "tests/activities/jigsaw/jigsaw_fixture.h"

namespace brimwash {
namespace {

using testing::JigsawRun;
using testing::Vehicle;

struct Screen {
  int width, height;
};

void PrintTo(const Screen& s, std::ostream* out) { *out << s.width << "x" << s.height; }

class JigsawSolver : public ::testing::TestWithParam<std::tuple<Vehicle, Screen>> {};

TEST_P(JigsawSolver, FinishesThePuzzleWithTheNextButtonShown) {
  const auto [vehicle, screen] = GetParam();
  JigsawRun run(vehicle, testing::jigsawOptions(screen.width, screen.height));
  const JigsawSolveResult result = solveJigsaw(run.driver);
  EXPECT_TRUE(result.completed) << result.failure;
  EXPECT_EQ(result.placed, jigsawRow(vehicle.isCar, vehicle.number)->pieceCount);
  EXPECT_EQ(run.screen().lastShown, result.placed + 3);
}

std::vector<Vehicle> allVehicles() {
  std::vector<Vehicle> all;
  for (const JigsawRow& row : kJigsawRows) all.push_back({row.isCar, row.number});
  return all;
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, JigsawSolver,
                         ::testing::Combine(::testing::ValuesIn(allVehicles()),
                                            ::testing::Values(Screen{1300, 768}, Screen{1920, 1080},
                                                              Screen{2048, 1536})),
                         [](const auto& test) {
                           const Screen s = std::get<1>(test.param);
                           return testing::vehicleName(std::get<0>(test.param)) + "_" +
                                  std::to_string(s.width) + "x" + std::to_string(s.height);
                         });

// The way on from a solved puzzle: the next button, 205 points from the right screen edge,
// leads to the loading screen.
TEST(JigsawSolverJourney, TheNextButtonOfASolvedPuzzleLeadsToTheLoadingScreen) {
  JigsawRun run({true, 5}, testing::jigsawOptions(1920, 1080));
  ASSERT_TRUE(solveJigsaw(run.driver).completed);
  const bw::Node* next = run.screen().settingPanel->items[4];
  const bw::Vec2 centre = next->parent()->localToWorld(next->position());
  EXPECT_NEAR(centre.x, 1365.333f - 205, 1e-2);

  run.driver.wait(1.0);  // the panel's buttons wake up a second after it opens
  run.driver.tap(centre);
  run.driver.wait(1.1);
  EXPECT_EQ(run.driver.sceneName(), "Loading_Screen");
}

// A script can hand the jigsaw to the solver (by `solve`, through the table of players, or by its
// synonym `solve-jigsaw`); one that cannot finish stops with the reason.
TEST(JigsawSolverCommand, SolvesTheRunningJigsawFromAScript) {
  bw::CommandTable table = bw::builtinCommands();
  addPlayerScriptCommands(table);
  bw::ScriptRunOptions options;
  options.assetsDir = BW_TEST_ASSETS;
  auto appFor = [](Vehicle vehicle) -> bw::ApplicationFactory {
    return [vehicle] {
      resetGlobals();
      return std::unique_ptr<bw::Application>(new testing::JigsawApp(vehicle));
    };
  };

  std::ostringstream trace;
  const bw::ScriptOutcome solved =
      bw::runScriptText("launch\nsolve-jigsaw 0.2\n", table, appFor({false, 2}), options, trace);
  EXPECT_EQ(solved.exitCode, bw::kScriptOk) << solved.error;
  EXPECT_NE(trace.str().find("cheer.mp3"), std::string::npos);

  const bw::ScriptOutcome stuck =
      bw::runScriptText("launch\nsolve\n", table, appFor({true, 13}), options, trace);
  EXPECT_EQ(stuck.exitCode, bw::kScriptFailed);
  EXPECT_NE(stuck.error.find("no thumbnail is offered"), std::string::npos) << stuck.error;
}

}  // namespace
}  // namespace brimwash
