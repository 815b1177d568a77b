/*
 * Turns the command line into a RunnerOptions, or into one message saying why it is refused.
 * parseRunnerOptions walks the arguments, lets flagOf and takesValue sort each name into a flag or
 * an option with a value, and hands values to applyValue, which checks and stores them. Only when
 * all are stored is the run mode derived from what was given, and misplacedOption then refuses
 * options that do not fit it. Nothing is printed here: messages go back through the error string,
 * and the usage text is returned for the caller to show.
 */
#include "desktop/runner_options.h"

#include <charconv>

#include "engine/script/command_table.h"

namespace brimwash {
namespace {

// The whole text must be digits: from_chars skips no spaces and takes no plus sign, and stopping
// short of the end, as in `12ab`, is a refusal. A number over 64 bits is refused too. `out` may
// already hold the 12 of `12ab` on failure, so callers parse into a local and copy it on success.
bool parseWhole(const std::string& text, uint64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty() && text[0] != '-';
}

// Both ends are allowed, and `out` is written only on success. `high` has to fit an int, or the
// cast would change the number.
bool parseInRange(const std::string& text, uint64_t low, uint64_t high, int& out) {
  uint64_t v = 0;
  if (!parseWhole(text, v) || v < low || v > high) return false;
  out = static_cast<int>(v);
  return true;
}

// "1920x1080" into its two sides.
bool parseScreen(const std::string& text, RunnerOptions& out) {
  // The split is at the first x, so `1x2x3` leaves `2x3` as the height, which is refused, as is a
  // missing side.
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!parseInRange(text.substr(0, x), 1, bw::kMaxScriptPixels, w) ||
      !parseInRange(text.substr(x + 1), 1, bw::kMaxScriptPixels, h))
    return false;
  out.screenWidth = w;
  out.screenHeight = h;
  return true;
}

// Numbers count from 1 to `last`; the optional stays unset on refusal, and being set is how
// misplacedOption knows the vehicle was given.
bool parseVehicle(const std::string& name, const std::string& value, int last,
                  std::optional<int>& out, std::string& error) {
  int n = 0;
  if (!parseInRange(value, 1, uint64_t(last), n)) {
    error = "--" + name + " takes a number from 1 to " + std::to_string(last) + ", got `" + value +
            "`";
    return false;
  }
  out = n;
  return true;
}

// Stores the value of one option that takes a value; false with a message if it is refused.
bool applyValue(const std::string& name, const std::string& value, RunnerOptions& out,
                std::string& error) {
  // Catches `--script=` and the like: misplacedOption reads an empty path as an option not given,
  // so an empty value must not get through.
  if (value.empty()) {
    error = "--" + name + " needs a non-empty value";
    return false;
  }
  if (name == "script") {
    out.scriptPath = value;
  } else if (name == "trace") {
    out.tracePath = value;
  } else if (name == "record") {
    out.recordPath = value;
  } else if (name == "shots") {
    out.shotsDir = value;
  } else if (name == "data") {
    out.dataDir = value;
  } else if (name == "assets") {
    out.assetsDir = value;
  } else if (name == "car") {
    return parseVehicle(name, value, 10, out.car, error);
  } else if (name == "bike") {
    return parseVehicle(name, value, 11, out.bike, error);
  } else if (name == "screen") {
    if (!parseScreen(value, out)) {
      // The limit is spelled out in this text while the check uses bw::kMaxScriptPixels, so the
      // two have to change together.
      error = "--screen takes WxH in pixels from 1 to 16384 (e.g. 1920x1080), got `" + value + "`";
      return false;
    }
  } else if (name == "monkey") {
    uint64_t events = 0;
    if (!parseWhole(value, events) || events == 0) {
      error = "--monkey takes a number of events from 1, got `" + value + "`";
      return false;
    }
    out.monkeyEvents = events;
  } else if (name == "draw-check-every") {
    uint64_t every = 0;
    // Zero is refused because the monkey takes its frame count modulo this number.
    if (!parseWhole(value, every) || every == 0) {
      error = "--draw-check-every takes a number of frames from 1, got `" + value + "`";
      return false;
    }
    out.drawCheckEvery = every;
  } else if (name == "seed") {
    uint64_t seed = 0;
    if (!parseWhole(value, seed)) {
      error = "--seed takes a whole number from 0 to 18446744073709551615, got `" + value + "`";
      return false;
    }
    out.seed = seed;
  }
  return true;
}

// Has to list the same names as applyValue: one listed only here would be accepted and its value
// dropped, one handled only there would be reported as unknown.
bool takesValue(const std::string& name) {
  for (const char* known : {"script", "trace", "record", "shots", "screen", "seed", "data",
                            "assets", "car", "bike", "monkey", "draw-check-every"})
    if (name == known) return true;
  return false;
}

// Gives the place to set for a flag, or null when the name is no flag. `demo` is a separate local
// of the caller because it ends up as a run mode.
bool* flagOf(const std::string& name, RunnerOptions& out, bool& demo) {
  if (name == "headless") return &out.headless;
  if (name == "help") return &out.help;
  if (name == "version") return &out.version;
  if (name == "fullscreen") return &out.fullscreen;
  if (name == "no-shots") return &out.noShots;
  if (name == "demo") return &demo;
  return nullptr;
}

// Options that belong to one mode only; "" when all given ones fit the mode.
std::string misplacedOption(const RunnerOptions& o) {
  // Window and Script break out to the shared checks below; Demo and Monkey return early, since
  // those checks would refuse options that belong to them, such as --car or --draw-check-every.
  switch (o.mode) {
    case RunMode::Window:
      if (o.headless) return "--headless needs --script FILE or --demo";
      break;
    case RunMode::Script:
      if (o.fullscreen || !o.recordPath.empty())
        return "--fullscreen and --record are for the window";
      break;
    case RunMode::Demo:
      if (!o.scriptPath.empty()) return "--demo plays itself: it takes no --script";
      if (o.fullscreen || !o.recordPath.empty())
        return "--fullscreen and --record are for the window";
      if (!o.tracePath.empty() || !o.dataDir.empty())
        return "--demo writes its trace into its shots folder and takes no --trace or --data";
      if (o.car && o.bike) return "--demo plays one vehicle: --car N or --bike N";
      if (o.drawCheckEvery) return "--draw-check-every is for --monkey";
      return "";
    case RunMode::Monkey:
      if (!o.scriptPath.empty() || o.fullscreen || !o.tracePath.empty() || !o.shotsDir.empty() ||
          !o.dataDir.empty() || o.car || o.bike)
        return "--monkey takes only --seed, --screen, --record, --assets and --draw-check-every";
      return "";
  }
  if (o.noShots) return "--no-shots is for --demo";
  if (o.drawCheckEvery) return "--draw-check-every is for --monkey";
  if (o.car || o.bike) return "--car and --bike are for --demo";
  // A script path alone already selects Script mode, so a missing --headless shows up only here.
  if (o.mode == RunMode::Script && !o.headless) return "--script needs --headless";
  return "";
}

}  // namespace

