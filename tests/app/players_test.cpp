// The script command `solve` plays whichever screen runs through the table of players: a
// placeholder by its tap, and a screen without a player stops the run with the reason.
#include <sstream>

#include "activities/players.h"
#include "app/placeholder_screen.h"
#include "engine/script/script_runner.h"
#include "menus/main_screen.h"
#include "tests/app/game_fixture.h"

namespace brimwash {
namespace {

using testing::sceneApp;

TEST(SolveCommand, PlaysThePlaceholderAndStopsOnAScreenWithoutAPlayer) {
  bw::CommandTable table = bw::builtinCommands();
  addPlayerScriptCommands(table);
  bw::ScriptRunOptions options;
  options.assetsDir = BW_TEST_ASSETS;  // the panel's buttons take their size from their pictures
  std::ostringstream trace;

  const bw::ScriptOutcome washed = bw::runScriptText(
      "launch\nwait 1\nsolve\n", table, sceneApp([] { return PlaceholderScreen::createScene(3); }),
      options, trace);
  EXPECT_EQ(washed.exitCode, bw::kScriptOk) << washed.error;

  const bw::ScriptOutcome title = bw::runScriptText(
      "launch\nsolve\n", table, sceneApp([] { return MainScreen::createScene(); }), options, trace);
  EXPECT_EQ(title.exitCode, bw::kScriptFailed);
  EXPECT_NE(title.error.find("no player for MainScreen"), std::string::npos) << title.error;
}

}  // namespace
}  // namespace brimwash
