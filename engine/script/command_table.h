#pragma once
// The commands a script may use: each with its arguments (checked when the script is read, so a
// bad line stops the run before anything happens), the app phases it is allowed in, and what it
// does. The engine's commands are added by addBuiltinCommands; the app layer adds its own to the
// same table before a script is read.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

struct ScriptContext;
struct ScriptCommand;

// What an argument must look like. The ranges keep a typo from running for hours or overflowing.
enum class ArgType {
  Number,   // a number from -kMaxScriptCoordinate to kMaxScriptCoordinate (coordinates)
  Seconds,  // a number from 0 to kMaxScriptSeconds
  Count,    // a whole number from 0 to 2147483647 (finger ids)
  Pixels,   // a whole number from 1 to kMaxScriptPixels (surface sizes)
  Seed,     // a whole number from 0 to 18446744073709551615
  Word,     // any word
  Rest,     // all remaining words, possibly none (must be the last argument)
};

inline constexpr double kMaxScriptSeconds = 3600;
// A million design points is far off any screen (a drag may well leave it), yet small enough for
// the conversion to view pixels to stay finite and exact to a tenth of a pixel in float.
inline constexpr double kMaxScriptCoordinate = 1e6;
// An unreadable word is echoed in the message up to this many bytes, so a huge line cannot
// flood the terminal.
inline constexpr size_t kMaxEchoedBytes = 64;
// A word as the messages show it, in backticks: whole when short, else its first kMaxEchoedBytes
// bytes (cut at a character boundary) and its size.
std::string echoedWord(std::string_view word);
inline constexpr uint64_t kMaxScriptPixels = 16384;

struct ArgSpec {
  std::string name;  // as shown in messages and docs: "X", "F"
  ArgType type = ArgType::Number;
  bool optional = false;  // only trailing arguments may be optional
};

// Where the app is at a point of the script; checked line by line while reading.
enum class AppPhase { NotLaunched, Running, Background };

// A command's action. Returns an empty string on success, else why it failed (the run stops).
using CommandHandler = std::function<std::string(ScriptContext&, const ScriptCommand&)>;

struct CommandSpec {
  std::string name;
  std::vector<ArgSpec> args;
  std::vector<AppPhase> phases;       // where the command is allowed
  std::optional<AppPhase> nextPhase;  // where the app is after it (launch, background, ...)
  CommandHandler run;

  // "tap X Y", "down X Y [F]".
  std::string usage() const;
};

class CommandTable {
 public:
  // Adds a command, replacing one of the same name (so the app layer can refine a builtin).
  void add(CommandSpec definition);
  // The command of that name, or null.
  const CommandSpec* find(std::string_view name) const;
  std::vector<std::string> names() const;

 private:
  std::map<std::string, CommandSpec, std::less<>> commands_;
};

}  // namespace bw
