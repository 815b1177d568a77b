// The brimwash executable: the game in a window, a script played headless (see docs/scripts.md),
// the self-playing demo, or the monkey.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/version.h"
#include "desktop/app_entry.h"
#include "desktop/demo.h"
#include "desktop/monkey.h"
#include "desktop/runner_options.h"
#include "desktop/screen_shots.h"
#include "desktop/window_game.h"
#include "engine/core/files.h"
#include "engine/core/stage.h"
#include "engine/platform/egl_offscreen_drawing.h"
#include "engine/script/script.h"
#include "engine/script/script_runner.h"

#ifndef BW_DEFAULT_ASSETS_DIR
#define BW_DEFAULT_ASSETS_DIR ""
#endif
// The demo's screenshots without --shots: the build folder's demo/.
#ifndef BW_DEFAULT_DEMO_DIR
#define BW_DEFAULT_DEMO_DIR "brimwash-demo"
#endif

namespace {

using brimwash::RunnerOptions;

// The assets `cmake --install` and the Debian package put beside the program
// (<prefix>/share/brimwash/assets), or "" for a program that runs from its build folder.
std::string installedAssetsDir() {
  std::error_code ec;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return "";
  const std::filesystem::path installed = program.parent_path().parent_path() / "share" /
                                          "brimwash" / "assets";
  return std::filesystem::is_directory(installed, ec) ? installed.string() : "";
}

// --assets, else the installed assets, else the build's generated folder. The installed folder
// comes first so that an installed or unpacked program never reads the build tree it came from.
std::string assetsDirOf(const RunnerOptions& options) {
  if (!options.assetsDir.empty()) return options.assetsDir;
  const std::string installed = installedAssetsDir();
  return installed.empty() ? BW_DEFAULT_ASSETS_DIR : installed;
}

// The demo's screenshots without --shots: the build folder's demo/, or for an installed program
// demo/ in the player's own folder (the build folder is not theirs to write).
std::string defaultDemoDir() {
  if (installedAssetsDir().empty()) return BW_DEFAULT_DEMO_DIR;
  bw::setWritableDir({});
  return bw::writableDir() + "demo";
}

bool usesCommand(const bw::Script& script, std::string_view name) {
  for (const bw::ScriptCommand& command : script.commands)
    if (command.name == name) return true;
  return false;
}

int playScript(const RunnerOptions& options) {
  bw::ScriptRunOptions run;
  run.screenWidth = options.screenWidth;
  run.screenHeight = options.screenHeight;
  run.seed = options.seed;
  run.dataDir = options.dataDir;
  run.assetsDir = assetsDirOf(options);

  // The script is read before the trace file is opened, and never replaced by it.
  const std::string_view scriptName = bw::scriptNameOf(options.scriptPath);
  std::string text;
  bw::ScriptError unreadable;
  if (!bw::readScriptFile(options.scriptPath, text, &unreadable)) {
    std::cerr << "brimwash: " << bw::describeScriptError(scriptName, unreadable) << "\n";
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

  // Shots draw offscreen; the drawing starts before the app, so render textures hold pixels.
  std::unique_ptr<bw::OffscreenDrawing> drawing;
  const brimwash::ShotSaver save = [&drawing](const std::string& path) {
    return drawing && drawing->saveShot(path);
  };
  bw::CommandTable table = bw::builtinCommands();
  brimwash::addAppScriptCommands(table);
  brimwash::addShotCommand(table, save);
  const bw::ParsedScript parsed = bw::parseScript(text, table);
  if (parsed.error) {
    std::cerr << "brimwash: " << bw::describeScriptError(scriptName, *parsed.error) << "\n";
    return bw::kScriptUnreadable;
  }

  std::optional<brimwash::SceneShots> sceneShots;
  if (!options.shotsDir.empty() || usesCommand(parsed.script, "shot")) {
    std::string why;
    drawing = bw::OffscreenDrawing::create(options.screenWidth.value_or(1300),
                                           options.screenHeight.value_or(768), &why);
    if (!drawing) {
      std::cerr << "brimwash: cannot take screenshots: " << why << "\n";
      return bw::kScriptFailed;
    }
  }
  if (!options.shotsDir.empty()) {
    std::filesystem::create_directories(options.shotsDir, ec);
    if (ec) {
      std::cerr << "brimwash: cannot make the shots folder " << options.shotsDir << "\n";
      return bw::kScriptUnreadable;
    }
    sceneShots.emplace(options.shotsDir, save);
  }
  // The engine is fresh when the app is made, so the shots' frame step is set then.
  const bw::ApplicationFactory makeApp = [&sceneShots] {
    if (sceneShots)
      bw::Stage::instance().setDrawCallback([&sceneShots] { sceneShots->afterFrame(); });
    return brimwash::createApplication();
  };

  const bw::ScriptOutcome outcome = bw::runScript(parsed.script, makeApp, run, trace, scriptName);
  if (outcome.exitCode != bw::kScriptOk) std::cerr << "brimwash: " << outcome.error << "\n";
  if (!trace) {
    std::cerr << "brimwash: the trace could not be written completely\n";
    return bw::kScriptFailed;
  }
  return outcome.exitCode;
}

int playDemo(const RunnerOptions& options) {
  brimwash::DemoOptions demo;
  if (options.bike) {
    demo.car = false;
    demo.vehicle = *options.bike;
  } else if (options.car) {
    demo.vehicle = *options.car;
  }
  demo.shotsDir = options.shotsDir.empty() ? defaultDemoDir() : options.shotsDir;
  demo.shots = !options.noShots;
  demo.screenWidth = options.screenWidth.value_or(brimwash::kDefaultWindowWidth);
  demo.screenHeight = options.screenHeight.value_or(brimwash::kDefaultWindowHeight);
  demo.seed = options.seed.value_or(1);
  demo.assetsDir = assetsDirOf(options);
  return brimwash::playDemo(demo, brimwash::createApplication, std::cout);
}

int playMonkey(const RunnerOptions& options) {
  brimwash::MonkeyOptions monkey;
  monkey.events = *options.monkeyEvents;
  monkey.seed = options.seed.value_or(1);
  monkey.screenWidth = options.screenWidth.value_or(1300);
  monkey.screenHeight = options.screenHeight.value_or(768);
  monkey.assetsDir = assetsDirOf(options);
  if (!options.recordPath.empty()) monkey.replayPath = options.recordPath;
  monkey.drawCheckEvery = options.drawCheckEvery.value_or(1);
  return brimwash::runMonkey(monkey, brimwash::createApplication, std::cout);
}

int playInWindow(const RunnerOptions& options) {
  brimwash::WindowGame::Options window;
  // Without --screen the window fits the display.
  window.width = options.screenWidth.value_or(0);
  window.height = options.screenHeight.value_or(0);
  window.fullscreen = options.fullscreen;
  window.seed = options.seed.value_or(1);
  window.assetsDir = assetsDirOf(options);
  window.dataDir = options.dataDir;
  window.recordPath = options.recordPath;
  window.tracePath = options.tracePath;
  window.firstLogLine = std::string("Brimwash ") + brimwash::kVersion + "; assets from " +
                        window.assetsDir;
  std::string why;
  std::unique_ptr<brimwash::WindowGame> game = brimwash::WindowGame::open(
      window, brimwash::createApplication, why);
  if (game) return game->run();
  // A recording or trace asked for is of a window session; without one there is nothing to do.
  if (!options.recordPath.empty() || !options.tracePath.empty()) {
    std::cerr << "brimwash: cannot open the window: " << why << "\n";
    return bw::kScriptFailed;
  }
  RunnerOptions demo = options;
  if (demo.shotsDir.empty()) demo.shotsDir = defaultDemoDir();
  std::cerr << "brimwash: cannot open a window (" << why << "); playing the demo headless, "
            << "its screenshots go to " << demo.shotsDir << "\n";
  return playDemo(demo);
}

}  // namespace

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures, shots and their textures come and go in blocks of megabytes. With a fixed
  // threshold each such block is mapped alone and goes back to the system when freed; glibc's
  // sliding threshold would soon put them in the heap, where freed gaps stay resident.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
  std::vector<std::string> args(argv + 1, argv + argc);
  RunnerOptions options;
  std::string error;
  if (!brimwash::parseRunnerOptions(args, options, error)) {
    std::cerr << "brimwash: " << error << "\n" << brimwash::runnerUsage();
    return bw::kScriptUnreadable;
  }
  if (options.help) {
    std::cout << brimwash::runnerUsage();
    return bw::kScriptOk;
  }
  if (options.version) {
    std::cout << "brimwash " << brimwash::kVersion << "\n";
    return bw::kScriptOk;
  }
  switch (options.mode) {
    case brimwash::RunMode::Script: return playScript(options);
    case brimwash::RunMode::Demo: return playDemo(options);
    case brimwash::RunMode::Monkey: return playMonkey(options);
    case brimwash::RunMode::Window: return playInWindow(options);
  }
  return bw::kScriptUnreadable;
}
