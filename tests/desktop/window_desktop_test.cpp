// The window as a parent hands it to a child, on a virtual X display without a window manager:
// it opens inside a small screen, a resized window shows the whole picture and takes clicks where
// the picture shows them, F11 covers the display and gives the window back, and Ctrl+Q quits.
#include "tests/desktop/window_fixture.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <optional>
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
  XTranslateCoordinates(display, info.info.x11.window, DefaultRootWindow(display), 0, 0, &x, &y,
                        &child);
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
  for (const Case& c : {Case{1280, 720, 1280, 720}, Case{1366, 738, 1312, 738},
                        Case{1920, 1040, 1848, 1039}, Case{1024, 768, 1024, 576}}) {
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

// The window's pixels as the X server has them (what the player sees): RGB rows top-down.
struct ServerShot {
  int width = 0, height = 0;
  std::vector<uint8_t> rgb;
  const uint8_t* at(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

ServerShot serverShot(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ServerShot shot;
  if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE) return shot;
  Display* display = info.info.x11.display;
  XSync(display, False);
  XWindowAttributes a{};
  XGetWindowAttributes(display, info.info.x11.window, &a);
  XImage* image = XGetImage(display, info.info.x11.window, 0, 0, unsigned(a.width),
                            unsigned(a.height), AllPlanes, ZPixmap);
  if (image == nullptr) return shot;
  shot.width = a.width;
  shot.height = a.height;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      shot.rgb.insert(shot.rgb.end(), {uint8_t(pixel >> 16), uint8_t(pixel >> 8), uint8_t(pixel)});
    }
  }
  XDestroyImage(image);
  return shot;
}

