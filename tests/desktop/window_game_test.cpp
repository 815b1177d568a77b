// The game in a real window on a virtual X display (Xvfb, started by the test): the mouse
// reaches the game as touches, the window shows the frame, and the session's recording replays
// headless to the same trace.
#include "desktop/window_game.h"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/app_entry.h"
#include "engine/image/png.h"
#include "engine/script/script_runner.h"
#include "engine/testing/test_driver.h"

// Two system libraries keep global state for the life of the process: libdbus (SDL's video start
// loads it, and frees its state only by a debugging call SDL leaves out) and Mesa's software GL
// driver. SDL unloads both when the window closes, which makes that state look leaked. Keeping
// them loaded (see SetUp) keeps the driver's state reachable and lets the leak checker name
// libdbus, which it is told to let be.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace brimwash {
namespace {

namespace fs = std::filesystem;

// A virtual X display for the length of a test, on a display number it picks itself.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x1000x24",
             "-nolisten", "tcp", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) name_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  // ":3", or "" when Xvfb did not start.
  const std::string& name() const { return name_; }

 private:
  pid_t pid_ = -1;
  std::string name_;
};

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void push(const SDL_Event& event) { ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&event)), 1); }

void pushButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  push(e);
}

void pushKeyUp(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYUP;
  e.key.keysym.sym = key;
  push(e);
}

void pushWindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  push(e);
}

class WindowGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("brimwash-window-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    ASSERT_FALSE(display_.name().empty()) << "Xvfb did not start";
    setenv("DISPLAY", display_.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const char* lib : {"libdbus-1.so.3", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(lib, RTLD_NOW | RTLD_NODELETE);  // a library that is not there changes nothing
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Turns of the loop worth `seconds` of real time, a frame at a time.
  static void play(WindowGame& game, double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) ASSERT_TRUE(game.step(1.0 / 60));
  }

  VirtualDisplay display_;
  fs::path dir_;
};

TEST_F(WindowGameTest, TheMouseTouchesTheGameAndTheRecordingReplaysIt) {
  WindowGame::Options options;
  options.width = 1300;
  options.height = 768;
  options.seed = 5;
  options.assetsDir = BW_TEST_ASSETS;
  options.recordPath = (dir_ / "session.script").string();
  options.tracePath = (dir_ / "window.jsonl").string();
  std::string why;
  std::unique_ptr<WindowGame> game = WindowGame::open(options, createApplication, why);
  ASSERT_NE(game, nullptr) << why;
  EXPECT_EQ(game->window().drawableWidth(), 1300);
  EXPECT_EQ(game->window().drawableHeight(), 768);

  play(*game, 0.5);
  pushButton(SDL_MOUSEBUTTONDOWN, 650, 384);  // the play button, in the middle
  play(*game, 1.0 / 60);
  pushButton(SDL_MOUSEBUTTONUP, 650, 384);
  play(*game, 0.5);
  EXPECT_TRUE(game->driver().hasLogLine("sample: play tapped"));
  EXPECT_TRUE(game->driver().hasLogLine("Vec2(650,384)"));

  const fs::path shot = dir_ / "window.png";
  ASSERT_TRUE(game->saveShot(shot.string()));
  bw::Image image;
  ASSERT_TRUE(bw::decodePng(shot.string(), image));
  ASSERT_EQ(image.width, 1300);
  const uint8_t* corner = &image.rgba[(320 * 1300 + 535) * 4];  // the button beside its picture
  EXPECT_EQ((std::vector<int>{corner[0], corner[1], corner[2]}), (std::vector<int>{250, 160, 40}));

  pushKeyUp(SDLK_ESCAPE);
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  play(*game, 0.25);
  EXPECT_TRUE(game->driver().inBackground());
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  pushButton(SDL_MOUSEBUTTONDOWN, 200, 168);
  play(*game, 0.25);
  pushButton(SDL_MOUSEBUTTONUP, 1000, 568);  // a drag: moves come only while the button is down
  play(*game, 0.25);
  EXPECT_TRUE(game->driver().hasLogLine("sample: back key"));
  EXPECT_FALSE(game->driver().inBackground());

  SDL_Event quit{};
  quit.type = SDL_QUIT;
  push(quit);
  EXPECT_FALSE(game->step(1.0 / 60));
  game.reset();

  const std::string recording = readAll(dir_ / "session.script");
  EXPECT_NE(recording.find("screen 1300 768\nseed 5\nlaunch\nwait 0.5\ndown 650 384\n"),
            std::string::npos)
      << recording;
  EXPECT_NE(recording.find("back\nbackground\n"), std::string::npos) << recording;

  std::ostringstream replay;
  bw::CommandTable table = bw::builtinCommands();
  addAppScriptCommands(table);
  bw::ScriptRunOptions run;
  run.assetsDir = BW_TEST_ASSETS;
  const bw::ScriptOutcome outcome =
      bw::runScriptFile((dir_ / "session.script").string(), table, createApplication, run, replay);
  ASSERT_EQ(outcome.exitCode, bw::kScriptOk) << outcome.error;
  const std::string windowTrace = readAll(dir_ / "window.jsonl");
  EXPECT_NE(windowTrace.find("\"sample: back key\""), std::string::npos);
  EXPECT_EQ(replay.str(), windowTrace);
}

}  // namespace
}  // namespace brimwash
