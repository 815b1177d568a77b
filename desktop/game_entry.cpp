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

// The game with the desktop host as its Java side, for the length of the run. The host comes
// at the launch, before any screen can call it, on the engine the app runs on (an app may be
// made before its platform starts a fresh engine, as the window's is, to ask for its surface).
class HeadlessBrimwashApp : public BrimwashApp {
 public:
  bool applicationDidLaunch() override {
    host_ = std::make_unique<HeadlessHost>();
    return BrimwashApp::applicationDidLaunch();
  }

 private:
  std::unique_ptr<HeadlessHost> host_;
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
