// The game as the brimwash executable runs it: the application with the headless host, the
// game's own script commands and the players' `solve`.
#include "desktop/app_entry.h"

#include <memory>

#include "app/brimwash_app.h"
#include "app/globals.h"
#include "activities/players.h"
#include "desktop/game_commands.h"
#include "desktop/headless_host.h"
#include "engine/script/script_runner.h"

namespace brimwash {
namespace {

// The game with the desktop host as its Java side, for the length of the run. The host is
// there from the app's making, before any screen can call it.
class HeadlessBrimwashApp : public BrimwashApp {
 private:
  HeadlessHost host_;
};

}  // namespace

std::unique_ptr<bw::Application> createApplication() {
  resetGlobals();
  return std::make_unique<HeadlessBrimwashApp>();
}

void addAppScriptCommands(bw::CommandTable& table) {
  addGameScriptCommands(table);
  addPlayerScriptCommands(table);
}

}  // namespace brimwash
