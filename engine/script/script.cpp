/*
 * Turns script text into a list of checked commands, or into the first error with its line number.
 * parseScript walks the text line by line: splitScriptLine cuts a line into words, the table
 * supplies the command's definition, readArgs checks and converts the words after the name, and
 * PhaseTracker simulates the app's phase to refuse lines at the wrong time. Nothing is run here;
 * phases are followed on the assumption that commands succeed. The tracker must judge a line
 * before applying it, since its command may change the phase.
 */
#include "engine/script/script.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/number_text.h"

namespace bw {
namespace {

// Newlines are absent because parseScript has already split on them; counting '\r' as space lets
// files with CRLF line ends work.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

std::string quoted(std::string_view word) { return echoedWord(word); }

bool parseDouble(const std::string& text, double& out) {
  double v = 0;
  // NaN has to be refused here: ordered comparisons with it are false, so it would pass the range
  // checks in readArg.
  if (!parseNumber(text, v) || !std::isfinite(v)) return false;
  out = v;
  return true;
}

bool parseWhole(const std::string& text, uint64_t& out) {
  const char* end = text.data() + text.size();
  // from_chars stops at the first character that is not a digit, so `12px` is caught by ptr not
  // being end, yet `out` already holds 12; use it only after a true result.
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty() && text[0] != '-';
}

// Checks one argument's text against its type; returns the reason it is refused, or "".
std::string readArg(const ArgSpec& expected, const std::string& text, ScriptArg& out) {
  out.text = text;
  const std::string got = ", got " + quoted(text);
  switch (expected.type) {
    case ArgType::Number:
      if (!parseDouble(text, out.number) || std::fabs(out.number) > kMaxScriptCoordinate)
        return expected.name + " must be a number from -1000000 to 1000000" + got;
      return "";
    case ArgType::Seconds:
      if (!parseDouble(text, out.number) || out.number < 0 || out.number > kMaxScriptSeconds)
        return expected.name + " must be a number of seconds from 0 to 3600" + got;
      return "";
    case ArgType::Count:
      if (!parseWhole(text, out.whole) || out.whole > std::numeric_limits<int32_t>::max())
        return expected.name + " must be a whole number from 0 to 2147483647" + got;
      break;
    case ArgType::Pixels:
      if (!parseWhole(text, out.whole) || out.whole < 1 || out.whole > kMaxScriptPixels)
        return expected.name + " must be a whole number of pixels from 1 to 16384" + got;
      break;
    case ArgType::Seed:
      if (!parseWhole(text, out.whole))
        return expected.name + " must be a whole number from 0 to 18446744073709551615" + got;
      break;
    case ArgType::Word:
    case ArgType::Rest: return "";
  }
  // Only the whole-number types get here; Number and Seconds returned earlier, or their value
  // would be overwritten with 0. Above 2^53 the double may be rounded, so a seed is read through
  // `whole`.
  out.number = static_cast<double>(out.whole);
  return "";
}

// Checks the words after the command name against its argument list.
std::string readArgs(const CommandSpec& definition, const std::vector<std::string>& words,
                     std::vector<ScriptArg>& out) {
  const std::string usage = quoted(definition.name) + " takes " + quoted(definition.usage());
  size_t next = 1;
  for (const ArgSpec& arg : definition.args) {
    if (arg.type == ArgType::Rest) {
      for (; next < words.size(); ++next) out.push_back({words[next], 0, 0});
      return "";
    }
    if (next >= words.size()) {
      if (arg.optional) return "";
      return usage + ": " + arg.name + " is missing";
    }
    ScriptArg value;
    if (std::string why = readArg(arg, words[next], value); !why.empty())
      return quoted(definition.name) + ": " + why;
    out.push_back(std::move(value));
    ++next;
  }
  // For `back 1` the argument list is empty, next is still 1 and the line has two words, so `1` is
  // unexpected.
  if (next < words.size()) return usage + ": unexpected " + quoted(words[next]);
  return "";
}

bool allowedIn(const CommandSpec& definition, AppPhase phase) {
  for (AppPhase p : definition.phases)
    if (p == phase) return true;
  return false;
}

// Tracks where the app is while the script is read, to refuse lines that come at the wrong time.
struct PhaseTracker {
  AppPhase phase = AppPhase::NotLaunched;
  int launchLine = 0;
  int backgroundLine = 0;

