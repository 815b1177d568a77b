#pragma once
// The game in an SDL window, played through the platform contract (engine/platform/platform.h)
// with the window as its surface, exactly as a script plays it headless: the frame clock hands
// it whole 1/60 s frames, the mouse arrives as touches at world design points (converted back to
// view pixels as a replay converts them), and the sounds go to the recording that scripts use,
// which the speaker also plays. So the window's trace is the trace of its recorded script, and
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
#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/frame_clock.h"
#include "desktop/session_recorder.h"
#include "engine/platform/application.h"
#include "engine/platform/platform.h"
#include "engine/platform/sdl_window.h"

namespace bw {
class DrawPass;
class Gles2Renderer;
class AudibleRecording;
class SdlAudio;
}  // namespace bw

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
  // One turn: the waiting input, the frames due after `elapsedSeconds` of real time, and a
  // drawn frame if a game frame was due (or nothing was drawn yet): a turn with no frame due has
  // nothing new to show. False once the player has closed the window.
  bool step(double elapsedSeconds);
  // The frame on screen now, as a PNG; false (and one log line) if it cannot be written.
  bool saveShot(const std::string& path);

  bw::Platform& platform() { return *platform_; }
  bw::SdlWindow& window() { return *window_; }
  // Where the game's log lines go.
  const std::string& logPath() const { return logPath_; }

 private:
  WindowGame() = default;
  bool start(const Options& options, const bw::ApplicationFactory& makeApp, std::string& why);
  void handle(const bw::WindowInput& input);
  void advance(uint64_t frames);
  void draw();
  void openSpeaker();

  std::unique_ptr<bw::SdlWindow> window_;
  std::unique_ptr<bw::Gles2Renderer> renderer_;
  std::unique_ptr<bw::DrawPass> pass_;
  std::unique_ptr<bw::Platform> platform_;
  std::string freshDataDir_;  // made for a recording, removed at the end
  std::ofstream traceFile_;
  std::ofstream recordFile_;
  std::ofstream logFile_;
  std::string logPath_;
  bw::SdlAudio* speaker_ = nullptr;          // owned by the audio front, held for pausing
  bw::AudibleRecording* audible_ = nullptr;  // the audio front's backend
  bool speakerTried_ = false;
  std::optional<SessionRecorder> recorder_;
  bw::FrameClock clock_;
  std::vector<bw::WindowInput> input_;
  bool quit_ = false;
  bool drawnOnce_ = false;
  bool swapWaited_ = false;  // the last present waited for the display (a swap interval holds)
};

}  // namespace brimwash
