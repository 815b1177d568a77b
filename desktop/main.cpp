// The brimwash executable. For now it plays scripts headless (see docs/scripts.md); the window
// comes later.
#include <filesystem>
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

  // The script is read before the trace file is opened, and never replaced by it.
  std::string script;
  if (!bw::readScriptFile(options.scriptPath, script)) {
    std::cerr << "brimwash: cannot read the script " << options.scriptPath << "\n";
    return bw::kScriptUnreadable;
  }
  std::error_code ec;
  if (!options.tracePath.empty() &&
      std::filesystem::equivalent(options.scriptPath, options.tracePath, ec)) {
    std::cerr << "brimwash: the trace " << options.tracePath << " would overwrite the script\n";
    return bw::kScriptUnreadable;
  }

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
  const bw::ScriptOutcome outcome = bw::runScriptText(
      script, table, brimwash::createApplication, run, trace, options.scriptPath);
  if (outcome.exitCode != bw::kScriptOk) std::cerr << "brimwash: " << outcome.error << "\n";
  if (!trace) {
    std::cerr << "brimwash: the trace could not be written completely\n";
    return bw::kScriptFailed;
  }
  return outcome.exitCode;
}
