// The game in a real window on a virtual X display (Xvfb, started by the test): the mouse
// reaches the game as touches, the window shows the frame, and the session's recording replays
// headless to the same trace.
#include "engine/image/png.h"
#include "tests/desktop/window_fixture.h"

// Two system libraries keep global state for the life of the process: libdbus (SDL's video start
// loads it, and frees its state only by a debugging call SDL leaves out) and Mesa's software GL
// driver. SDL unloads both when the window closes, which makes that state look leaked. Keeping
// them loaded (see the fixture's SetUp) keeps the driver's state reachable and lets the leak
// checker name libdbus, which it is told to let be.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace brimwash {
namespace {

using namespace testing;

TEST_F(WindowGameTest, TheMouseTouchesTheGameAndTheRecordingReplaysIt) {
  std::unique_ptr<WindowGame> game = openRecordedWindow(5);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->window().drawableWidth(), 1300);
  EXPECT_EQ(game->window().drawableHeight(), 768);

  play(*game, 0.5);
  pushButton(SDL_MOUSEBUTTONDOWN, 650, 384);  // the play button, in the middle
  play(*game, 1.0 / 60);
  pushButton(SDL_MOUSEBUTTONUP, 650, 384);
  play(*game, 0.5);
  // The trace is written as the session goes: a kill now would keep the tap.
  const std::string traceSoFar = readAll(dir_ / "window.jsonl");
  EXPECT_NE(traceSoFar.find("\"sample: play tapped\""), std::string::npos) << traceSoFar;
  EXPECT_NE(traceSoFar.find("\"Vec2(650,384)\""), std::string::npos) << traceSoFar;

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
  EXPECT_TRUE(game->platform().inBackground());
  pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
  pushButton(SDL_MOUSEBUTTONDOWN, 200, 168);
  play(*game, 0.25);
  pushButton(SDL_MOUSEBUTTONUP, 1000, 568);  // a drag: moves come only while the button is down
  play(*game, 0.25);
  EXPECT_NE(readAll(dir_ / "window.jsonl").find("\"sample: back key\""), std::string::npos);
  EXPECT_FALSE(game->platform().inBackground());

  close(game);

  const std::string recording = readAll(dir_ / "session.script");
  EXPECT_NE(recording.find("screen 1300 768\nseed 5\nlaunch\nwait 0.5\ndown 650 384\n"),
            std::string::npos)
      << recording;
  EXPECT_NE(recording.find("back\nbackground\n"), std::string::npos) << recording;

  const std::string windowTrace = readAll(dir_ / "window.jsonl");
  EXPECT_NE(windowTrace.find("\"sample: back key\""), std::string::npos);
  EXPECT_EQ(replay(dir_ / "session.script"), windowTrace);
}

}  // namespace
}  // namespace brimwash
