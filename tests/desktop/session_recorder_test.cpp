// A window session written as a script: the header, the waits between inputs, and numbers that
// read back as exactly what the session had; plus the window's frame clock.
#include "desktop/session_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "engine/core/stage.h"
#include "engine/platform/frame_clock.h"
#include "engine/platform/headless_platform.h"
#include "engine/script/script.h"
#include "engine/script/script_runner.h"

namespace brimwash {
namespace {

TEST(SessionRecorder, WritesInputWithTheFramesBetween) {
  std::ostringstream out;
  SessionRecorder recorder(out);
  recorder.start(1920, 1080, 7);
  recorder.framesPassed(60);
  recorder.touch(bw::TouchPhase::Began, {650, 384.5f});
  recorder.touch(bw::TouchPhase::Moved, {651.25f, 384.5f});  // same frame: no wait between
  recorder.framesPassed(1);
  recorder.touch(bw::TouchPhase::Ended, {652, 384});
  recorder.back();
  recorder.framesPassed(2);
  recorder.touch(bw::TouchPhase::Cancelled, {1, 2}, 3);
  recorder.background();
  recorder.framesPassed(90);
  recorder.foreground();
  recorder.framesPassed(5);
  recorder.finish();

  const std::string expected =
      "screen 1920 1080\nseed 7\nlaunch\nwait 1\ndown 650 384.5\nmove 651.25 384.5\n"
      "wait 0.016667\nup 652 384\nback\nwait 0.033333\ncancel 1 2 3\nbackground\nwait 1.5\n"
      "foreground\nwait 0.083333\n";
  const std::string text = out.str();
  EXPECT_EQ(text.substr(text.find('\n') + 1), expected);

  // The script reads with the engine's commands.
  const bw::ParsedScript parsed = bw::parseScript(text, bw::builtinCommands());
  EXPECT_FALSE(parsed.error) << parsed.error->line << ": " << parsed.error->message;
}

TEST(SessionRecorder, NumbersReadBackExactly) {
  for (uint64_t frames : {1ull, 7ull, 59ull, 61ull, 1234567ull})
    EXPECT_EQ(std::llround(std::stod(SessionRecorder::secondsOf(frames)) * 60), frames);
  // Waits longer than a script's longest are split.
  std::ostringstream out;
  SessionRecorder recorder(out);
  recorder.framesPassed(3600 * 60 + 30);
  recorder.finish();
  EXPECT_EQ(out.str(), "wait 3600\nwait 0.5\n");

  for (float v : {433.33334f, 0.1f, -3.75f, 1365.3334f, 1e-5f})
    EXPECT_EQ(float(std::stod(SessionRecorder::pointOf(v))), v);
}

// The recorder hears touches as they enter the platform, in view pixels, and writes the world
// point the game heard; the replay's touch there enters as a view pixel again (not always the
// same float) and the game hears the very same world point. Every quarter pixel of a row and a
// column, on surfaces fitted by height and by width.
TEST(SessionRecorder, ATouchEnteringThePlatformReplaysAtTheWorldPointTheGameHeard) {
  struct Surface {
    int width, height;
    bw::FitPolicy policy;
  };
  for (const Surface& surface : {Surface{1920, 1080, bw::FitPolicy::FixedHeight},
                                 Surface{1365, 768, bw::FitPolicy::FixedHeight},
                                 Surface{2560, 1440, bw::FitPolicy::FixedHeight},
                                 Surface{1280, 720, bw::FitPolicy::FixedHeight},
                                 Surface{800, 600, bw::FitPolicy::FixedWidth}}) {
    bw::PlatformSetup setup;
    setup.viewWidth = surface.width;
    setup.viewHeight = surface.height;
    setup.keepsSettings = false;
    bw::HeadlessPlatform platform(setup);
    bw::Stage& stage = bw::Stage::instance();
    stage.setDesignResolution(1300, 768, surface.policy);
    std::ostringstream out;
    SessionRecorder recorder(out);
    platform.observeInput(&recorder);
    std::vector<bw::Vec2> entered;
    for (float x = 0; x < float(surface.width); x += 0.25f) entered.push_back({x, 101.75f});
    for (float y = 0; y < float(surface.height); y += 0.25f) entered.push_back({333.5f, y});
    for (bw::Vec2 view : entered) platform.touch(bw::TouchPhase::Moved, 0, view);

    std::istringstream lines(out.str());
    std::string command;
    float x = 0, y = 0;
    size_t mismatches = 0, read = 0;
    while (lines >> command >> x >> y) {
      ASSERT_EQ(command, "move");
      const bw::Vec2 heard = stage.viewToWorld(entered[read++]);
      const bw::Vec2 replayed = stage.viewToWorld(stage.worldToView({x, y}));
      if (replayed.x != heard.x || replayed.y != heard.y) ++mismatches;
    }
    EXPECT_EQ(read, entered.size());
    EXPECT_EQ(mismatches, 0u) << surface.width << "x" << surface.height;
  }
}

TEST(FrameClock, HandsOutWholeFramesAndCarriesTheRest) {
  bw::FrameClock clock;
  EXPECT_EQ(clock.framesFor(0.010), 0u);
  EXPECT_EQ(clock.framesFor(0.010), 1u);  // 20 ms: one frame, 3.3 ms carried
  EXPECT_EQ(clock.framesFor(1.0 / 60), 1u);
  EXPECT_EQ(clock.framesFor(0.030), 2u);  // 3.3 + 30 ms
  EXPECT_EQ(clock.framesFor(-1), 0u);
  // A second of frames at exactly 60 Hz is 60 frames, never 59.
  bw::FrameClock steady;
  uint64_t total = 0;
  for (int i = 0; i < 60; ++i) total += steady.framesFor(1.0 / 60);
  EXPECT_EQ(total, 60u);
  // A stall catches up a quarter of a second at most, and leaves nothing owed.
  EXPECT_EQ(steady.framesFor(5.0), bw::FrameClock::kMostFramesPerTurn);
  EXPECT_EQ(steady.framesFor(0.001), 0u);
}

}  // namespace
}  // namespace brimwash
