#pragma once
// The game in an SDL window: the desktop's backend (bw::SdlPlatform, engine/platform/
// sdl_window.h) chosen and started, with what the desktop adds around it: the trace, the
// recording of what enters the platform, the log file and the data folder. The window plays
// exactly as a script plays headless, so its trace is the trace of its recorded script, and
// anything seen here replays headless. The trace and the recording are written as they go.
//
// The game's log lines go to "brimwash.log" in the writable folder; the terminal shows where,
// once, and then only the lines that tell of a fault. Leaving the screen (minimised, hidden, out
// of focus) stops the frame loop and holds the sound; the window's own keys (F11, Alt+Enter,
// Ctrl+Q) never reach the game.
//
//   WindowGame::Options options;             // fits the display, seed 1, the player's data folder
//   std::string why;
//   auto game = WindowGame::open(options, createApplication, why);
//   if (!game) { /* no display: say why */ }
//   return game->run();                      // until the window is closed
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "desktop/session_recorder.h"
#include "engine/platform/application.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_window.h"

namespace brimwash {

// The game's log in the writable folder, and the window's icon among the assets (artgen's).
inline constexpr const char* kLogFile = "brimwash.log";
inline constexpr const char* kWindowIconFile = "Brimwash_Icon.png";

class WindowGame {
 public:
  struct Options {
    int width = 0;  // the window, in screen points; 0 by 0 fits the display
    int height = 0;
    bool fullscreen = false;
    uint64_t seed = 1;
    std::string assetsDir;
    std::string dataDir;       // "" for the player's own folder (a fresh one when recording)
    std::string recordPath;    // "" for no recording
    std::string tracePath;     // "" for no trace
    std::string firstLogLine;  // the log file's first line (the program's name and version)
  };

  // Opens the window, its drawing, its sound and the trace and recording files, and launches
  // the game; null with the reason in `why` when it cannot (no display, no GLES 2, a file that
  // cannot be written).
  static std::unique_ptr<WindowGame> open(const Options& options,
                                          const bw::ApplicationFactory& makeApp, std::string& why);
  ~WindowGame();
  WindowGame(const WindowGame&) = delete;
  WindowGame& operator=(const WindowGame&) = delete;

  // Plays until the window is closed; the exit code.
  int run();
  // One turn of the backend's loop (bw::SdlPlatform::frame); false once the window is closed.
  bool step(double elapsedSeconds) { return sdl_->frame(elapsedSeconds); }
  // The frame on screen now, as a PNG; false (and one log line) if it cannot be written.
  bool saveShot(const std::string& path) { return sdl_->saveShot(path); }

  bw::Platform& platform() { return sdl_->platform(); }
  bw::SdlWindow& window() { return sdl_->window(); }
  // Where the game's log lines go.
  const std::string& logPath() const { return logPath_; }

 private:
  WindowGame() = default;
  bool start(const Options& options, const bw::ApplicationFactory& makeApp, std::string& why);

  std::unique_ptr<bw::SdlPlatform> sdl_;
  std::string freshDataDir_;  // made for a recording, removed at the end
  std::ofstream traceFile_;
  std::ofstream recordFile_;
  std::ofstream logFile_;
  std::string logPath_;
  std::optional<SessionRecorder> recorder_;
};

}  // namespace brimwash
