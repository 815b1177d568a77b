#pragma once
// A real window on a virtual X display (Xvfb, started by the fixture) for the window game's
// tests, with SDL events pushed as a player would make them.
#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "desktop/app_entry.h"
#include "desktop/window_game.h"
#include "engine/script/script_runner.h"

namespace brimwash::testing {

namespace fs = std::filesystem;

// A virtual X display for the length of a test, on a display number it picks itself.
class VirtualDisplay {
 public:
  // `screen`: Xvfb's screen, "WxHxDEPTH".
  explicit VirtualDisplay(const std::string& screen = "1600x1000x24") {
    // With many servers starting at once (the tests run in parallel) one now and then names a
    // display no client can reach: such a server is stopped and another started.
    for (int attempt = 0; attempt < 3 && name_.empty(); ++attempt) {
      const std::string number = start(screen);
      if (!number.empty() && takesClients(number))
        name_ = ":" + number;
      else
        stop();
    }
  }
  ~VirtualDisplay() { stop(); }
  // ":3", or "" when Xvfb did not start.
  const std::string& name() const { return name_; }

 private:
  // Starts Xvfb on a display number it picks itself; the number, or "" when it did not start.
  std::string start(const std::string& screen) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      // -noreset: a server resets when its last client leaves, and a window opened next in the
      // same test would find no display while it does.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    std::string number;
    char c = 0;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    return number;
  }

  void stop() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    pid_ = -1;
  }

  // Whether the display's socket takes a connection within about three seconds.
  static bool takesClients(const std::string& number) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = "/tmp/.X11-unix/X" + number;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    for (int attempt = 0; attempt < 100; ++attempt) {
      const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      const bool connected = fd >= 0 && connect(fd, reinterpret_cast<sockaddr*>(&address),
                                                sizeof address) == 0;
      if (fd >= 0) close(fd);
      if (connected) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
    return false;
  }

  pid_t pid_ = -1;
  std::string name_;
};

inline std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void push(const SDL_Event& event) {
  ASSERT_EQ(SDL_PushEvent(const_cast<SDL_Event*>(&event)), 1);
}

inline void pushButton(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  push(e);
}

inline void pushKeyUp(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYUP;
  e.key.keysym.sym = key;
  push(e);
}

inline void pushKeyDown(SDL_Keycode key, Uint16 mods = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mods;
  push(e);
}

inline void pushWindowEvent(Uint8 what) {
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
    // Kept loaded, so their process-long state does not look leaked once SDL unloads them (each
    // test executable tells the leak checker to let libdbus be).
    for (const char* lib : {"libdbus-1.so.3", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
      dlopen(lib, RTLD_NOW | RTLD_NODELETE);  // a library that is not there changes nothing
  }
  void TearDown() override { fs::remove_all(dir_); }

  // A 1300 x 768 window of the program's own app, recording its session to session.script and
  // its trace to window.jsonl in the test's folder; null (a failure) when it cannot open.
  std::unique_ptr<WindowGame> openRecordedWindow(uint64_t seed = 1, int width = 1300,
                                                 int height = 768) {
    WindowGame::Options options;
    options.width = width;
    options.height = height;
    options.seed = seed;
    options.assetsDir = BW_TEST_ASSETS;
    options.recordPath = (dir_ / "session.script").string();
    options.tracePath = (dir_ / "window.jsonl").string();
    std::string why;
    std::unique_ptr<WindowGame> game = WindowGame::open(options, createApplication, why);
    EXPECT_NE(game, nullptr) << why;
    return game;
  }

  // Closes the window as the player would, and the game with it.
  static void close(std::unique_ptr<WindowGame>& game) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    push(quit);
    EXPECT_FALSE(game->step(1.0 / 60));
    game.reset();
  }

  // Turns of the loop worth `seconds` of real time, a frame at a time.
  static void play(WindowGame& game, double seconds) {
    for (int i = 0; i < int(seconds * 60 + 0.5); ++i) ASSERT_TRUE(game.step(1.0 / 60));
  }

  // The headless replay's trace of a recorded session, with the program's own app and commands.
  static std::string replay(const fs::path& script) {
    std::ostringstream trace;
    bw::CommandTable table = bw::builtinCommands();
    addAppScriptCommands(table);
    bw::ScriptRunOptions run;
    run.assetsDir = BW_TEST_ASSETS;
    const bw::ScriptOutcome outcome = bw::runScriptFile(script.string(), table, createApplication,
                                                        run, trace);
    EXPECT_EQ(outcome.exitCode, bw::kScriptOk) << outcome.error;
    return trace.str();
  }

  VirtualDisplay display_;
  fs::path dir_;
};

}  // namespace brimwash::testing
