// The game itself in a real window: every host call it makes reaches the host, after the launch
// as before it, and the recorded session replays headless to the same trace, host events
// included.
#include "tests/desktop/window_fixture.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace brimwash {
namespace {

using namespace testing;

size_t countOf(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST_F(WindowGameTest, HostCallsAfterTheLaunchReachTheHostAndReplayAlike) {
  std::unique_ptr<WindowGame> game = openRecordedWindow();
  ASSERT_NE(game, nullptr);
  const size_t atLaunch = countOf(readAll(dir_ / "window.jsonl"), "\"ev\":\"host\"");

  play(*game, 1.5);
  pushButton(SDL_MOUSEBUTTONDOWN, 225, 768 - 332);  // the title's play button
  play(*game, 1.0 / 60);
  pushButton(SDL_MOUSEBUTTONUP, 225, 768 - 332);
  play(*game, 2.5);  // on to the category screen, which hides the host's ads
  close(game);

  const std::string windowTrace = readAll(dir_ / "window.jsonl");
  EXPECT_NE(windowTrace.find("\"ev\":\"scene\",\"name\":\"MainLevelScreen\""), std::string::npos)
      << windowTrace;
  EXPECT_GT(countOf(windowTrace, "\"ev\":\"host\""), atLaunch) << "no host call after the launch";
  EXPECT_EQ(replay(dir_ / "session.script"), windowTrace);
}

// Pixels of the window on the X server that differ from the game's own picture (the window
// shows it unscaled here), and where the first one is.
std::string differencesOnScreen(bw::SdlWindow& window) {
  const std::vector<uint8_t> picture = window.readPicture();
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window.sdlWindow(), &info) != SDL_TRUE) return "no X window";
  const int width = window.drawableWidth(), height = window.drawableHeight();
  XImage* shown = XGetImage(info.info.x11.display, info.info.x11.window, 0, 0, unsigned(width),
                            unsigned(height), AllPlanes, ZPixmap);
  if (shown == nullptr) return "the window cannot be read";
  size_t differing = 0;
  std::string first;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const unsigned long pixel = XGetPixel(shown, x, y);
      const uint8_t* p = &picture[(size_t(y) * width + x) * 4];
      if (((pixel >> 16) & 255) == p[0] && ((pixel >> 8) & 255) == p[1] && (pixel & 255) == p[2])
        continue;
      if (differing++ == 0)
        first = " first at (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  XDestroyImage(shown);
  return differing == 0 ? "" : std::to_string(differing) + " pixels differ," + first;
}

// On a display whose swap does not wait (a virtual one), the window copies only the parts a
// frame redrew; the screen must still show the game's whole picture, frame after frame and
// across a change of screen.
TEST_F(WindowGameTest, CopyingOnlyTheRedrawnPartsShowsTheWholePicture) {
  std::unique_ptr<WindowGame> game = openRecordedWindow();
  ASSERT_NE(game, nullptr);
  game->window().copyPartsFromNowOn();
  play(*game, 1.5);
  ASSERT_TRUE(game->window().copiesParts()) << "this display's GL cannot copy parts";
  for (int check = 0; check < 3; ++check) {
    play(*game, 0.2);
    EXPECT_EQ(differencesOnScreen(game->window()), "") << "on the title, check " << check;
  }
  pushButton(SDL_MOUSEBUTTONDOWN, 225, 768 - 332);  // the title's play button
  play(*game, 1.0 / 60);
  pushButton(SDL_MOUSEBUTTONUP, 225, 768 - 332);
  play(*game, 2.5);
  EXPECT_EQ(differencesOnScreen(game->window()), "") << "on the category screen";
  close(game);
}

}  // namespace
}  // namespace brimwash
