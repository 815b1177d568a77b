// The colouring screen against the numbers it is described with: every vehicle's page in the
// running tree, its moments (the touch start, the paint sound's gap, the sparkle's gate, the
// back key, a tool's dip, the lists' scrolling hints) a frame either side, and its rules at
// their edges (the stamps of one move, the sparkle's box, the thumbs' colours).
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/render/draw_pass.h"
#include "engine/render/render_texture.h"
#include "engine/widgets/scroll_view.h"
#include "app/setting_panel.h"
#include "tests/described.h"
#include "tests/activities/tracing/tracing_fixture.h"

namespace brimwash {
namespace {

using testing::count;
using testing::kFrame;
using testing::SampledRow;
using testing::SpriteRow;
using testing::TracingRun;
using testing::Vehicle;

constexpr const char* kPaintSound = "color paint.mp3";

// --- Every vehicle's page ------------------------------------------------------------------------

std::string numbered(const char* prefix, int n, const char* suffix) {
  return prefix + std::to_string(n) + suffix;
}

class TracingDescribedPage : public ::testing::TestWithParam<Vehicle> {};

// On a wide screen, so the layer's WidthAdjust shift shows: the page in the layer's own space.
TEST_P(TracingDescribedPage, EveryPictureInItsPlace) {
  const Vehicle v = GetParam();
  TracingRun run(v, testing::activityOptions({1920, 1080}));
  run.driver.advanceFrames(2);  // the panel centres the layer
  const V1Tracing& s = run.screen();
  EXPECT_NEAR(s.positionX(), WidthAdjust, 1e-3);
  const std::string white = numbered(v.isCar ? "T_Car" : "T_Bike", v.number, "White.png");
  const std::string lines = numbered(v.isCar ? "T_Car" : "T_Bike", v.number, ".png");
  testing::expectRows(run.driver, &s,
                      {
                          {"T_Bg.png", {650, 384}, 0},
                          {"T_Pappar.png", {650, 304}, 0},
                          {white, {650, 304}, 1},
                          {lines, {650, 304}, 10},
                          {"Tracing_MainPanel.png", {121, 289}, 14},
                          {"BP_Tracingcolor-penal.png", {2199, 293}, 5},
                          {"V1_PanelItem1.png", {120, 470}, 14},
                          {"V1_PanelItem2.png", {120, 350}, 14},
                          {"V1_PanelItem3.png", {120, 230}, 14},
                          {"V1_PanelItem4.png", {120, 110}, 14},
                          {"V1_Icon.png", {0, 0}, -1, "V1_PanelItem1.png", true},
                          {"V1_Icon.png", {0, 0}, -1, "V1_PanelItem2.png", true},
                          {"V1_Icon.png", {0, 0}, -1, "V1_PanelItem3.png", true},
                          {"V1_Icon.png", {0, 0}, -1, "V1_PanelItem4.png", true},
                          {"brush.png", {100000, 100000}, -100},
                      });
  // The outline and, over it, the fill: the same picture twice at z-order 1, the fill added last.
  ASSERT_EQ(run.driver.findByImage(white).size(), 2u);
  EXPECT_EQ(s.outlineSprite->imageFile(), white);
  EXPECT_EQ(s.fillSprite->imageFile(), white);
  EXPECT_EQ(s.outlineSprite->opacity(), 255);
  EXPECT_EQ(s.canvas->position(), (bw::Vec2{650, 384}));
  EXPECT_EQ(s.canvas->localZOrder(), 3);
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, TracingDescribedPage,
                         ::testing::ValuesIn(testing::allVehicles()),
                         [](const auto& test) { return testing::vehicleName(test.param); });

// --- Moments -------------------------------------------------------------------------------------

using TracingMoment = SampledRow<TracingRun>;

int sparkleCount(const TracingRun& run) {
  return int(run.driver.findByType("ParticleSystem").size());
}

// A finger down and up in one frame over the vehicle's middle: a sparkle unless one is held back.
double liftSparkles(TracingRun& run) {
  const bw::Vec2 middle = run.world({650, 304});
  run.driver.touchDown(middle);
  run.driver.touchUp(middle);
  return sparkleCount(run);
}

// A touch on tool k, down and up in one frame.
void touchTool(TracingRun& run, int k) {
  const bw::Vec2 at = run.centreOf(run.screen().toolItems[size_t(k)]);
  run.driver.touchDown(at);
  run.driver.touchUp(at);
}

// How far list k has scrolled from its top towards its bottom: 0 at the top, 1 at the bottom.
double towardsBottom(const TracingRun& run, int k) {
  const bw::ScrollView* list = run.screen().thumbLists[size_t(k)];
  return (list->scrollOffset() - list->topOffset()) / (list->bottomOffset() - list->topOffset());
}

int tapSounds(const TracingRun& run) { return count(run.driver.effectsStarted(), "TapSound.mp3"); }

TEST(TracingDescribed, Moments) {
  // Every move of a painting finger asks for the sound, however short.
  auto movePaintingFinger = [](TracingRun& run) {
    run.move({320, 300});
    return double(count(run.driver.effectsStarted(), kPaintSound));
  };
  testing::expectSamples<TracingRun>(
      [] {
        return std::make_unique<TracingRun>(Vehicle{true, 1});
      },
      {
          TracingMoment{"touches are taken from 2 s after the screen is made",
                        [](TracingRun&) {},
                        [](TracingRun& run) {
                          touchTool(run, V1Tracing::kEraser);
                          return double(run.screen().toolIndex == V1Tracing::kEraser + 1);
                        },
                        {{1.983, 0}, {2.017, 1}}},
          {"the paint sound repeats at most every 0.73 s",
           [](TracingRun& run) {
             run.waitForTouches();
             run.down({300, 300});
             run.driver.advanceFrames(1);
             run.move({320, 300});
           },
           movePaintingFinger,
           {{0.717, 1}, {0.75, 2}}},
          {"a lift over the vehicle sparkles at most every 0.2 s",
           [](TracingRun& run) {
             run.waitForTouches();
             liftSparkles(run);
           },
           liftSparkles,
           {{0.183, 1}, {0.217, 2}}},
          {"the back key holds the sparkle back for 2 s",
           [](TracingRun& run) {
             run.waitForTouches();
             run.driver.pressBack();
           },
           liftSparkles,
           {{1.983, 0}, {2.017, 1}}},
          {"a touched tool dips to 0.9 in 0.1 s and is back to 1 in 0.1 s more",
           [](TracingRun& run) {
             run.waitForTouches();
             touchTool(run, V1Tracing::kEraser);
           },
           [](TracingRun& run) {
             return double(run.screen().toolItems[V1Tracing::kEraser]->scale());
           },
           {{0.05, 0.95}, {0.1, 0.9}, {0.15, 0.95}, {0.217, 1}}},
          {"a tool takes no touch while it dips",
           [](TracingRun& run) {
             run.waitForTouches();
             touchTool(run, V1Tracing::kEraser);
           },
           [](TracingRun& run) {
             touchTool(run, V1Tracing::kEraser);
             return double(tapSounds(run));
           },
           {{0.183, 1}, {0.217, 2}}},
          {"list 1 goes down in 0.2 s, and back up from 0.5 s over 1 s",
           [](TracingRun&) {},
           [](TracingRun& run) { return towardsBottom(run, 0); },
           {{0.217, 1}, {0.483, 1}, {1.0, 0.5}, {1.483, 1.0 / 60}, {1.517, 0}},
           0.005},
          {"list 2 goes down in 0.1 s on its first showing, and back up 0.1 s later over 1 s",
           [](TracingRun& run) {
             run.waitForTouches();
             touchTool(run, V1Tracing::kThickBrush);
           },
           [](TracingRun& run) { return towardsBottom(run, 1); },
           // Its way up starts from where the way down has come by then, a frame short of the bottom.
           {{0.05, 0.5}, {0.6, 5.0 / 6 * 0.5}, {1.083, 5.0 / 6 / 60}, {1.117, 0}},
           0.005},
          {"list 2's hint holds the sparkle back for its 0.1 s",
           [](TracingRun& run) {
             run.waitForTouches();
             touchTool(run, V1Tracing::kThickBrush);
           },
           liftSparkles,
           {{0.083, 0}, {0.117, 1}}},
      });
}

// --- Rules ---------------------------------------------------------------------------------------

// The stamps one move of the finger by `by` draws into the canvas (headless, the canvas draws
// through the counting renderer: one quad a stamp).
int stampsOfAMove(TracingRun& run, bw::Vec2 by) {
  const bw::Vec2 from{300, 300};
  run.down(from);
  run.driver.advanceFrames(1);
  bw::Renderer& renderer = bw::DrawPass::active().renderer();
  const int before = renderer.stats().quads;
  run.move(from + by);
  const int stamps = renderer.stats().quads - before;
  run.up(from + by);
  run.driver.advanceFrames(1);
  return stamps;
}

TEST(TracingDescribed, AMoveStampsAtEveryPointOfItsWayAndNothingForAPointOrLess) {
  const struct {
    bw::Vec2 by;
    int stamps;  // i = 0, 1, 2, ... while i < d, for d > 1
  } kMoves[] = {{{0.5f, 0}, 0}, {{1, 0}, 0}, {{0, -1}, 0},   {{1.01f, 0}, 2}, {{2, 0}, 2},
                {{2.5f, 0}, 3}, {{3, 4}, 5}, {{-10, 0}, 10}, {{20, 21}, 29},  {{0, 37.3f}, 38}};
  TracingRun run({true, 1});
  run.waitForTouches();
  for (const auto& m : kMoves) {
    SCOPED_TRACE(::testing::Message() << m.by.x << ", " << m.by.y);
    EXPECT_EQ(stampsOfAMove(run, m.by), m.stamps);
  }
}

// A lift inside the fill's box sparkles, a point outside it does not.
TEST(TracingDescribed, TheSparkleComesForALiftInsideTheVehiclesBoxOnly) {
  TracingRun run({true, 4});
  run.waitForTouches();
  const bw::Rect box = run.screen().fillSprite->boundingBox();
  const struct {
    bw::Vec2 at;
    bool sparkles;
  } kLifts[] = {{{box.maxX() + 0.5f, box.midY()}, false}, {{box.maxX() - 0.5f, box.midY()}, true},
                {{box.minX() - 0.5f, box.midY()}, false}, {{box.minX() + 0.5f, box.midY()}, true},
                {{box.midX(), box.maxY() + 0.5f}, false}, {{box.midX(), box.maxY() - 0.5f}, true},
                {{box.midX(), box.minY() - 0.5f}, false}, {{box.midX(), box.minY() + 0.5f}, true}};
  for (const auto& lift : kLifts) {
    SCOPED_TRACE(::testing::Message() << lift.at.x << ", " << lift.at.y);
    const int before = sparkleCount(run);
    run.tap(lift.at);
    EXPECT_EQ(sparkleCount(run) > before, lift.sparkles);
    run.driver.wait(0.25);
  }
}

// Thumb k of either list paints palette entry k - 1, the eraser white.
TEST(TracingDescribed, EachThumbTintsTheFillWithItsColourAndTheEraserWithWhite) {
  const bw::Color3 kPalette[] = {{242, 54, 255}, {160, 0, 255},  {45, 255, 83},
                                 {255, 205, 77}, {255, 112, 88}, {255, 84, 107},
                                 {255, 69, 200}, {188, 69, 255}, {90, 165, 255}};
  TracingRun run({false, 7});
  run.waitForTouches();
  V1Tracing& s = run.screen();
  for (int tool : {V1Tracing::kThinBrush, V1Tracing::kThickBrush}) {
    ASSERT_EQ(tapTool(run.driver, tool), "");
    for (int tag : {8, 1, 0, 3, 5, 2, 7, 4, 6}) {
      SCOPED_TRACE(::testing::Message() << "tool " << tool << ", tag " << tag);
      ASSERT_EQ(tapThumb(run.driver, tag), "");
      EXPECT_EQ(s.colourIndex, tag);
      EXPECT_EQ(s.fillSprite->color(), kPalette[tag]);
    }
  }
  ASSERT_EQ(tapTool(run.driver, V1Tracing::kEraser), "");
  EXPECT_EQ(s.fillSprite->color(), (bw::Color3{255, 255, 255}));
}

}  // namespace
}  // namespace brimwash
