// The Android platform as its host drives it, with a probe app: launch once on the first surface,
// capped frames, nothing while paused, and a lost context that brings back only the drawing.
#include "engine/platform/android_platform.h"

#include <gtest/gtest.h>

#include "engine/core/stage.h"
#include "engine/platform/egl_offscreen.h"
#include "tests/engine/testing/probe_app.h"

namespace bw {
namespace {

class AndroidPlatformTest : public ::testing::Test {
 protected:
  void SetUp() override {
    context_ = EglOffscreen::create(1300, 768);
    if (!context_) GTEST_SKIP() << "no offscreen GL context here";
    context_->makeCurrent();
    platform_ = std::make_unique<AndroidPlatform>([this] {
      ++appsMade_;
      return std::unique_ptr<Application>(new probe::ProbeApp());
    });
    platform_->setFolders("", ::testing::TempDir());
  }
  void TearDown() override { platform_.reset(); }

  std::unique_ptr<EglOffscreen> context_;
  std::unique_ptr<AndroidPlatform> platform_;
  int appsMade_ = 0;
};

TEST_F(AndroidPlatformTest, LaunchesOnceAndCapsALongFrame) {
  platform_->drawFrame(1.0 / 60);  // before the surface: nothing to run yet
  EXPECT_FALSE(platform_->launched());
  platform_->surfaceCreated(1300, 768);
  ASSERT_TRUE(platform_->launched());
  EXPECT_EQ(platform_->runningSceneName(), "ProbeLayer");

  const uint64_t before = platform_->frames();
  platform_->drawFrame(5.0);  // a stall: the game catches up a few frames, not five seconds
  EXPECT_EQ(platform_->frames() - before, FrameClock::kMostFramesPerTurn);

  platform_->surfaceCreated(1300, 768);  // the context came back: the same app draws on
  platform_->drawFrame(1.0 / 60);
  EXPECT_EQ(appsMade_, 1);
  EXPECT_EQ(platform_->runningSceneName(), "ProbeLayer");
}

TEST_F(AndroidPlatformTest, APausedGameTakesNoFramesTouchesOrKeys) {
  platform_->surfaceCreated(1300, 768);
  std::vector<std::string> lines;
  setLogSink([&](std::string_view line) { lines.emplace_back(line); });
  platform_->pause();
  const uint64_t frames = Stage::instance().frameCount();
  platform_->drawFrame(1.0 / 60);
  platform_->touch(TouchPhase::Began, 0, 650, 384);
  platform_->backKey();
  EXPECT_EQ(Stage::instance().frameCount(), frames);
  EXPECT_EQ(lines, std::vector<std::string>{"probe background"});

  platform_->resume();
  platform_->drawFrame(1.0 / 60);
  platform_->touch(TouchPhase::Began, 0, 650, 384);
  EXPECT_EQ(Stage::instance().frameCount(), frames + 1);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "probe foreground");
  EXPECT_EQ(lines[2].rfind("probe began 650.000,384.000 finger 0", 0), 0u) << lines[2];
  setLogSink({});
}

}  // namespace
}  // namespace bw
