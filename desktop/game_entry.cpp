// The game as the brimwash executable runs it: the application with the headless host
// (app/headless_host.h), the game's own script commands and the players' `solve`.
#include "desktop/app_entry.h"

#include "activities/players.h"
#include "app/headless_host.h"
#include "desktop/game_commands.h"

namespace brimwash {

std::unique_ptr<bw::Application> createApplication() { return makeGameWithHeadlessHost(); }

void addAppScriptCommands(bw::CommandTable& table) {
  addGameScriptCommands(table);
  addPlayerScriptCommands(table);
}

}  // namespace brimwash
