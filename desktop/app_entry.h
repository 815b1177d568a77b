#pragma once
// What the game gives the brimwash executable: its application object (one per run) and any
// script commands of its own. The game's app/ library (bw_game) defines these two; the runner's
// tests build the program with tests/desktop/sample_app.cpp instead.
#include <memory>

#include "engine/script/command_table.h"
#include "engine/platform/application.h"

namespace brimwash {

// A fresh application, with the game's globals back at their start values.
std::unique_ptr<bw::Application> createApplication();
// Adds the game's own script commands (store, host, shot, ...) to the engine's table.
void addAppScriptCommands(bw::CommandTable& table);

}  // namespace brimwash
