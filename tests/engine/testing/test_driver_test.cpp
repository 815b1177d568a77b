// The test driver: touches at design points reach the app through the engine's view-pixel
// conversion, taps and drags take the frames they should, background stops the app's frames,
// and the queries see the running scene, the sounds and the log.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/stage.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/sprite.h"
#include "engine/storage/settings_store.h"
#include "engine/testing/test_driver.h"
#include "tests/engine/testing/probe_app.h"

namespace bw {
namespace {

// The probe's touch lines, in order.
std::vector<std::string> touchLines(const TestDriver& d) {
  std::vector<std::string> out;
  // Only a match at position 0 counts, so other lines of the probe, such as "probe launched
  // 1920x1080" or "probe key back", are left out and the tests compare touches alone.
  for (const std::string& line : d.logLines())
    if (line.rfind("probe began", 0) == 0 || line.rfind("probe moved", 0) == 0 ||
        line.rfind("probe ended", 0) == 0 || line.rfind("probe cancelled", 0) == 0)
      out.push_back(line);
  return out;
}

// The expected text of one touch, compared whole with what the probe logged. Three decimals hide
// the small float error a point picks up on its way to view pixels and back; `frame` is the frame
// count when the touch arrived.
std::string touchLine(const char* phase, double x, double y, int finger, uint64_t frame) {
  char buf[160];
  // (650, 384) with finger 0 in frame 0 gives "probe began 650.000,384.000 finger 0 frame 0". The
  // cast is there because uint64_t need not be the type %llu expects.
  std::snprintf(buf, sizeof buf, "probe %s %.3f,%.3f finger %d frame %llu", phase, x, y, finger,
                static_cast<unsigned long long>(frame));
  return buf;
}

struct SurfaceCase {
  int width, height;
  Vec2 expectedPixel;  // where design point (650, 384) lands, from the fitting rules
};

TEST(TestDriverTouch, DesignPointsReachTheListenerThroughViewPixels) {
  // Surfaces wider than 1300:768 (about 1.69) are fitted by height, narrower ones by width:
  // 1920x1080 is 1.78, 2048x1536 is 1.33, 1280x800 is 1.6. Design y grows upwards and pixel y
  // downwards, hence the subtraction: on 2048x1536, 384 * 2048 / 1300 is about 604.9, which leaves
  // 931.1.
  const SurfaceCase cases[] = {
      {1300, 768, {650, 384}},
      {1920, 1080, {650 * 1.40625f, 540}},  // fixed height, scale 1080/768
      {2048, 1536, {650 * 2048 / 1300.f, 1536 - 384 * 2048 / 1300.f}},  // fixed width
      {1280, 800, {640, 800 - 384 * 1280 / 1300.f}},
  };
  for (const SurfaceCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    TestDriver d(probe::makeApp, {.surfaceWidth = c.width, .surfaceHeight = c.height});
    d.launch();
    const Vec2 pixel = d.viewPixelOf({650, 384});
    EXPECT_NEAR(pixel.x, c.expectedPixel.x, 1e-3);
    EXPECT_NEAR(pixel.y, c.expectedPixel.y, 1e-3);
    // No frame passes between the two calls, so both lines carry frame 0. The listener must get
    // the design point back, which checks the conversion in both directions on every surface.
    d.touchDown({650, 384});
    d.touchCancel({650, 384});
    EXPECT_EQ(touchLines(d), (std::vector<std::string>{touchLine("began", 650, 384, 0, 0),
                                                       touchLine("cancelled", 650, 384, 0, 0)}));
  }
}

TEST(TestDriverTouch, TapIsDownOneFrameUp) {
  TestDriver d(probe::makeApp);
  d.launch();
  d.wait(0.05);  // 3 frames
  d.tap({300, 200}, 2);
  // The one frame tap() advances lies between down and up: the down carries frame 3, the up frame
  // 4, and no frame follows the up.
  EXPECT_EQ(touchLines(d), (std::vector<std::string>{touchLine("began", 300, 200, 2, 3),
                                                     touchLine("ended", 300, 200, 2, 4)}));
  EXPECT_EQ(d.frames(), 4u);
}

TEST(TestDriverTouch, DragMovesOncePerFrameAlongTheLine) {
  // For example 0.005 s is 0.3 of a frame, which rounds to 0 and is raised to 1, while 0.025 s is
  // 1.5 frames and rounds to 2.
  struct Case {
    double seconds;
    int moves;
  };
  // n = max(1, round(seconds * 60)).
  for (Case c : {Case{0, 1}, Case{0.005, 1}, Case{0.025, 2}, Case{0.1, 6}, Case{0.5, 30}}) {
    SCOPED_TRACE(c.seconds);
    TestDriver d(probe::makeApp);
    d.launch();
    d.drag({100, 100}, {400, 700}, c.seconds);
    std::vector<std::string> expected{touchLine("began", 100, 100, 0, 0)};
    // Move k arrives after k frames at k/moves of the way: in the 0.1 s drag, move 3 of 6 is at
    // (250, 400) in frame 3.
    for (int k = 1; k <= c.moves; ++k) {
      const double f = double(k) / c.moves;
      expected.push_back(touchLine("moved", 100 + 300 * f, 100 + 600 * f, 0, k));
    }
    // The finger lifts in the same frame as the last move, so the drag costs exactly as many
    // frames as it has moves.
    expected.push_back(touchLine("ended", 400, 700, 0, c.moves));
    EXPECT_EQ(touchLines(d), expected);
    EXPECT_EQ(d.frames(), uint64_t(c.moves));
  }
}

// Finger 1 goes down second, moves while finger 0 is still held and outlasts it, so an event
// delivered under the wrong finger would change the text.
TEST(TestDriverTouch, FingersAreKeptApart) {
  TestDriver d(probe::makeApp);
  d.launch();
  d.touchDown({10, 10}, 0);
  d.touchDown({20, 20}, 1);
  d.touchMove({30, 30}, 1);
  d.touchUp({40, 40}, 0);
  d.touchUp({50, 50}, 1);
  EXPECT_EQ(touchLines(d), (std::vector<std::string>{
                               touchLine("began", 10, 10, 0, 0), touchLine("began", 20, 20, 1, 0),
                               touchLine("moved", 30, 30, 1, 0), touchLine("ended", 40, 40, 0, 0),
                               touchLine("ended", 50, 50, 1, 0)}));
}

TEST(TestDriverTime, WaitRoundsToWholeFrames) {
  // Seconds times 60, rounded to the nearest whole frame: 0.008 s is 0.48 of a frame and gives 0,
  // 0.009 s is 0.54 and gives 1. A negative wait advances nothing.
  struct Case {
    double seconds;
    uint64_t frames;
  };
  for (Case c : {Case{0, 0}, Case{-1, 0}, Case{0.008, 0}, Case{0.009, 1}, Case{0.5, 30},
                 Case{1.0 / 3, 20}, Case{2, 120}}) {
    TestDriver d(probe::makeApp);
    d.launch();
    d.wait(c.seconds);
    EXPECT_EQ(d.frames(), c.frames) << c.seconds;
    // In the foreground the driver's count and the stage's agree; they part only in the
    // background, as the next test shows.
    EXPECT_EQ(Stage::instance().frameCount(), c.frames) << c.seconds;
  }
}

TEST(TestDriverLifecycle, BackgroundStopsTheAppsFramesButNotTheClock) {
  TestDriver d(probe::makeApp);
  d.launch();
  Node* star = d.firstByTag(7);
  ASSERT_NE(star, nullptr);
  d.wait(1);
  // The probe's star starts at 30 degrees and its action turns it 90 degrees a second, so its
  // rotation tells how much action time has passed.
  EXPECT_NEAR(star->rotation(), 30 + 90, 1e-3);

  d.enterBackground();
  EXPECT_TRUE(d.inBackground());
  d.wait(2);
  // The driver counts the 120 background frames on top of the first 60, while the stage stays at
  // 60.
  EXPECT_EQ(d.frames(), 180u);
  EXPECT_EQ(Stage::instance().frameCount(), 60u);
  EXPECT_NEAR(star->rotation(), 30 + 90, 1e-3);  // no action advanced

  d.enterForeground();
  d.wait(1);
  EXPECT_EQ(Stage::instance().frameCount(), 120u);
  // Driver time is 1 + 2 + 1 seconds, but only the first and last reached the app: 120 stage
  // frames and two quarter turns.
  EXPECT_NEAR(d.time(), 4.0, 1e-9);
  EXPECT_NEAR(star->rotation(), 30 + 180, 1e-3);
  EXPECT_TRUE(d.hasLogLine("probe background"));
  EXPECT_TRUE(d.hasLogLine("probe foreground"));
}

TEST(TestDriverLifecycle, PausedGameClockStillAdvancesFramesAndTime) {
  TestDriver d(probe::makeApp);
  d.launch();
  Node* star = d.firstByTag(7);
  ASSERT_NE(star, nullptr);
  Stage::instance().pauseGameClock();  // the host's pause around an ad
  d.wait(1);
  EXPECT_NEAR(d.time(), 1.0, 1e-9);
  EXPECT_EQ(Stage::instance().frameCount(), 60u);
  // Unlike the background, a paused game clock lets the stage count its frames; only the actions
  // stand still.
  EXPECT_NEAR(star->rotation(), 30, 1e-3);
  Stage::instance().resumeGameClock();
  d.wait(1);
  // The paused second is not made up for: one second after the resume adds just 90 degrees.
  EXPECT_NEAR(star->rotation(), 30 + 90, 1e-3);
}

TEST(TestDriverLifecycle, BackKeyIsPressedAndReleased) {
  TestDriver d(probe::makeApp);
  d.launch();
  d.pressBack();
  EXPECT_TRUE(d.hasLogLine("probe key back"));
}

TEST(TestDriverQueries, FindNodesByPictureClassTypeAndTag) {
  TestDriver d(probe::makeApp);
  d.launch();
  EXPECT_EQ(d.sceneName(), "ProbeLayer");
  ASSERT_NE(d.mainLayer(), nullptr);
  EXPECT_EQ(d.mainLayer(), d.firstByClass("ProbeLayer"));

  auto stars = d.findByImage("probe_star.png");
  ASSERT_EQ(stars.size(), 1u);
  EXPECT_EQ(stars[0], d.firstByTag(7));
  // The badge is not among the nodes of type "Sprite", though it hangs under the star; it is found
  // by its class or its tag.
  EXPECT_EQ(d.findByType("Sprite"), stars);
  Node* badge = d.firstByClass("ProbeBadge");
  ASSERT_NE(badge, nullptr);
  EXPECT_EQ(badge->parent(), stars[0]);
  EXPECT_EQ(d.findByTag(9), std::vector<Node*>{badge});
  EXPECT_TRUE(d.findByImage("nothing.png").empty());
  EXPECT_EQ(d.firstByClass("Nobody"), nullptr);
}

TEST(TestDriverQueries, SceneChangesAreReportedWhenTheNewSceneRuns) {
  TestDriver d(probe::makeApp);
  std::vector<std::string> scenes;
  // Registered before launch(), so the first scene is reported too.
  d.onSceneChange([&](const std::string& name) { scenes.push_back(name); });
  d.launch();
  d.tap({1250, 750});  // the corner replaces the scene at the next frame's scene change
  EXPECT_EQ(scenes, (std::vector<std::string>{"ProbeLayer", "SecondLayer"}));
  EXPECT_EQ(d.sceneName(), "SecondLayer");
  // Sixty more frames add no entry: a scene is reported when it changes, not for each frame it
  // runs.
  d.wait(1);
  EXPECT_EQ(scenes.size(), 2u);
}

TEST(TestDriverQueries, SoundsStartedAndPlaying) {
  TestDriver d(probe::makeApp);
  d.launch();
  EXPECT_TRUE(d.effectsStarted().empty());
  // The sound starts on the down itself, so it is listed before any frame is advanced.
  d.touchDown({1250, 750});
  EXPECT_EQ(d.effectsStarted(), std::vector<std::string>{"probe.mp3"});
  EXPECT_EQ(d.effectsPlaying(), std::vector<std::string>{"probe.mp3"});
  d.wait(1.5);  // a missing file plays for the recording's default second
  EXPECT_TRUE(d.effectsPlaying().empty());
  // effectsStarted() is a history and keeps the entry after the sound has ended; effectsPlaying()
  // drops it.
  EXPECT_EQ(d.effectsStarted().size(), 1u);
}

TEST(TestDriverQueries, LogLinesAreCapturedWithoutNewlines) {
  TestDriver d(probe::makeApp, {.surfaceWidth = 1920, .surfaceHeight = 1080});
  std::vector<std::string> seen;
  // Each view is copied into a string, so the text outlasts the call. Setting the callback before
  // launch() catches the launch line as well.
  d.onLogLine([&](std::string_view line) { seen.emplace_back(line); });
  d.launch();
  log("two\n");
  EXPECT_TRUE(d.hasLogLine("probe launched 1920x1080"));
  EXPECT_TRUE(d.hasLogLine("two"));
  EXPECT_EQ(seen, (std::vector<std::string>{"probe launched 1920x1080", "two"}));
}

TEST(TestDriverSetup, SeedsTheSharedRandomGeneratorAtLaunch) {
  Random::shared().seed(5);
  // The first number after seed 5. The match at the end also relies on the probe's launch drawing
  // nothing from the shared generator.
  const uint64_t expected = Random::shared().next();
  TestDriver d(probe::makeApp);
  d.setSeed(5);
  Random::shared().seed(99);  // anything before launch is overwritten
  d.launch();
  EXPECT_EQ(Random::shared().next(), expected);
}

TEST(TestDriverSetup, FreshDataDirectoryIsRemovedAfterwards) {
  // Copied out of the inner block, because the directory goes when the driver is destroyed and the
  // path is needed after that.
  std::string dir;
  {
    TestDriver d(probe::makeApp);
    dir = d.dataDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir));
    EXPECT_TRUE(std::filesystem::is_empty(dir));
  }
  EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST(TestDriverSetup, GivenDataDirectoryKeepsSettingsForTheNextLaunch) {
  const auto dir = std::filesystem::temp_directory_path() / "brimwash-driver-test-data";
  // The name is fixed, so a run that stopped early could leave a stored IsFirstTime behind.
  std::filesystem::remove_all(dir);
  {
    TestDriver d(probe::makeApp, {.dataDir = dir.string()});
    d.launch();
    SettingsStore::shared().setBool("IsFirstTime", true);
    SettingsStore::shared().flush();
  }
  EXPECT_FALSE(SettingsStore::shared().getBool("IsFirstTime"));  // the engine was reset
  {
    TestDriver d(probe::makeApp, {.dataDir = dir.string()});
    // Read without launch(): the stored settings are already there once the driver is constructed.
    EXPECT_TRUE(SettingsStore::shared().getBool("IsFirstTime"));
  }
  EXPECT_TRUE(std::filesystem::exists(dir));
  // A directory passed in by the caller survives its drivers, so the test has to remove it itself.
  std::filesystem::remove_all(dir);
}

TEST(TestDriverSetup, EachDriverStartsAFreshEngine) {
  {
    // Leaves a running scene and 60 counted frames behind. The block ends this driver before the
    // next is made, since both work on the one Stage::instance().
    TestDriver d(probe::makeApp);
    d.launch();
    d.wait(1);
  }
  TestDriver d(probe::makeApp);
  EXPECT_EQ(d.runningScene(), nullptr);
  EXPECT_EQ(d.sceneName(), "");
  EXPECT_EQ(Stage::instance().frameCount(), 0u);
  EXPECT_EQ(d.frames(), 0u);
  EXPECT_TRUE(d.audioCalls().empty());
}

}  // namespace
}  // namespace bw
