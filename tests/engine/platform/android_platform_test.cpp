// The Android platform as its host drives it, with a probe app: launch once on the first surface,
// capped frames, nothing while paused, and a lost context that brings back only the drawing.
#include "engine/platform/android_platform.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/core/stage.h"
#include "engine/platform/egl_offscreen.h"
#include "engine/storage/settings_store.h"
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
    // A folder of this process's own: a store opening in a shared one removes the temporary
    // files other processes' flushes have under way there.
    char folder[] = "/tmp/brimwash-android-platform-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    folder_ = folder;
    platform_->setFolders("", folder_ + "/");
  }
  void TearDown() override {
    platform_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  std::unique_ptr<EglOffscreen> context_;
  std::unique_ptr<AndroidPlatform> platform_;
  std::string folder_;
  int appsMade_ = 0;
};

TEST_F(AndroidPlatformTest, LaunchesOnceAndCapsALongFrame) {
  platform_->frame(1.0 / 60);  // before the surface: nothing to run yet
  EXPECT_FALSE(platform_->launched());
  platform_->surfaceCreated(1300, 768);
  ASSERT_TRUE(platform_->launched());
  EXPECT_EQ(platform_->runningSceneName(), "ProbeLayer");

  const uint64_t before = platform_->frames();
  platform_->frame(5.0);  // a stall: the game catches up a few frames, not five seconds
  EXPECT_EQ(platform_->frames() - before, FrameClock::kMostFramesPerTurn);

  platform_->surfaceCreated(1300, 768);  // the context came back: the same app draws on
  platform_->frame(1.0 / 60);
  EXPECT_EQ(appsMade_, 1);
  EXPECT_EQ(platform_->runningSceneName(), "ProbeLayer");
}

TEST_F(AndroidPlatformTest, APausedGameTakesNoFramesTouchesOrKeys) {
  platform_->surfaceCreated(1300, 768);
  std::vector<std::string> lines;
  setLogSink([&](std::string_view line) { lines.emplace_back(line); });
  platform_->enterBackground();
  const uint64_t frames = Stage::instance().frameCount();
  platform_->frame(1.0 / 60);
  platform_->touch(TouchPhase::Began, 0, 650, 384);
  platform_->back();
  EXPECT_EQ(Stage::instance().frameCount(), frames);
  EXPECT_EQ(lines, std::vector<std::string>{"probe background"});

  platform_->enterForeground();
  platform_->frame(1.0 / 60);
  platform_->touch(TouchPhase::Began, 0, 650, 384);
  EXPECT_EQ(Stage::instance().frameCount(), frames + 1);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], "probe foreground");
  EXPECT_EQ(lines[2].rfind("probe began 650.000,384.000 finger 0", 0), 0u) << lines[2];
  setLogSink({});
}

// A host's surface sizes are taken only when they are sizes: 0 x 0, negative or absurd ones would
// fit the design area to nonsense (1300 x 13000, 1.6e12 x 768), so they are refused with a log
// line and the last good size kept.
TEST_F(AndroidPlatformTest, SurfaceSizesThatAreNoSizesAreRefused) {
  std::vector<std::string> lines;
  setLogSink([&](std::string_view line) { lines.emplace_back(line); });
  platform_->surfaceCreated(0, 0);  // nothing good yet: the design size
  ASSERT_TRUE(platform_->launched());
  EXPECT_EQ(Stage::instance().viewSize(), Size(1300, 768));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0],
            "android: refused a surface of 0x0 pixels (each side must be 1 to 16384); "
            "keeping 1300x768");
  const int most = AndroidPlatform::kMaxSurfaceSide;
  const struct {
    int width, height;
    bool taken;
  } cases[] = {
      {1920, 1080, true},    {0, 1080, false},       {1920, -1, false},
      {INT_MAX, 768, false}, {1300, INT_MAX, false}, {most + 1, 768, false},
      {most, 768, true},     {1, 1, true},           {-2147483647 - 1, 0, false},
  };
  Size last = Stage::instance().viewSize();
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    lines.clear();
    platform_->surfaceChanged(c.width, c.height);
    const Size expected = c.taken ? Size(float(c.width), float(c.height)) : last;
    EXPECT_EQ(Stage::instance().viewSize(), expected);
    if (c.taken) {
      EXPECT_TRUE(lines.empty());
    } else {
      EXPECT_EQ(lines, std::vector<std::string>{
                           "android: refused a surface of " + std::to_string(c.width) + "x" +
                           std::to_string(c.height) + " pixels (each side must be 1 to 16384); " +
                           "keeping " + std::to_string(int(last.width)) + "x" +
                           std::to_string(int(last.height))});
    }
    last = expected;
  }
  platform_->surfaceCreated(-1, 5);  // a context made again, with a size that is none
  EXPECT_EQ(Stage::instance().viewSize(), last);
  setLogSink({});
}

// A host that gives no writable folder has its settings kept in memory only, and is told so.
TEST_F(AndroidPlatformTest, NoWritableFolderKeepsTheSettingsInMemoryAndSaysSo) {
  // Should a default folder be used after all, it is a scratch one, not the user's own.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  const std::string savedXdg = xdg ? xdg : "";
  setenv("XDG_DATA_HOME", ::testing::TempDir().c_str(), 1);
  std::vector<std::string> lines;
  setLogSink([&](std::string_view line) { lines.emplace_back(line); });
  platform_->setFolders("", "");
  EXPECT_EQ(lines, std::vector<std::string>{"android: no writable folder was given; the settings "
                                            "are kept in memory only and lost when the app ends"});
  platform_->surfaceCreated(1300, 768);
  EXPECT_EQ(SettingsStore::shared().path(), "");
  EXPECT_TRUE(SettingsStore::shared().setBool("IsFirstTime", true));
  EXPECT_FALSE(SettingsStore::shared().flush());
  setLogSink({});
  if (xdg)
    setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
}

}  // namespace
}  // namespace bw
