#include "desktop/runner_options.h"

#include <charconv>

#include "engine/script/command_table.h"

namespace brimwash {
namespace {

bool parseWhole(const std::string& text, uint64_t& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty() && text[0] != '-';
}

bool parsePixels(const std::string& text, int& out) {
  uint64_t v = 0;
  if (!parseWhole(text, v) || v < 1 || v > bw::kMaxScriptPixels) return false;
  out = static_cast<int>(v);
  return true;
}

// "1920x1080" into its two sides.
bool parseScreen(const std::string& text, RunnerOptions& out) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  int w = 0, h = 0;
  if (!parsePixels(text.substr(0, x), w) || !parsePixels(text.substr(x + 1), h)) return false;
  out.screenWidth = w;
  out.screenHeight = h;
  return true;
}

// Stores the value of one option that takes a value; false with a message if it is refused.
bool applyValue(const std::string& name, const std::string& value, RunnerOptions& out,
                std::string& error) {
  if (value.empty()) {
    error = "--" + name + " needs a non-empty value";
    return false;
  }
  if (name == "script") {
    out.scriptPath = value;
  } else if (name == "trace") {
    out.tracePath = value;
  } else if (name == "data") {
    out.dataDir = value;
  } else if (name == "assets") {
    out.assetsDir = value;
  } else if (name == "screen") {
    if (!parseScreen(value, out)) {
      error = "--screen takes WxH in pixels from 1 to 16384 (e.g. 1920x1080), got `" + value + "`";
      return false;
    }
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

bool takesValue(const std::string& name) {
  return name == "script" || name == "trace" || name == "screen" || name == "seed" ||
         name == "data" || name == "assets";
}

}  // namespace

bool parseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out,
                        std::string& error) {
  out = RunnerOptions{};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg.rfind("--", 0) != 0) {
      error = "unexpected argument `" + arg + "`";
      return false;
    }
    std::string name = arg.substr(2);
    std::optional<std::string> value;
    if (const size_t eq = name.find('='); eq != std::string::npos) {
      value = name.substr(eq + 1);
      name.resize(eq);
    }
    if (name == "headless" || name == "help") {
      if (value) {
        error = "--" + name + " takes no value";
        return false;
      }
      (name == "headless" ? out.headless : out.help) = true;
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
      value = args[++i];
    }
    if (!applyValue(name, *value, out, error)) return false;
  }
  if (out.help) return true;
  if (!out.headless) {
    error = "this build only runs headless: add --headless";
    return false;
  }
  if (out.scriptPath.empty()) {
    error = "--headless needs --script FILE";
    return false;
  }
  return true;
}

const char* runnerUsage() {
  return "usage: brimwash --headless --script FILE [--trace FILE] [--screen WxH] [--seed N]\n"
         "                [--data DIR] [--assets DIR]\n"
         "Plays a script headless and writes its JSON Lines trace (to stdout without --trace).\n"
         "The script's format and the trace's events are described in docs/scripts.md.\n"
         "Exit codes: 0 the script ran to its end, 1 a command failed while running,\n"
         "2 an unreadable script line or bad arguments.\n";
}

}  // namespace brimwash
