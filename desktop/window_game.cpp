#include "desktop/window_game.h"

#include <iostream>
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
#include "engine/script/trace_events.h"
#include "engine/testing/test_driver.h"

namespace brimwash {
namespace {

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
  // The window is made to the surface the game asks for (of an app made just to ask: the
  // driver makes the one that plays, at launch).
  std::unique_ptr<bw::Application> asked = makeApp ? makeApp() : nullptr;
  if (!asked) {
    why = "the game gave no application";
    return false;
  }
  bw::WindowOptions windowOptions;
  windowOptions.width = options.width;
  windowOptions.height = options.height;
  windowOptions.fullscreen = options.fullscreen;
  windowOptions.surface = asked->surfaceAttributes();
  window_ = bw::SdlWindow::open(windowOptions, &why);
  if (!window_) return false;
  renderer_ = bw::Gles2Renderer::create();
  if (!renderer_) {
    why = "the GLES 2 renderer cannot start in the window";
    return false;
  }
  pass_ = std::make_unique<bw::DrawPass>(*renderer_);
  pass_->makeActive();

  if (!options.tracePath.empty()) {
    traceFile_.open(options.tracePath, std::ios::binary | std::ios::trunc);
    if (!traceFile_) {
      why = "cannot write the trace " + options.tracePath;
      return false;
    }
    bw::setTraceSink([this](const std::string& line) { traceFile_ << line << '\n'; });
  }
  if (!options.recordPath.empty()) {
    recordFile_.open(options.recordPath, std::ios::binary | std::ios::trunc);
    if (!recordFile_) {
      why = "cannot write the recording " + options.recordPath;
      return false;
    }
    recorder_.emplace(recordFile_);
  }

  // Opened before the driver, so a missing sound device is told on stderr, not in the trace.
  std::unique_ptr<bw::SdlAudio> speaker = bw::SdlAudio::open();

  bw::DriverOptions driverOptions;
  driverOptions.surfaceWidth = window_->drawableWidth();
  driverOptions.surfaceHeight = window_->drawableHeight();
  driverOptions.seed = options.seed;
  driverOptions.assetsDir = options.assetsDir;
  // A recording starts from a fresh folder, as its replay will.
  driverOptions.dataDir = !options.dataDir.empty() ? options.dataDir
                          : recorder_              ? std::string()
                                                   : playersDataDir();
  driver_ = std::make_unique<bw::TestDriver>(makeApp, driverOptions);

  const bool tracing = traceFile_.is_open();
  auto onLog = [tracing](std::string_view line) {
    std::cerr << line << '\n';
    if (tracing) bw::traceLogLine(line);
  };
  for (const std::string& line : driver_->logLines()) onLog(line);
  driver_->onLogLine(onLog);
  if (tracing) driver_->onSceneChange([](const std::string& name) { bw::traceScene(name); });
  if (speaker) bw::Audio::shared().setBackend(std::make_unique<bw::AudibleRecording>(std::move(speaker)));

  if (recorder_) recorder_->start(driverOptions.surfaceWidth, driverOptions.surfaceHeight, options.seed);
  driver_->launch();
  return true;
}

WindowGame::~WindowGame() {
  if (recorder_) recorder_->finish();
  if (driver_) {
    driver_->onLogLine({});
    driver_->onSceneChange({});
  }
  driver_.reset();  // the game and the engine go first, then the drawing, then the window
  if (window_) window_->makeCurrent();
  pass_.reset();
  renderer_.reset();
  window_.reset();
  if (traceFile_.is_open()) {
    bw::setTraceSink({});
    traceFile_.flush();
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
    if (driver_->inBackground()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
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
  advance(clock_.framesFor(elapsedSeconds));
  if (!driver_->inBackground()) draw();
  return true;
}

void WindowGame::handle(const bw::WindowInput& input) {
  using Kind = bw::WindowInput::Kind;
  // Touches go in as world points, as a script gives them, so the replay converts them alike.
  const bw::Vec2 world = bw::Stage::instance().viewToWorld(input.viewPixel);
  auto touch = [&](bw::TouchPhase phase) {
    if (recorder_) recorder_->touch(phase, world);
    switch (phase) {
      case bw::TouchPhase::Began: driver_->touchDown(world); break;
      case bw::TouchPhase::Moved: driver_->touchMove(world); break;
      case bw::TouchPhase::Ended: driver_->touchUp(world); break;
      case bw::TouchPhase::Cancelled: driver_->touchCancel(world); break;
    }
  };
  switch (input.kind) {
    case Kind::TouchDown: touch(bw::TouchPhase::Began); break;
    case Kind::TouchMove: touch(bw::TouchPhase::Moved); break;
    case Kind::TouchUp: touch(bw::TouchPhase::Ended); break;
    case Kind::TouchCancel: touch(bw::TouchPhase::Cancelled); break;
    case Kind::Back:
      if (recorder_) recorder_->back();
      driver_->pressBack();
      break;
    case Kind::Background:
      if (recorder_) recorder_->background();
      driver_->enterBackground();
      break;
    case Kind::Foreground:
      if (recorder_) recorder_->foreground();
      driver_->enterForeground();
      break;
    case Kind::Quit:
      quit_ = true;
      break;
  }
}

void WindowGame::advance(uint64_t frames) {
  if (frames == 0) return;
  driver_->advanceFrames(frames);
  if (recorder_) recorder_->framesPassed(frames);
}

void WindowGame::draw() {
  window_->makeCurrent();
  pass_->drawFrame();
  window_->swap();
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