// Where the window's pixels differ from the game's picture letterboxed into it: black bars, and
// the picture scaled between them. Checked every 4th pixel, away from the picture's edges of
// colour (where the scaling blends neighbours) and from the bars' edges; "" when nowhere.
std::string differencesFromLetterbox(const ServerShot& shot, const std::vector<uint8_t>& picture,
                                     int pictureWidth, int pictureHeight,
                                     const bw::Letterbox& box) {
  auto pictureAt = [&](int x, int y) { return &picture[(size_t(y) * pictureWidth + x) * 4]; };
  auto near = [](const uint8_t* a, const uint8_t* b) {
    for (int c = 0; c < 3; ++c)
      if (std::abs(int(a[c]) - int(b[c])) > 8) return false;
    return true;
  };
  auto evenAround = [&](int x, int y) {
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx) {
        const int px = std::clamp(x + dx, 0, pictureWidth - 1),
                  py = std::clamp(y + dy, 0, pictureHeight - 1);
        if (!near(pictureAt(px, py), pictureAt(x, y))) return false;
      }
    return true;
  };
  const uint8_t black[3] = {0, 0, 0};
  size_t differing = 0;
  std::string first;
  for (int y = 0; y < shot.height; y += 4) {
    for (int x = 0; x < shot.width; x += 4) {
      const bw::Vec2 p = box.toPicture({float(x) + 0.5f, float(y) + 0.5f});
      const bool inside = p.x >= 0 && p.y >= 0 && p.x < float(pictureWidth) &&
                          p.y < float(pictureHeight);
      const bool nearEdge = p.x > -3 && p.y > -3 && p.x < float(pictureWidth) + 3 &&
                            p.y < float(pictureHeight) + 3 &&
                            (p.x < 3 || p.y < 3 || p.x > float(pictureWidth) - 3 ||
                             p.y > float(pictureHeight) - 3);
      if (nearEdge) continue;
      const uint8_t* expected = black;
      if (inside) {
        if (!evenAround(int(p.x), int(p.y))) continue;
        expected = pictureAt(int(p.x), int(p.y));
      }
      if (near(shot.at(x, y), expected)) continue;
      if (differing++ == 0)
        first = ", first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  return differing == 0 ? "" : std::to_string(differing) + " checked pixels differ" + first;
}

// The middle of what the window shows in `rgb`'s colour (the sample's button), in window pixels.
std::optional<SDL_Point> middleOfColour(const ServerShot& shot, const uint8_t rgb[3]) {
  int left = shot.width, top = shot.height, right = -1, bottom = -1;
  for (int y = 0; y < shot.height; ++y)
    for (int x = 0; x < shot.width; ++x)
      if (std::equal(rgb, rgb + 3, shot.at(x, y))) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  if (right < 0) return std::nullopt;
  return SDL_Point{(left + right) / 2, (top + bottom) / 2};
}

// Without a window manager a resize reaches the GL drawable only if the window sees to it: the
// screen must show the whole picture, letterboxed where it is meant to be, and a click on the
// button drawn there must press it, whether the window presents by swaps (as it starts) or by
// copying the redrawn parts (as it goes on where swaps do not wait, as here).
TEST_F(WindowGameTest, AResizedWindowDrawsThePictureWhereItTakesItsClicks) {
  VirtualDisplay large("1920x1080x24");
  ASSERT_FALSE(large.name().empty());
  setenv("DISPLAY", large.name().c_str(), 1);
  const uint8_t button[3] = {250, 160, 40};
  for (const bool copying : {false, true}) {
    SCOPED_TRACE(copying ? "copying parts" : "swapping");
    std::unique_ptr<WindowGame> game = openRecordedWindow(1, 1920, 1080);
    ASSERT_NE(game, nullptr);
    play(*game, 0.1);
    if (copying) game->window().copyPartsFromNowOn();
    play(*game, 0.1);
    ASSERT_EQ(game->window().copiesParts(), copying);
    const std::vector<uint8_t> picture = game->window().readPicture();
    size_t taps = 0;
    for (const SDL_Point size :
         {SDL_Point{1600, 900}, SDL_Point{1400, 1000}, SDL_Point{1920, 1080}}) {
      SCOPED_TRACE(std::to_string(size.x) + "x" + std::to_string(size.y));
      SDL_SetWindowSize(game->window().sdlWindow(), size.x, size.y);
      ASSERT_EQ(settle(*game, size.x, size.y).h, size.y);
      play(*game, 0.1);
      const ServerShot shot = serverShot(game->window().sdlWindow());
      ASSERT_EQ(shot.height, size.y);
      EXPECT_EQ(differencesFromLetterbox(shot, picture, 1920, 1080, game->window().letterbox()),
                "");

      const std::optional<SDL_Point> drawn = middleOfColour(shot, button);
      ASSERT_TRUE(drawn) << "no button on the screen";
      pushButton(SDL_MOUSEBUTTONDOWN, drawn->x, drawn->y);
      play(*game, 1.0 / 60);
      pushButton(SDL_MOUSEBUTTONUP, drawn->x, drawn->y);
      play(*game, 0.3);  // the button's bounce is over
      const std::string trace = readAll(dir_ / "window.jsonl");
      size_t now = 0;
      for (size_t at = trace.find("\"sample: play tapped\""); at != std::string::npos;
           at = trace.find("\"sample: play tapped\"", at + 1))
        ++now;
      EXPECT_EQ(now, taps + 1) << "the click on the drawn button at (" << drawn->x << ", "
                               << drawn->y << ") missed it";
      taps = now;
    }
    close(game);
  }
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

// Minimised where no window manager runs: another client (as xdotool windowminimize does) asks
// the root to iconify the window; the window unmaps itself and the game goes to the background
// (no frame runs), and mapping it again brings the game back. The recording has both trips.
TEST_F(WindowGameTest, MinimisedWithoutAWindowManagerTheGameGoesToTheBackgroundUntilRestored) {
  std::unique_ptr<WindowGame> game = openRecordedWindow();
  ASSERT_NE(game, nullptr);
  settle(*game, 1300, 768);
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  ASSERT_EQ(SDL_GetWindowWMInfo(game->window().sdlWindow(), &info), SDL_TRUE);
  Display* other = XOpenDisplay(nullptr);
  ASSERT_NE(other, nullptr);
  auto turnsUntil = [&](bool background) {
    for (int i = 0; i < 100 && game->platform().inBackground() != background; ++i) {
      EXPECT_TRUE(game->step(1.0 / 60));
      SDL_Delay(10);
    }
    return game->platform().inBackground() == background;
  };

  XIconifyWindow(other, info.info.x11.window, DefaultScreen(other));
  XFlush(other);
  ASSERT_TRUE(turnsUntil(true)) << "an iconified window stayed in the foreground";
  const uint64_t frames = game->platform().engineFrames();
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(game->step(1.0 / 60));
  EXPECT_EQ(game->platform().engineFrames(), frames);

  XMapWindow(other, info.info.x11.window);
  XFlush(other);
  EXPECT_TRUE(turnsUntil(false)) << "a mapped window stayed in the background";
  XCloseDisplay(other);
  const std::string script = readAll(dir_ / "session.script");
  EXPECT_NE(script.find("background\n"), std::string::npos) << script;
  EXPECT_NE(script.find("foreground\n"), std::string::npos) << script;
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
      EXPECT_NE(terminal.find("cannot load image \"MainScreen_Play.png\""), std::string::npos)
          << terminal;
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
