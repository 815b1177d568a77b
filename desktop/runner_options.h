#pragma once
// The command line of the brimwash executable:
//   brimwash --headless --script FILE [--trace FILE] [--screen WxH] [--seed N] [--data DIR]
//            [--assets DIR]
// Each option is written "--name value" or "--name=value".
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brimwash {

struct RunnerOptions {
  bool headless = false;
  bool help = false;
  std::string scriptPath;
  std::string tracePath;  // empty: the trace goes to stdout
  std::optional<int> screenWidth, screenHeight;
  std::optional<uint64_t> seed;
  std::string dataDir;    // empty: a fresh temporary directory, removed afterwards
  std::string assetsDir;  // empty: the build's generated assets
};

// Reads the arguments after the program name. False with a message for anything it cannot use.
bool parseRunnerOptions(const std::vector<std::string>& args, RunnerOptions& out,
                        std::string& error);

const char* runnerUsage();

}  // namespace brimwash
