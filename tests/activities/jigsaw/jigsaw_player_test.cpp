// The solver plays every vehicle's jigsaw to the end on phone, wide and tablet screens.
#include <sstream>

#include "activities/jigsaw/jigsaw_table.h"
#include "activities/players.h"
#include "engine/script/script_runner.h"
#include "tests/activities/jigsaw/jigsaw_fixture.h"

namespace brimwash {
namespace {

using testing::JigsawRun;

class JigsawSolver : public ::testing::TestWithParam<testing::VehicleOnScreen> {};

TEST_P(JigsawSolver, FinishesThePuzzleWithTheNextButtonShown) {
  const auto [vehicle, screen] = GetParam();
  JigsawRun run(vehicle, testing::activityOptions(screen));
  const JigsawSolveResult result = solveJigsaw(run.driver);
  EXPECT_TRUE(result.completed) << result.failure;
  EXPECT_EQ(result.placed, jigsawRow(vehicle.isCar, vehicle.number)->pieceCount);
  EXPECT_EQ(run.screen().lastShown, result.placed + 3);
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, JigsawSolver, testing::everyVehicleOnEveryScreen(),
                         testing::vehicleOnScreenName);

// The way on from a solved puzzle: the next button, 205 points from the right screen edge,
// leads to the loading screen.
TEST(JigsawSolverJourney, TheNextButtonOfASolvedPuzzleLeadsToTheLoadingScreen) {
  JigsawRun run({true, 5}, testing::activityOptions({1920, 1080}));
  ASSERT_TRUE(solveJigsaw(run.driver).completed);
  EXPECT_NEAR(run.nextButton().x, 1365.333f - 205, 1e-2);
  run.tapNext();
  EXPECT_EQ(run.driver.sceneName(), "Loading_Screen");
}

// A script can hand the jigsaw to the solver (by `solve`, through the table of players, or by its
// synonym `solve-jigsaw`); one that cannot finish stops with the reason.
TEST(JigsawSolverCommand, SolvesTheRunningJigsawFromAScript) {
  bw::CommandTable table = bw::builtinCommands();
  addPlayerScriptCommands(table);
  bw::ScriptRunOptions options;
  options.assetsDir = BW_TEST_ASSETS;
  std::ostringstream trace;
  const bw::ScriptOutcome solved = bw::runScriptText("launch\nsolve-jigsaw 0.2\n", table,
                                                     JigsawRun::app({false, 2}), options, trace);
  EXPECT_EQ(solved.exitCode, bw::kScriptOk) << solved.error;
  EXPECT_NE(trace.str().find("cheer.mp3"), std::string::npos);

  const bw::ScriptOutcome stuck = bw::runScriptText("launch\nsolve\n", table,
                                                    JigsawRun::app({true, 13}), options, trace);
  EXPECT_EQ(stuck.exitCode, bw::kScriptFailed);
  EXPECT_NE(stuck.error.find("no thumbnail is offered"), std::string::npos) << stuck.error;
}

}  // namespace
}  // namespace brimwash
