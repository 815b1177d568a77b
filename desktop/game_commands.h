#pragma once
// The game's own script commands (see docs/scripts.md):
//   store KEY true|false      before launch: a stored flag as a previous run would have left it
//   host reward-earned        the ad SDK's reward-earned callback
//   host reward-loaded        its reward-video-loaded callback
//   host reward-failed        its reward-video-failed callback
//   host reward-purchased KEY the host grants the stored flag KEY
//   host pause | host resume  the host's ad activity pauses / resumes the game clock
// The four reward callbacks run on a thread of their own, as the Java host's do, joined before
// the next command.
#include "engine/script/command_table.h"

namespace brimwash {

void addGameScriptCommands(bw::CommandTable& table);

}  // namespace brimwash
