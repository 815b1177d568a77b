#pragma once
// Playing scripts: the engine's commands (launch, wait, touches, back, background, dump, ...),
// run through the test driver, with the trace written as JSON Lines. See docs/scripts.md.
//
//   CommandTable table = builtinCommands();
//   addMyCommands(table);                           // the app layer's own, if any
//   ScriptOutcome out = runScriptFile("a.script", table, makeApp, {}, traceStream);
//   if (out.exitCode != kScriptOk) std::cerr << out.error << '\n';
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/script/command_table.h"
#include "engine/script/script.h"
#include "engine/platform/application.h"

namespace bw {

class TestDriver;

// Exit codes of a run.
inline constexpr int kScriptOk = 0;          // the script ran to its end
inline constexpr int kScriptFailed = 1;      // a command failed while running
inline constexpr int kScriptUnreadable = 2;  // the script (or a line of it) cannot be read

struct ScriptRunOptions {
  // Replace the script's `screen` and `seed` lines when set (the command line's --screen, --seed).
  std::optional<int> screenWidth, screenHeight;
  std::optional<uint64_t> seed;
  std::string assetsDir;
  std::string dataDir;  // "" for a fresh directory, removed after the run
};

// What a command's handler works with.
struct ScriptContext {
  TestDriver& driver;
  const ScriptRunOptions& options;
};

struct ScriptOutcome {
  int exitCode = kScriptOk;
  std::string error;  // "<script>:<line>: <reason>" (or just the reason without a line)
};

// Adds the engine's commands to a table.
void addBuiltinCommands(CommandTable& table);
// A table holding just the engine's commands.
CommandTable builtinCommands();

// Plays an already checked script with a fresh driver, writing the trace to `trace`.
ScriptOutcome runScript(const Script& script, const ApplicationFactory& factory,
                        const ScriptRunOptions& options, std::ostream& trace,
                        std::string_view scriptName = "script");
// Reads, checks and plays a script's text.
ScriptOutcome runScriptText(std::string_view text, const CommandTable& table,
                            const ApplicationFactory& factory, const ScriptRunOptions& options,
                            std::ostream& trace, std::string_view scriptName = "script");
// The script path that stands for standard input, and the name its messages give it.
inline constexpr std::string_view kStandardInputPath = "-";
inline constexpr std::string_view kStandardInputName = "<stdin>";
// The name a script's messages give it: its path, or kStandardInputName.
std::string_view scriptNameOf(std::string_view path);
// Reads a whole script: a regular file, or standard input for "-" (a FIFO or a device could
// block or never end). False for a script that cannot be read, with the reason in `error` if
// asked: a missing or unreadable file, one that is not a regular file, or a script longer than
// kMaxScriptBytes (with the line it goes past the limit on).
bool readScriptFile(const std::string& path, std::string& text, ScriptError* error = nullptr);
// How a script's error is told: "<name>:<line>: <reason>" for a line, else
// "cannot read the script <name>: <reason>".
std::string describeScriptError(std::string_view scriptName, const ScriptError& error);
// Reads, checks and plays a script file.
ScriptOutcome runScriptFile(const std::string& path, const CommandTable& table,
                            const ApplicationFactory& factory, const ScriptRunOptions& options,
                            std::ostream& trace);

}  // namespace bw
