#pragma once
// The command line of the brimwash executable, in three modes:
//   brimwash [--screen WxH] [--fullscreen] [--record FILE] [--trace FILE] [--seed N] [--data DIR]
//            [--assets DIR] [--shots DIR]                the game in a window (the demo, headless,
//                                                        where no window opens)
//   brimwash --headless --script FILE [--trace FILE] [--shots DIR] [--screen WxH] [--seed N]
//            [--data DIR] [--assets DIR]                 a script played without a window
//   brimwash --demo [--car N | --bike N] [--shots DIR] [--screen WxH] [--seed N] [--assets DIR]
//                                                        the self-playing demo, headless
//   brimwash --monkey EVENTS [--seed N] [--screen WxH] [--record FILE] [--assets DIR]
//            [--draw-check-every N]
//                                                        the random exerciser (desktop/monkey.h)
//   brimwash --version | --help
// Each option is written "--name value" or "--name=value".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brimwash {

enum class RunMode { Window, Script, Demo, Monkey };

struct RunnerOptions {
  RunMode mode = RunMode::Window;
  bool headless = false;
  bool help = false;
  bool version = false;  // --version: print the game's version and stop
  bool fullscreen = false;
  bool noShots = false;  // --demo --no-shots: no screenshots, no contact sheet
  std::string scriptPath;
  std::string tracePath;   // empty: the trace goes to stdout (scripts) or nowhere (window)
  std::string recordPath;  // the window session (or the monkey's run) as a script; empty: not
                           // recorded (the monkey's: brimwash-monkey.script)
  std::string shotsDir;    // screenshots at every scene change (scripts) or screen (demo)
                           // empty: none for scripts, the build folder's demo/ for the demo
  std::optional<int> screenWidth, screenHeight;
  std::optional<uint64_t> seed;
  std::optional<int> car, bike;            // the demo's vehicle
  std::optional<uint64_t> monkeyEvents;    // --monkey: how many events
  std::optional<uint64_t> drawCheckEvery;  // --draw-check-every: the monkey's drawing check
  std::string dataDir;    // empty: a fresh temporary directory (scripts, the demo, recordings)
                          // or the player's own (the window)
  std::string assetsDir;  // empty: the build's generated assets
};

// The demo's screen when --screen is not given (the window then fits the display).
inline constexpr int kDefaultWindowWidth = 1365;
inline constexpr int kDefaultWindowHeight = 768;

// Reads the arguments after the program name. False with a message for anything it cannot use.
bool parseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out,
                        std::string& error);

const char* runnerUsage();

}  // namespace brimwash
