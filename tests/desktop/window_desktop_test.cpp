// The window as a parent hands it to a child, on a virtual X display without a window manager:
// it opens inside a small screen, a resized window shows the whole picture and takes clicks where
// the picture shows them, F11 covers the display and gives the window back, and Ctrl+Q quits.
#include "tests/desktop/window_fixture.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
// Xlib's short macro names would clash with the test framework's.
#undef None
#undef Bool
#undef Status
// (The leak checker is told to let libdbus be in window_game_test.cpp, for this executable.)


namespace brimwash {
namespace {

using namespace testing;

// The window's place and size as the X server has them (not as SDL believes them).
SDL_Rect serverGeometry(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  EXPECT_EQ(SDL_GetWindowWMInfo(window, &info), SDL_TRUE);
  Display* display = info.info.x11.display;
  XSync(display, False);
  XWindowAttributes a{};
  XGetWindowAttributes(display, info.info.x11.window, &a);
  int x = 0, y = 0;
  ::Window child = 0;
  XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0, &x, &y, &child);
  return {x, y, a.width, a.height};
}

// Turns of the loop until the X server has the window at `size` (or a second has passed).
SDL_Rect settle(WindowGame& game, int width, int height) {
  SDL_Rect g{};
  for (int i = 0; i < 60; ++i) {
    EXPECT_TRUE(game.step(1.0 / 60));
    g = serverGeometry(game.window().sdlWindow());
    if (g.w == width && g.h == height) break;
    SDL_Delay(15);
  }
  return g;
}

TEST(WindowSize, TheLargestSixteenByNineWindowInTheUsableArea) {
  struct Case {
    int usableWidth, usableHeight, width, height;
  };
  for (const Case& c : {Case{1280, 720, 1280, 720}, Case{1366, 738, 1312, 738}, Case{1920, 1040, 1848, 1039},
                        Case{1024, 768, 1024, 576}}) {
    const bw::Size size = bw::fitWindowSize(c.usableWidth, c.usableHeight);
    EXPECT_EQ(size.width, c.width) << c.usableWidth << "x" << c.usableHeight;
    EXPECT_EQ(size.height, c.height) << c.usableWidth << "x" << c.usableHeight;
  }
}

TEST_F(WindowGameTest, OpensWithinASmallScreen) {
  VirtualDisplay small("1280x720x24");
  ASSERT_FALSE(small.name().empty());
  setenv("DISPLAY", small.name().c_str(), 1);
  std::unique_ptr<WindowGame> game = openRecordedWindow(1, 0, 0);
  ASSERT_NE(game, nullptr);
  const SDL_Rect g = serverGeometry(game->window().sdlWindow());
  EXPECT_LE(g.x + g.w, 1280);
  EXPECT_LE(g.y + g.h, 720);
  EXPECT_EQ(game->window().drawableWidth() * 9, game->window().drawableHeight() * 16);
  close(game);
}

TEST_F(WindowGameTest, AResizedWindowShowsTheWholePictureAndTakesClicksWhereItIsDrawn) {
  std::unique_ptr<WindowGame> game = openRecordedWindow();
  ASSERT_NE(game, nullptr);
  play(*game, 0.25);
  SDL_SetWindowSize(game->window().sdlWindow(), 1600, 768);
  const SDL_Rect g = settle(*game, 1600, 768);
  ASSERT_EQ(g.w, 1600);
  // The game keeps its view; the picture stands in the middle, bars beside it.
  EXPECT_EQ(game->window().drawableWidth(), 1300);
  const bw::Letterbox box = game->window().letterbox();
  EXPECT_FLOAT_EQ(box.scale, 1);
  EXPECT_FLOAT_EQ(box.offset.x, 150);
  // The button drawn in the middle of the window, where the window's own 650 would miss it.
  pushButton(SDL_MOUSEBUTTONDOWN, 800, 384);
  play(*game, 1.0 / 60);
  pushButton(SDL_MOUSEBUTTONUP, 800, 384);
  play(*game, 0.25);
  EXPECT_NE(readAll(dir_ / "window.jsonl").find("\"sample: play tapped\""), std::string::npos);

  // Smaller than the view: scaled down whole.
  SDL_SetWindowSize(game->window().sdlWindow(), 650, 600);
  ASSERT_EQ(settle(*game, 650, 600).w, 650);
  const bw::Letterbox small = game->window().letterbox();
  EXPECT_FLOAT_EQ(small.scale, 0.5f);
  EXPECT_FLOAT_EQ(small.offset.y, (600 - 384) / 2.0f);
  close(game);
}

TEST_F(WindowGameTest, FullscreenCoversTheDisplayWithoutAWindowManagerAndGivesTheWindowBack) {
  std::unique_ptr<WindowGame> game = openRecordedWindow();
  ASSERT_NE(game, nullptr);
  const SDL_Rect windowed = settle(*game, 1300, 768);
  pushKeyDown(SDLK_F11);
  SDL_Rect g = settle(*game, 1600, 1000);
  EXPECT_EQ((std::vector<int>{g.x, g.y, g.w, g.h}), (std::vector<int>{0, 0, 1600, 1000}));
  EXPECT_TRUE(game->window().fullscreen());
  pushKeyDown(SDLK_RETURN, KMOD_LALT);
  g = settle(*game, 1300, 768);
  EXPECT_EQ((std::vector<int>{g.w, g.h}), (std::vector<int>{windowed.w, windowed.h}));
  EXPECT_FALSE(game->window().fullscreen());
  // The window's keys are its own: the game heard no back key and nothing else.
  EXPECT_EQ(readAll(dir_ / "window.jsonl").find("\"sample: back key\""), std::string::npos);
  close(game);
}

// The terminal says where the log goes, once, and shows only the lines that tell of a fault;
// the game's lines all go to the log file in the writable folder, after the line that names the
// program's version.
TEST_F(WindowGameTest, TheLogGoesToAFileAndTheTerminalShowsWhereAndTheFaults) {
  for (const bool withAssets : {true, false}) {
    WindowGame::Options options;
    options.width = 1300;
    options.height = 768;
    options.assetsDir = withAssets ? std::string(BW_TEST_ASSETS) : (dir_ / "no-assets").string();
    options.dataDir = (dir_ / "data").string();
    options.firstLogLine = "Brimwash 9.9.9; assets from " + options.assetsDir;
    ::testing::internal::CaptureStderr();
    std::string why;
    std::unique_ptr<WindowGame> game = WindowGame::open(options, createApplication, why);
    ASSERT_NE(game, nullptr) << why;
    play(*game, 0.25);
    pushButton(SDL_MOUSEBUTTONDOWN, 650, 384);
    play(*game, 1.0 / 60);
    pushButton(SDL_MOUSEBUTTONUP, 650, 384);
    play(*game, 0.25);
    close(game);
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    const std::string logPath = (dir_ / "data" / kLogFile).string();
    const std::string firstLine = "brimwash: the game's log goes to " + logPath + "\n";
    const std::string log = readAll(logPath);
    // The terminal starts with where the log goes and never shows the game's own lines (the
    // platform's own warnings, a busy X server's for one, may follow).
    EXPECT_EQ(terminal.rfind(firstLine, 0), 0u) << terminal;
    EXPECT_EQ(terminal.find("sample: play tapped"), std::string::npos) << terminal;
    EXPECT_EQ(log.rfind(options.firstLogLine + "\n", 0), 0u) << log;
    if (withAssets) {
      EXPECT_NE(log.find("sample: play tapped\n"), std::string::npos) << log;
    } else {
      EXPECT_NE(terminal.find("cannot load image \"MainScreen_Play.png\""), std::string::npos) << terminal;
      EXPECT_NE(log.find("cannot load image \"MainScreen_Play.png\""), std::string::npos) << log;
    }
  }
}

TEST_F(WindowGameTest, CtrlQQuitsWithExitCodeZero) {
  std::unique_ptr<WindowGame> game = openRecordedWindow();
  ASSERT_NE(game, nullptr);
  pushKeyDown(SDLK_q, KMOD_LCTRL);
  EXPECT_EQ(game->run(), 0);
  game.reset();
}

}  // namespace
}  // namespace brimwash
