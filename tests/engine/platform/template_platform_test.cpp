// The template backend plays as it stands, and the background gate is the platform's: a touch or
// a back key fed in while the app is away is dropped, whichever backend feeds it, and what
// enters is what an input observer hears.
#include "engine/platform/template_platform.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/stage.h"
#include "engine/platform/headless_platform.h"
#include "tests/engine/testing/probe_app.h"

namespace bw {
namespace {

std::unique_ptr<Application> probeApp() { return std::make_unique<probe::ProbeApp>(); }

// One backend as the test feeds it: touches in view pixels, the back key, leaving and coming back.
struct Feed {
  const char* name;
  std::function<void(TouchPhase, Vec2)> touch;
  std::function<void()> back, leave, comeBack;
};

class Observed : public InputObserver {
 public:
  void touched(TouchPhase, int, Vec2 viewPixel) override { heard.push_back(viewPixel.x); }
  void back() override { heard.push_back(-1); }
  void background() override {}
  void foreground() override {}
  void framesPassed(uint64_t) override {}
  std::vector<float> heard;
};

// What the probe heard while a backend was fed a touch and the back key before, during and after
// a stay in the background.
std::vector<std::string> fedAroundTheBackground(const Feed& feed) {
  std::vector<std::string> lines;
  setLogSink([&](std::string_view line) {
    if (line.rfind("probe ", 0) == 0) lines.emplace_back(line.substr(0, line.find(" frame")));
  });
  feed.touch(TouchPhase::Began, {100, 200});
  feed.touch(TouchPhase::Ended, {100, 200});
  feed.leave();
  feed.touch(TouchPhase::Began, {300, 200});
  feed.touch(TouchPhase::Ended, {300, 200});
  feed.back();
  feed.comeBack();
  feed.touch(TouchPhase::Began, {500, 200});
  setLogSink({});
  return lines;
}

const std::vector<std::string> kHeard = {
    "probe began 100.000,568.000 finger 0", "probe ended 100.000,568.000 finger 0",
    "probe background", "probe foreground", "probe began 500.000,568.000 finger 0"};

TEST(BackgroundGate, ATouchOrKeyInTheBackgroundIsDroppedWhicheverBackendFeedsIt) {
  {
    HeadlessPlatform headless(PlatformSetup{});
    headless.launch(probeApp());
    Observed observed;
    headless.observeInput(&observed);
    EXPECT_EQ(
        fedAroundTheBackground({"headless", [&](TouchPhase p, Vec2 v) { headless.touch(p, 0, v); },
                                [&] { headless.back(); }, [&] { headless.enterBackground(); },
                                [&] { headless.enterForeground(); }}),
        kHeard);
    EXPECT_EQ(observed.heard, (std::vector<float>{100, 100, 500}));
  }
  {
    TemplatePlatform backend(probeApp, {});
    std::string why;
    ASSERT_TRUE(backend.start(why)) << why;
    EXPECT_EQ(fedAroundTheBackground({"template",
                                      [&](TouchPhase p, Vec2 v) { backend.touch(p, 0, v.x, v.y); },
                                      [&] { backend.back(); }, [&] { backend.enterBackground(); },
                                      [&] { backend.enterForeground(); }}),
              kHeard);
  }
}

TEST(TemplatePlatform, PlaysAsItStandsInWholeFramesThatStopInTheBackground) {
  TemplatePlatform backend(probeApp, {});
  std::string why;
  ASSERT_TRUE(backend.start(why)) << why;
  EXPECT_FALSE(backend.start(why));  // once
  backend.frame(0.010);
  EXPECT_EQ(backend.platform().frames(), 0u);
  backend.frame(0.010);  // 20 ms: one frame, the rest carried
  EXPECT_EQ(backend.platform().frames(), 1u);
  backend.enterBackground();
  backend.frame(1.0);
  EXPECT_EQ(backend.platform().frames(), 1u);
  backend.enterForeground();
  backend.frame(1.0 / 60);  // the time away is not carried
  EXPECT_EQ(backend.platform().frames(), 2u);
  EXPECT_EQ(backend.platform().engineFrames(), 2u);
}

TEST(TemplatePlatform, AGameWithoutAnAppDoesNotStart) {
  TemplatePlatform backend({}, {});
  std::string why;
  EXPECT_FALSE(backend.start(why));
  EXPECT_EQ(why, "the game gave no application");
}

}  // namespace
}  // namespace bw
