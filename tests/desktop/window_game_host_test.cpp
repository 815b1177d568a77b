// The game itself in a real window: every host call it makes reaches the host, after the launch
// as before it, and the recorded session replays headless to the same trace, host events
// included.
#include "tests/desktop/window_fixture.h"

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

}  // namespace
}  // namespace brimwash
