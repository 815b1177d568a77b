// The brimwash executable. For now it plays scripts headless (see docs/scripts.md); the window
// comes later.
#include <fstream>
#include <iostream>

#include "desktop/app_entry.h"
#include "desktop/runner_options.h"
#include "engine/script/script_runner.h"

#ifndef BW_DEFAULT_ASSETS_DIR
#define BW_DEFAULT_ASSETS_DIR ""
#endif

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  brimwash::RunnerOptions options;
  std::string error;
  if (!brimwash::parseRunnerOptions(args, options, error)) {
    std::cerr << "brimwash: " << error << "\n" << brimwash::runnerUsage();
    return bw::kScriptUnreadable;
  }
  if (options.help) {
    std::cout << brimwash::runnerUsage();
    return bw::kScriptOk;
  }

  bw::ScriptRunOptions run;
  run.screenWidth = options.screenWidth;
  run.screenHeight = options.screenHeight;
  run.seed = options.seed;
  run.dataDir = options.dataDir;
  run.assetsDir = options.assetsDir.empty() ? BW_DEFAULT_ASSETS_DIR : options.assetsDir;

  std::ofstream traceFile;
  if (!options.tracePath.empty()) {
    traceFile.open(options.tracePath, std::ios::binary | std::ios::trunc);
    if (!traceFile) {
      std::cerr << "brimwash: cannot write the trace " << options.tracePath << "\n";
      return bw::kScriptUnreadable;
    }
  }
  std::ostream& trace = options.tracePath.empty() ? std::cout : traceFile;

  bw::CommandTable table = bw::builtinCommands();
  brimwash::addAppScriptCommands(table);
  const bw::ScriptOutcome outcome =
      bw::runScriptFile(options.scriptPath, table, brimwash::createApplication, run, trace);
  if (outcome.exitCode != bw::kScriptOk) std::cerr << "brimwash: " << outcome.error << "\n";
  if (!trace) {
    std::cerr << "brimwash: the trace could not be written completely\n";
    return bw::kScriptFailed;
  }
  return outcome.exitCode;
}