  std::string refuse(const CommandSpec& definition) const {
    if (allowedIn(definition, phase)) return "";
    const std::string name = quoted(definition.name);
    // A refused command that is allowed before launch means that phase is over. A next phase of
    // Running then tells `launch` itself from `screen` and `seed`.
    const bool beforeLaunchOnly = allowedIn(definition, AppPhase::NotLaunched);
    if (beforeLaunchOnly && definition.nextPhase == AppPhase::Running)
      return name + " again: the app was launched on line " + std::to_string(launchLine);
    if (beforeLaunchOnly)
      return name + " must come before `launch` (line " + std::to_string(launchLine) + ")";
    switch (phase) {
      case AppPhase::NotLaunched: return name + " before `launch`: the app is not running yet";
      case AppPhase::Background:
        return name + " while the app is in the background (since line " +
               std::to_string(backgroundLine) + "): put `foreground` first";
      case AppPhase::Running: return name + " while the app is in the foreground";
    }
    return name + " is not allowed here";
  }

  void apply(const CommandSpec& definition, int line) {
    if (!definition.nextPhase) return;
    if (*definition.nextPhase == AppPhase::Background) backgroundLine = line;
    // `foreground` also leads to Running, but from Background, so the launch line is kept for
    // messages.
    if (phase == AppPhase::NotLaunched && *definition.nextPhase == AppPhase::Running)
      launchLine = line;
    phase = *definition.nextPhase;
  }
};

}  // namespace

bool splitScriptLine(std::string_view line, std::vector<std::string>& words, std::string& error) {
  words.clear();
  size_t i = 0;
  while (i < line.size()) {
    if (isSpace(line[i])) {
      ++i;
      continue;
    }
    if (line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      ++i;
      bool closed = false;
      while (i < line.size()) {
        const char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        // A backslash escapes only a quote or another backslash; before anything else it stays in
        // the word.
        if (c == '\\' && i < line.size() && (line[i] == '"' || line[i] == '\\')) {
          word += line[i++];
          continue;
        }
        word += c;
      }
      if (!closed) {
        error = "a quoted word is not closed (missing \")";
        return false;
      }
      if (i < line.size() && !isSpace(line[i]) && line[i] != '#') {
        error = "a quoted word must be followed by a space";
        return false;
      }
    } else {
      while (i < line.size() && !isSpace(line[i]) && line[i] != '#') word += line[i++];
    }
    // An empty pair of quotes gets here as an empty word, which is how an empty argument can be
    // written.
    words.push_back(std::move(word));
  }
  return true;
}

ParsedScript parseScript(std::string_view text, const CommandTable& table) {
  ParsedScript result;
  PhaseTracker tracker;
  std::vector<std::string> words;
  int lineNumber = 0;
  size_t start = 0;
  // With `<=` a text ending in a newline gets one last blank line, which is skipped, and an empty
  // text parses as a script with no commands.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    // Clears the commands already collected, so a caller never gets part of a script along with an
    // error.
    auto fail = [&](std::string message) {
      result.script.commands.clear();
      result.error = ScriptError{lineNumber, std::move(message)};
      return result;
    };

    std::string why;
    if (line.size() > kMaxScriptLineBytes)
      return fail("the line is " + std::to_string(line.size()) + " bytes, over the " +
                  std::to_string(kMaxScriptLineBytes) + " a line may hold");
    if (line.find('\0') != std::string_view::npos) return fail("the line holds a NUL byte");
    if (!splitScriptLine(line, words, why)) return fail(why);
    if (words.empty()) continue;

    const CommandSpec* definition = table.find(words[0]);
    if (!definition) return fail("unknown command " + quoted(words[0]));
    ScriptCommand command{lineNumber, definition->name, definition->run, {}};
    // Arguments are checked before the phase, so a line wrong in both ways reports its arguments.
    if (why = readArgs(*definition, words, command.args); !why.empty()) return fail(why);
    if (why = tracker.refuse(*definition); !why.empty()) return fail(why);
    tracker.apply(*definition, lineNumber);
    result.script.commands.push_back(std::move(command));
  }
  return result;
}

}  // namespace bw
