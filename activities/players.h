#pragma once
// The table of players: which player (activities/player.h) plays the screen running now, looked
// up by the screen's class name. A placeholder's player is its tap. Tests, the demo and the
// `solve` script command all go through it. Its rows follow the chain table's activities
// (activities/players.cpp checks them as it compiles).
//
// Players and this table are for tests, the demo and scripts; the shipped game never links them.
#include <span>
#include <string_view>

#include "activities/player.h"

namespace bw {
class CommandTable;
}  // namespace bw

namespace brimwash {

struct PlayerEntry {
  const char* screen;  // a screen's class name, as in the chain table (app/chain_table.h)
  Player play;
};

// The player of each activity of the chain, in its order.
std::span<const PlayerEntry> playerTable();

// The player of a screen class ("PlaceholderScreen" included), or null.
Player playerFor(std::string_view screen);

// Plays the screen running now to its end; "no player for X" when it has none.
PlayResult playRunningScreen(bw::TestDriver& driver);

// A placeholder's player: one tap in the middle of the screen finishes it.
PlayResult playPlaceholder(bw::TestDriver& driver);

// Adds the script commands `solve` (plays the running screen through the table) and its
// synonym for the jigsaw, `solve-jigsaw [S]` (S seconds per drag, default 0.5). The run stops
// with the player's reason when it cannot finish. `try-solve` plays it the same way but only
// logs "try-solve: <reason>" when the player cannot finish, and the run goes on.
void addPlayerScriptCommands(bw::CommandTable& table);

}  // namespace brimwash
