#include "desktop/window_game.h"

#include <filesystem>
#include <iostream>

#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/trace.h"
#include "engine/image/png.h"
#include "engine/render/picture_loader.h"
#include "engine/script/trace_events.h"

namespace brimwash {
namespace {

std::string_view withoutTrailingNewline(std::string_view line) {
  if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
  return line;
}

// A log line that tells of a fault, which the terminal shows too.
bool isWarning(std::string_view line) {
  for (std::string_view word :
       {"cannot", "failed", "error", "missing", "no such", "no length for", "no sound device"})
    if (line.find(word) != std::string_view::npos) return true;
  return false;
}

// The window's icon: artgen's picture, if the assets have it.
void loadIcon(const std::string& assetsDir, bw::WindowOptions& options) {
  bw::Image icon;
  const std::string path = (std::filesystem::path(assetsDir) / kWindowIconFile).string();
  if (assetsDir.empty() || !bw::decodePng(path, icon) || icon.width != icon.height) return;
  options.iconSize = icon.width;
  options.iconRgba = icon.rgba;
}

// The folder the game keeps its settings in between window sessions.
std::string playersDataDir() {
  bw::setWritableDir({});
  return bw::writableDir();
}

}  // namespace

std::unique_ptr<WindowGame> WindowGame::open(const Options& options,
                                             const bw::ApplicationFactory& makeApp,
                                             std::string& why) {
  std::unique_ptr<WindowGame> game(new WindowGame());
  if (!game->start(options, makeApp, why)) return nullptr;
  return game;
}

bool WindowGame::start(const Options& options, const bw::ApplicationFactory& makeApp,
                       std::string& why) {
  // The one app of the session: the window is made to the surface it asks for, and it is the
  // app that launches (it starts its host at the launch, on the platform's fresh engine).
  std::unique_ptr<bw::Application> app = makeApp ? makeApp() : nullptr;
  if (!app) {
    why = "the game gave no application";
    return false;
  }
  bw::WindowOptions windowOptions;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.fullscreen = options.fullscreen;
  windowOptions.surface = app->surfaceAttributes();
  loadIcon(options.assetsDir, windowOptions);
  // The title's pictures are decoded while the window and its GL context are made.
  bw::PictureLoader::instance().decodeBeforeLaunch(options.assetsDir, app->firstScreenPictures());
  sdl_ = bw::SdlPlatform::open(windowOptions, &why);
  if (!sdl_) return false;

  if (!options.tracePath.empty()) {
    traceFile_.open(options.tracePath, std::ios::binary | std::ios::trunc);
    if (!traceFile_) {
      why = "cannot write the trace " + options.tracePath;
      return false;
    }
    // Each line as it comes, so a crash or a kill keeps the session up to its last event.
    bw::setTraceSink([this](const std::string& line) { traceFile_ << line << '\n' << std::flush; });
  }
  if (!options.recordPath.empty()) {
    recordFile_.open(options.recordPath, std::ios::binary | std::ios::trunc);
    if (!recordFile_) {
      why = "cannot write the recording " + options.recordPath;
      return false;
    }
    recorder_.emplace(recordFile_);
  }
  // A recording starts from a fresh folder, as its replay will.
  std::string dataDir = options.dataDir;
  if (dataDir.empty() && recorder_) dataDir = freshDataDir_ = bw::makeFreshFolder();
  if (dataDir.empty()) dataDir = playersDataDir();
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  logPath_ = (std::filesystem::path(dataDir) / kLogFile).string();
  logFile_.open(logPath_, std::ios::binary | std::ios::trunc);
  if (logFile_ && !options.firstLogLine.empty()) logFile_ << options.firstLogLine << '\n';
  std::cerr << "brimwash: the game's log goes to " << (logFile_ ? logPath_ : "the terminal")
            << '\n';
  const bool tracing = traceFile_.is_open();
  bw::setLogSink([this, tracing](std::string_view line) {
    const std::string_view text = withoutTrailingNewline(line);
    if (logFile_) logFile_ << text << '\n' << std::flush;
    if (!logFile_ || isWarning(text)) std::cerr << text << '\n';
    if (tracing) bw::traceLogLine(text);
  });

  // A missing sound device is told on stderr and in the log file, not in the trace.
  sdl_->onMachineNote([this](const std::string& line) {
    std::cerr << line << '\n';
    if (logFile_) logFile_ << line << '\n' << std::flush;
  });

  bw::PlatformSetup setup;
  if (!options.assetsDir.empty()) setup.assetDirs = {options.assetsDir};
  setup.writableDir = dataDir;
  sdl_->start(setup);
  bw::Platform& platform = sdl_->platform();
  if (tracing)
    platform.onSceneChange([](bw::Scene* scene) { bw::traceScene(bw::sceneNameOf(scene)); });
  if (recorder_) {
    recorder_->start(sdl_->window().drawableWidth(), sdl_->window().drawableHeight(), options.seed);
    platform.observeInput(&*recorder_);
  }
  bw::Random::shared().seed(options.seed);
  platform.launch(std::move(app));
  return true;
}

WindowGame::~WindowGame() {
  if (recorder_) recorder_->finish();
  if (sdl_ && sdl_->started()) {
    sdl_->platform().observeInput(nullptr);
    sdl_->platform().onSceneChange({});
  }
  sdl_.reset();  // the game, the engine, the drawing and the window
  bw::setLogSink({});
  if (traceFile_.is_open()) {
    bw::setTraceSink({});
    traceFile_.flush();
  }
  if (!freshDataDir_.empty()) {
    std::error_code ec;
    std::filesystem::remove_all(freshDataDir_, ec);
  }
}

int WindowGame::run() {
  const int code = sdl_->run();
  if (recorder_) recorder_->finish();
  return code;
}

}  // namespace brimwash
