#include "desktop/window_game.h"

#include <filesystem>
#include <iostream>
#include <chrono>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/core/stage.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/image/png.h"
#include "engine/platform/gles2_renderer.h"
#include "engine/platform/sdl_audio.h"
#include "engine/render/draw_pass.h"
#include "engine/render/picture_loader.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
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
  window_ = bw::SdlWindow::open(windowOptions, &why);
  if (!window_) return false;
  renderer_ = bw::Gles2Renderer::create();
  if (!renderer_) {
    why = "the GLES 2 renderer cannot start in the window";
    return false;
  }
  pass_ = std::make_unique<bw::DrawPass>(*renderer_);
  pass_->makeActive();
  pass_->setRedrawingChangesOnly(window_->keepsPicture());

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

  bw::PlatformSetup setup;
  setup.viewWidth = window_->drawableWidth();
  setup.viewHeight = window_->drawableHeight();
  if (!options.assetsDir.empty()) setup.assetDirs = {options.assetsDir};
  setup.writableDir = dataDir;
  platform_ = std::make_unique<bw::Platform>(setup, window_.get());
  if (tracing)
    platform_->onSceneChange([](bw::Scene* scene) { bw::traceScene(bw::sceneNameOf(scene)); });
  auto audible = std::make_unique<bw::AudibleRecording>();
  audible_ = audible.get();
  bw::Audio::shared().setBackend(std::move(audible));

  if (recorder_) recorder_->start(setup.viewWidth, setup.viewHeight, options.seed);
  bw::Random::shared().seed(options.seed);
  platform_->launch(std::move(app));
  return true;
}

WindowGame::~WindowGame() {
  if (recorder_) recorder_->finish();
  if (platform_) platform_->onSceneChange({});
  if (window_) window_->makeCurrent();
  platform_.reset();  // the game and the engine go first, then the drawing, then the window
  pass_.reset();
  renderer_.reset();
  window_.reset();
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
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  for (;;) {
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    if (!step(elapsed)) break;
    // Swaps wait for the screen; a window in the background draws nothing, so it waits here.
    if (platform_->inBackground()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } else if (!swapWaited_) {
      // No swap interval holds (or no frame was due): sleep until the next game frame, rather
      // than turning the loop as fast as the cores allow.
      const Clock::duration turn = Clock::now() - now;
      const auto untilDue = std::chrono::duration<double>(clock_.secondsToNextFrame()) - turn;
      if (untilDue.count() > 0) std::this_thread::sleep_for(untilDue);
    }
  }
  if (recorder_) recorder_->finish();
  return 0;
}

bool WindowGame::step(double elapsedSeconds) {
  input_.clear();
  window_->pollInput(input_);
  for (const bw::WindowInput& input : input_) {
    handle(input);
    if (quit_) return false;
  }
  const uint64_t frames = clock_.framesFor(elapsedSeconds);
  advance(frames);
  swapWaited_ = false;
  if (!platform_->inBackground() && (frames > 0 || !drawnOnce_)) draw();
  return true;
}

void WindowGame::handle(const bw::WindowInput& input) {
  using Kind = bw::WindowInput::Kind;
  // Touches are recorded as world points, as a script gives them, and go in as the view pixels
  // of those points, so the replay converts them alike.
  bw::Stage& stage = bw::Stage::instance();
  const bw::Vec2 world = stage.viewToWorld(input.viewPixel);
  auto touch = [&](bw::TouchPhase phase) {
    if (recorder_) recorder_->touch(phase, world);
    platform_->touch(phase, 0, stage.worldToView(world));
  };
  switch (input.kind) {
    case Kind::TouchDown: touch(bw::TouchPhase::Began); break;
    case Kind::TouchMove: touch(bw::TouchPhase::Moved); break;
    case Kind::TouchUp: touch(bw::TouchPhase::Ended); break;
    case Kind::TouchCancel: touch(bw::TouchPhase::Cancelled); break;
    case Kind::Back:
      if (recorder_) recorder_->back();
      platform_->back();
      break;
    case Kind::Background:
      if (recorder_) recorder_->background();
      platform_->enterBackground();
      if (speaker_) speaker_->pause();
      break;
    case Kind::Foreground:
      if (recorder_) recorder_->foreground();
      if (speaker_) speaker_->resume();
      platform_->enterForeground();
      break;
    case Kind::Quit: quit_ = true; break;
    case Kind::ToggleFullscreen: window_->setFullscreen(!window_->fullscreen()); break;
  }
}

void WindowGame::advance(uint64_t frames) {
  if (frames == 0) return;
  platform_->advanceFrames(frames);
  if (recorder_) recorder_->framesPassed(frames);
}

void WindowGame::draw() {
  using Clock = std::chrono::steady_clock;
  if (drawnOnce_ && !speakerTried_) openSpeaker();  // the first frame is on the screen
  window_->makeCurrent();
  drawnOnce_ = true;
  const bool drawn = pass_->drawFrameIfChanged();
  if (!drawn && !window_->needsPresent()) return;  // the screen already shows this frame
  const Clock::time_point before = Clock::now();
  if (drawn) {
    platform_->presentChanged(pass_->redrawnPixels());
  } else {
    platform_->present();
  }
  // A swap that waits for the display takes a good part of a frame; one that does not, none.
  swapWaited_ = Clock::now() - before > std::chrono::milliseconds(4);
}

// The sound device is opened on the loop's turn after the first frame: looking for one takes a
// good part of a second's tenth, more where there is none. A missing device is told on stderr
// and in the log file, not in the trace (the replay has no device to miss), and the game plays
// silently.
void WindowGame::openSpeaker() {
  speakerTried_ = true;
  std::string why;
  std::unique_ptr<bw::SdlAudio> speaker = bw::SdlAudio::open(&why);
  if (!speaker) {
    const std::string line = "audio: no sound device (" + why + "); playing silently";
    std::cerr << line << '\n';
    if (logFile_) logFile_ << line << '\n' << std::flush;
    return;
  }
  speaker_ = speaker.get();
  if (platform_->inBackground()) speaker_->pause();
  audible_->attachSpeaker(std::move(speaker));
}

bool WindowGame::saveShot(const std::string& path) {
  window_->makeCurrent();
  bw::Image image;
  if (!pass_->captureFrame(image)) {
    bw::logf("shot: the frame cannot be rendered for \"%s\"", path.c_str());
    return false;
  }
  if (!bw::savePngRgba(path, image)) {
    bw::logf("shot: cannot write \"%s\"", path.c_str());
    return false;
  }
  return true;
}

}  // namespace brimwash