bool parseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out,
                        std::string& error) {
  // Starting from defaults keeps nothing of an earlier parse. After a refusal `out` may be partly
  // filled.
  out = RunnerOptions{};
  bool demo = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) {
      error = "unexpected argument `" + arg + "`";
      return false;
    }
    std::string name = arg.substr(2);
    std::optional<std::string> value;
    // Only the first `=` splits, so `--data=a=b` gives the value `a=b`. The value is copied out
    // before the name is cut short.
    if (const size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    if (bool* flag = flagOf(name, out, demo)) {
      if (value) {
        error = "--" + name + " takes no value";
        return false;
      }
      *flag = true;
      continue;
    }
    if (!takesValue(name)) {
      error = "unknown option `--" + name + "`";
      return false;
    }
    if (!value) {
      if (i + 1 >= args.size()) {
        error = "--" + name + " needs a value";
        return false;
      }
      // Taken whatever it looks like, so `--script -` works; advancing `i` keeps the loop from
      // reading it as an option.
      value = args[++i];
    }
    if (!applyValue(name, *value, out, error)) return false;
  }
  // Comes before the mode checks, so --help works beside options that do not go together; unknown
  // options and bad values have been refused by now.
  if (out.help || out.version) return true;
  if (demo && out.monkeyEvents) {
    error = "--demo and --monkey are two different runs";
    return false;
  }
  // Order matters: `--demo --script FILE` has to land in Demo, where misplacedOption can explain
  // the clash.
  out.mode = demo                      ? RunMode::Demo
             : out.monkeyEvents        ? RunMode::Monkey
             : !out.scriptPath.empty() ? RunMode::Script
                                       : RunMode::Window;
  error = misplacedOption(out);
  return error.empty();
}

// A new option needs its line here as well as its entry in flagOf, or in takesValue and
// applyValue, and a rule in misplacedOption if only some modes take it.
const char* runnerUsage() {
  return "usage: brimwash [--screen WxH] [--fullscreen] [--record FILE] [--trace FILE]\n"
         "                [--seed N] [--data DIR] [--assets DIR]\n"
         "       brimwash --headless --script FILE [--trace FILE] [--shots DIR] [--screen WxH]\n"
         "                [--seed N] [--data DIR] [--assets DIR]\n"
         "       brimwash --demo [--car N | --bike N] [--shots DIR] [--no-shots] [--screen WxH]\n"
         "                [--seed N] [--assets DIR]\n"
         "       brimwash --monkey EVENTS [--seed N] [--screen WxH] [--record FILE] [--assets "
         "DIR]\n"
         "                [--draw-check-every N]\n"
         "       brimwash --version\n"
         "Without --headless or --demo the game opens in a window (1365x768 unless --screen);\n"
         "--record writes the session as a script that replays it headless. Where no window\n"
         "can be opened, the demo plays headless instead (its screenshots in --shots DIR).\n"
         "--headless --script plays a script (a file, or - for standard input) and writes its\n"
         "JSON Lines trace (to stdout without --trace); --shots writes a PNG at every scene\n"
         "change.\n"
         "--demo plays the chain of screens by itself, headless, and writes a screenshot of each\n"
         "screen and a contact sheet (into the build folder's demo/ without --shots); --no-shots\n"
         "plays it without them, as fast as it can (the trace is still written).\n"
         "--monkey plays EVENTS random touches, keys, trips to the background and host callbacks,\n"
         "checking the game every frame; its run is written as a replayable script (to\n"
         "brimwash-monkey.script without --record).\n"
         "Scripts and traces are described in docs/scripts.md.\n"
         "Exit codes: 0 done, 1 a command failed while running (or the demo reached no screen,\n"
         "or the monkey found a fault),\n"
         "2 an unreadable script line or bad arguments.\n";
}

}  // namespace brimwash
