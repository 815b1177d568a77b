#pragma once
// Reading a script: one command per line, `#` starts a comment, blank lines are ignored. Words
// are separated by spaces or tabs; a word in double quotes may hold spaces (\" and \\ inside).
// The whole script is checked before it runs: every line's command, its arguments and the app
// phase it needs, so a bad line stops the run before the app starts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/script/command_table.h"

namespace bw {

// One argument as written, with its value when the argument is numeric.
struct ScriptArg {
  std::string text;
  double number = 0;   // Number, Seconds, and the whole-number types as a double too
  uint64_t whole = 0;  // Count, Pixels, Seed
};

// One checked line, with its own copy of the command's action (so a script outlives its table).
struct ScriptCommand {
  int line = 0;  // 1-based line number in the script
  std::string name;
  CommandHandler run;
  std::vector<ScriptArg> args;  // only the arguments present (optional ones may be missing)

  bool has(size_t i) const { return i < args.size(); }
  double number(size_t i, double fallback = 0) const { return has(i) ? args[i].number : fallback; }
  uint64_t whole(size_t i, uint64_t fallback = 0) const {
    return has(i) ? args[i].whole : fallback;
  }
  const std::string& text(size_t i) const { return args.at(i).text; }
};

struct ScriptError {
  int line = 0;  // 0 when the reason is the whole file's
  std::string message;
};

// The most a script may hold and the longest line: far beyond any script written or recorded,
// so a file or stream that never ends is refused instead of being read into memory for ever.
inline constexpr size_t kMaxScriptBytes = size_t(64) << 20;
inline constexpr size_t kMaxScriptLineBytes = 4096;

struct Script {
  std::vector<ScriptCommand> commands;
};

struct ParsedScript {
  Script script;
  std::optional<ScriptError> error;  // the first unreadable line; the script is empty then
};

// Reads a whole script with the commands of `table`.
ParsedScript parseScript(std::string_view text, const CommandTable& table);

// Splits one line into words, dropping the comment. False (with a reason) for a bad quote.
bool splitScriptLine(std::string_view line, std::vector<std::string>& words, std::string& error);

}  // namespace bw
