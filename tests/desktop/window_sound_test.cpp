// The game's sound follows the window as a phone's follows the app: minimised, the music the
// title plays falls silent, and it plays on once the window is back. Heard through SDL's disk
// audio driver, which writes what the speaker would play into a file as it plays.
#include <chrono>
#include <thread>

#include "tests/desktop/window_fixture.h"

namespace brimwash {
namespace {

using namespace testing;

class WindowSound : public WindowGameTest {
 protected:
  void SetUp() override {
    WindowGameTest::SetUp();
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", heard().c_str(), 1);
  }
  void TearDown() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    WindowGameTest::TearDown();
  }
  std::string heard() const { return (dir_ / "speaker.raw").string(); }

  // Whether the speaker played anything but silence in what it wrote during `seconds` of real
  // time, the loop turning meanwhile; the first buffers, mixed before the change, are skipped.
  bool soundsFor(WindowGame& game, double seconds) {
    const auto start = fs::file_size(heard());
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
      EXPECT_TRUE(game.step(1.0 / 60));
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    const std::string all = readAll(heard());
    constexpr size_t kMixedBefore = 16384;
    for (size_t i = size_t(start) + kMixedBefore; i < all.size(); ++i)
      if (all[i] != 0) return true;
    return false;
  }
};

TEST_F(WindowSound, MinimisedTheMusicPausesAndItPlaysOnWhenTheWindowIsBack) {
  std::unique_ptr<WindowGame> game = openRecordedWindow();
  ASSERT_NE(game, nullptr);
  play(*game, 1.0);
  ASSERT_TRUE(fs::exists(heard())) << "the disk audio driver did not start";
  ASSERT_TRUE(soundsFor(*game, 0.4)) << "the title plays no music";

  pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
  EXPECT_FALSE(soundsFor(*game, 0.5));
  EXPECT_TRUE(game->platform().inBackground());

  pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
  EXPECT_TRUE(soundsFor(*game, 0.4));
  close(game);
}

}  // namespace
}  // namespace brimwash
