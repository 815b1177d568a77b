// What the child sees, in real pixels on the offscreen GLES 2 backend at three screen shapes:
// a stroke uncovers the current colour exactly under the finger and inside the silhouette and
// changes nothing outside it, the line art stays on top, baked strokes keep their colour and
// place, the eraser paints white, reset gives back the clean page, and a slow stroke paints
// nothing.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/egl_offscreen_drawing.h"
#include "engine/render/render_texture.h"
#include "tests/activities/tracing/tracing_fixture.h"
#include "tests/engine/platform/gles2_test_support.h"

namespace brimwash {
namespace {

using bw::testing::near;
using bw::testing::Rgba;
using testing::Screen;
using testing::TracingRun;
using testing::Vehicle;

// The layer's part of the screen that the page covers (the panels stay out of it).
constexpr float kPageLeft = 205, kPageRight = 1100, kPageBottom = 0, kPageTop = 768;

Rgba colourOf(bw::Color3 c) { return {c.r, c.g, c.b, 255}; }

class TracingPixels : public ::testing::TestWithParam<testing::VehicleOnScreen> {
 protected:
  void SetUp() override {
    const auto [vehicle, screen] = GetParam();
    std::string why;
    drawing_ = bw::OffscreenDrawing::create(screen.width, screen.height, &why);
    if (!drawing_) GTEST_SKIP() << "EGL cannot start here: " << why;
    run_ = std::make_unique<TracingRun>(vehicle, testing::activityOptions(screen));
    run_->waitForTouches();
    run_->driver.wait(1.0);  // the first list's hint is over
  }
  void TearDown() override { run_.reset(); }

  V1Tracing& screen() { return run_->screen(); }

  bw::Image shot() {
    bw::Image image;
    EXPECT_TRUE(drawing_->shot(image));
    return image;
  }

  // The shot's pixel under a point of the layer.
  Rgba at(const bw::Image& image, bw::Vec2 layerPoint) {
    const bw::Vec2 view = run_->driver.viewPixelOf(run_->world(layerPoint));
    const int x = int(std::floor(view.x)), y = int(std::floor(view.y));
    const size_t i = (size_t(y) * size_t(image.width) + size_t(x)) * 4;
    return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2], image.rgba[i + 3]};
  }

  // A picture's alpha under a layer point (0 outside the picture).
  static int alphaOf(const bw::Sprite* sprite, bw::Vec2 layerPoint) {
    const bw::Image& image = sprite->texture()->pixels();
    const bw::Vec2 local = sprite->localToParentTransform().inverse().apply(layerPoint);
    const int x = int(std::floor(local.x)), row = image.height - 1 - int(std::floor(local.y));
    if (x < 0 || row < 0 || x >= image.width || row >= image.height) return 0;
    return image.rgba[(size_t(row) * size_t(image.width) + size_t(x)) * 4 + 3];
  }

  // Whether every picture pixel within `radius` points of p has the given alpha in `sprite`.
  static bool allAround(const bw::Sprite* sprite, bw::Vec2 p, int alpha, float radius = 4) {
    for (float dx = -radius; dx <= radius; dx += 1)
      for (float dy = -radius; dy <= radius; dy += 1)
        if (alphaOf(sprite, p + bw::Vec2{dx, dy}) != alpha) return false;
    return true;
  }

  bool insidePaintable(bw::Vec2 p) {
    return allAround(screen().outlineSprite, p, 255) && allAround(screen().lineArtSprite, p, 0);
  }
  bool outsideVehicle(bw::Vec2 p) { return allAround(screen().outlineSprite, p, 0); }
  bool onLineArt(bw::Vec2 p) { return allAround(screen().lineArtSprite, p, 255, 1); }
  // Where the silhouette's picture is neither opaque nor clear nearby: its antialiased rim,
  // under the line art's own soft outer edge.
  bool onSilhouetteEdge(bw::Vec2 p) {
    return !allAround(screen().outlineSprite, p, 255, 2) &&
           !allAround(screen().outlineSprite, p, 0, 2);
  }

  // Points every 3 points along a horizontal stroke's centre line.
  static std::vector<bw::Vec2> along(float y, float x0 = 225, float x1 = 1075) {
    std::vector<bw::Vec2> points;
    for (float x = x0; x <= x1; x += 3) points.push_back({x, y});
    return points;
  }

  // The vehicle's rows to paint along: its silhouette's height times the fraction.
  float rowAt(float heightFraction) {
    const std::vector<bw::Vec2> stroke = strokeAcrossVehicle(screen(), heightFraction, 0);
    EXPECT_FALSE(stroke.empty());
    return stroke.empty() ? 304 : stroke.front().y;
  }

  // A stroke across the whole paper at height y, both ends outside the vehicle's box (no sparkle).
  void strokeAcross(float y) { paintStroke(run_->driver, {{225, y}, {1075, y}}); }

  // Every pixel of the page equal in two shots, but for the rows within `skip` of `skipY` and,
  // with `skipEdge`, the silhouette's soft edge.
  void expectSamePage(const bw::Image& a, const bw::Image& b, float skipY = -1000, float skip = 0,
                      bool skipEdge = false) {
    int differing = 0;
    for (float y = kPageBottom + 2; y < kPageTop - 2; y += 3)
      for (float x = kPageLeft; x < kPageRight; x += 3) {
        if (std::fabs(y - skipY) <= skip) continue;
        if (skipEdge && onSilhouetteEdge({x, y})) continue;
        if (!near(at(a, {x, y}), at(b, {x, y}), 3)) {
          if (++differing <= 5)
            ADD_FAILURE() << "at " << x << ", " << y << ": " << at(a, {x, y}) << " then "
                          << at(b, {x, y});
        }
      }
    EXPECT_EQ(differing, 0);
  }

  void chooseColour(int tool, int tag) {
    ASSERT_EQ(tapTool(run_->driver, tool), "");
    ASSERT_EQ(tapThumb(run_->driver, tag), "");
  }

  std::unique_ptr<bw::OffscreenDrawing> drawing_;
  std::unique_ptr<TracingRun> run_;
};

TEST_P(TracingPixels, AStrokeUncoversTheColourInsideTheSilhouetteAndNothingElse) {
  const float y = rowAt(0.45f);
  const bw::Image before = shot();
  strokeAcross(y);
  const bw::Image after = shot();

  int inside = 0, outside = 0, lines = 0;
  for (bw::Vec2 p : along(y)) {
    if (insidePaintable(p)) {
      ++inside;
      EXPECT_TRUE(near(at(after, p), colourOf(screen().palette[0]))) << p.x;
    } else if (outsideVehicle(p)) {
      ++outside;
      EXPECT_TRUE(near(at(after, p), at(before, p))) << p.x;
    } else if (onLineArt(p)) {
      ++lines;  // the line art stays on top
      EXPECT_TRUE(near(at(after, p), at(before, p))) << p.x;
    }
  }
  EXPECT_GT(inside, 50);
  EXPECT_GT(outside, 5);
  EXPECT_GT(lines, 1);
  // The thin brush paints about 18 points either side of the finger, nothing further away.
  expectSamePage(before, after, y, 20);
}

// A dab lands exactly under the finger, on every screen shape: the layer is shifted by
// WidthAdjust on wide screens and the canvas must move with it.
TEST_P(TracingPixels, ADabLandsUnderTheFinger) {
  // Farther than the thin brush reaches (18 points), and inside the vehicle, so a dab that
  // landed there would show.
  const bw::Vec2 sides[] = {{32, 0}, {-32, 0}, {0, 32}, {0, -32}};
  bw::Vec2 finger{-1, -1};
  for (float y = 100; y < 520 && finger.x < 0; y += 5)
    for (float x = 300; x < 1000 && finger.x < 0; x += 5) {
      bool roomAround = insidePaintable({x, y});
      for (bw::Vec2 side : sides) roomAround = roomAround && insidePaintable(bw::Vec2{x, y} + side);
      if (roomAround) finger = {x, y};
    }
  ASSERT_GE(finger.x, 0) << "no room on the vehicle for a dab";
  const bw::Image before = shot();
  paintStroke(run_->driver, {finger + bw::Vec2{0, 4}, finger - bw::Vec2{0, 4}}, 8);
  run_->driver.wait(2);  // the sparkle of the lift is over
  const bw::Image after = shot();
  EXPECT_TRUE(near(at(after, finger), colourOf(screen().palette[0])));
  for (bw::Vec2 side : sides)
    EXPECT_TRUE(near(at(after, finger + side), at(before, finger + side)))
        << side.x << ", " << side.y;
}

TEST_P(TracingPixels, ANewColourKeepsTheEarlierStrokesInTheirColourAndPlace) {
  const float first = rowAt(0.35f), second = rowAt(0.6f);
  strokeAcross(first);
  const int bakes = screen().bakeCount;
  chooseColour(V1Tracing::kThinBrush, 0);  // the colour in use: no bake
  EXPECT_EQ(screen().bakeCount, bakes);
  const bw::Image painted = shot();
  chooseColour(V1Tracing::kThinBrush, 8);
  EXPECT_EQ(screen().bakeCount, bakes + 1);
  const bw::Image baked = shot();
  // The bake moved nothing. On the silhouette's rim the canvas keeps the fill's soft edge, so
  // the new tint shows a little through it there (under the line art's own soft edge).
  expectSamePage(painted, baked, -1000, 0, true);

  strokeAcross(second);
  const bw::Image after = shot();
  int checked = 0;
  for (bw::Vec2 p : along(first))
    if (insidePaintable(p)) {
      ++checked;
      EXPECT_TRUE(near(at(after, p), colourOf(screen().palette[0]))) << p.x;
    }
  for (bw::Vec2 p : along(second))
    if (insidePaintable(p)) {
      ++checked;
      EXPECT_TRUE(near(at(after, p), colourOf(screen().palette[8]))) << p.x;
    }
  EXPECT_GT(checked, 100);
}

// The eraser paints white, and so does a brush chosen after it until a thumb is touched.
TEST_P(TracingPixels, TheEraserPaintsWhiteUntilAColourIsChosen) {
  const float y = rowAt(0.5f), lower = rowAt(0.3f);
  strokeAcross(y);
  ASSERT_EQ(tapTool(run_->driver, V1Tracing::kEraser), "");
  strokeAcross(y);
  ASSERT_EQ(tapTool(run_->driver, V1Tracing::kThickBrush), "");
  strokeAcross(lower);
  const bw::Image erased = shot();
  int checked = 0;
  for (float row : {y, lower})
    for (bw::Vec2 p : along(row))
      if (insidePaintable(p)) {
        ++checked;
        EXPECT_TRUE(near(at(erased, p), {255, 255, 255, 255})) << p.x << ", " << p.y;
      }
  EXPECT_GT(checked, 100);

  ASSERT_EQ(tapThumb(run_->driver, 2), "");
  strokeAcross(lower);
  const bw::Image coloured = shot();
  for (bw::Vec2 p : along(lower)) {
    if (insidePaintable(p)) {
      EXPECT_TRUE(near(at(coloured, p), colourOf(screen().palette[2]))) << p.x;
    }
  }
}

TEST_P(TracingPixels, ResetGivesBackTheCleanPageAndPaintsNothingUntilAThumb) {
  const bw::Image clean = shot();
  const float y = rowAt(0.5f);
  chooseColour(V1Tracing::kThickBrush, 4);
  strokeAcross(y);
  ASSERT_EQ(tapTool(run_->driver, V1Tracing::kReset), "");
  expectSamePage(clean, shot());

  ASSERT_EQ(tapTool(run_->driver, V1Tracing::kThinBrush), "");
  strokeAcross(y);
  expectSamePage(clean, shot());

  ASSERT_EQ(tapThumb(run_->driver, 5), "");
  strokeAcross(y);
  const bw::Image painted = shot();
  int checked = 0;
  for (bw::Vec2 p : along(y))
    if (insidePaintable(p)) {
      ++checked;
      EXPECT_TRUE(near(at(painted, p), colourOf(screen().palette[5]))) << p.x;
    }
  EXPECT_GT(checked, 20);
}

// The thick brush reaches about 60 points from the finger, the thin one about 18.
TEST_P(TracingPixels, TheThickBrushPaintsAWiderStroke) {
  const float y = rowAt(0.5f);
  const bw::Image before = shot();
  strokeAcross(y);
  chooseColour(V1Tracing::kThickBrush, 3);
  strokeAcross(y + 100);
  strokeAcross(y - 100);
  const bw::Image after = shot();
  int thin = 0, thick = 0;
  for (bw::Vec2 p : along(y)) {
    const bw::Vec2 off{p.x, p.y + 30};
    if (!insidePaintable(off)) continue;
    ++thin;
    EXPECT_TRUE(near(at(after, off), at(before, off))) << off.x;
  }
  for (float row : {y + 100, y - 100})
    for (bw::Vec2 p : along(row)) {
      const bw::Vec2 off{p.x, p.y + 30};
      if (!insidePaintable(off) || !insidePaintable(p)) continue;
      ++thick;
      EXPECT_TRUE(near(at(after, off), colourOf(screen().palette[3]))) << off.x;
    }
  EXPECT_GT(thin, 10);
  EXPECT_GT(thick, 10);
}

// Moves of less than a point each paint nothing, however long the stroke; two points do.
TEST_P(TracingPixels, ASlowStrokePaintsNothing) {
  const std::vector<bw::Vec2> stroke = strokeAcrossVehicle(screen(), 0.5f, 24);
  ASSERT_FALSE(stroke.empty());
  const bw::Vec2 from = stroke.front();
  const bw::Image before = shot();
  paintStroke(run_->driver, {from, from + bw::Vec2{90, 0}}, 0.9f);
  run_->driver.wait(2);  // the sparkle of the lift is over
  expectSamePage(before, shot());
  paintStroke(run_->driver, {from, from + bw::Vec2{40, 0}}, 2.0f);
  run_->driver.wait(2);
  EXPECT_TRUE(near(at(shot(), from + bw::Vec2{20, 0}), colourOf(screen().palette[0])));
}

// One move of the finger is the stroke drawn stamp by stamp: the brush's stamp at every point
// of the way, from the finger's new place back towards its last (i = 0, 1, 2, ... while i < d),
// drawn here into the cleaned page, gives the same pixels; a move of a point or less, none.
TEST_P(TracingPixels, AMoveIsItsStrokeDrawnStampByStamp) {
  const std::vector<bw::Vec2> row = strokeAcrossVehicle(screen(), 0.5f, 70);
  ASSERT_GE(row.size(), 2u);
  const bw::Vec2 from = row.front() + (row.back() - row.front()) * 0.3f;
  const bw::Image clean = shot();
  const bw::Vec2 kMoves[] = {{0.9f, 0}, {1.5f, 0}, {7.4f, 0}, {-13.6f, 13.6f}, {0, -41.5f}};
  for (const bw::Vec2 by : kMoves) {
    SCOPED_TRACE(::testing::Message() << by.x << ", " << by.y);
    run_->down(from);
    run_->driver.advanceFrames(1);
    run_->move(from + by);
    const bw::Image moved = shot();
    // The finger's two places as the screen took them.
    const bw::Vec2 last = screen().touchStart, to = screen().touchPoint;
    run_->driver.pressBack();  // no sparkle at the lift
    run_->up(to);

    // The clean page again, in colour 0 with the thin brush.
    ASSERT_EQ(tapTool(run_->driver, V1Tracing::kReset), "");
    ASSERT_EQ(tapTool(run_->driver, V1Tracing::kThinBrush), "");
    ASSERT_EQ(tapThumb(run_->driver, 0), "");
    expectSamePage(clean, shot());

    const float d = last.distance(to);
    if (d > 1) {
      bw::RenderTexture& canvas = *screen().canvas;
      const bw::Sprite& brush = *screen().brushSprite;
      bw::RefPtr<bw::Sprite> stamp = bw::Sprite::createWithTexture(brush.texture());
      stamp->setBlendFunc(brush.blendFunc());
      stamp->setScale(brush.scaleX(), brush.scaleY());
      canvas.begin();
      for (int i = 0; float(i) < d; ++i) {
        stamp->setPosition(to + (last - to) * (float(i) / d));
        canvas.drawNode(*stamp);
      }
      canvas.end();
    }
    const bw::Image stamped = shot();
    expectSamePage(moved, stamped);
    if (d > 1 && insidePaintable(to)) {
      EXPECT_TRUE(near(at(moved, to), colourOf(screen().palette[0])));
    }

    // The clean page for the next move.
    ASSERT_EQ(tapTool(run_->driver, V1Tracing::kReset), "");
    ASSERT_EQ(tapTool(run_->driver, V1Tracing::kThinBrush), "");
    ASSERT_EQ(tapThumb(run_->driver, 0), "");
    run_->driver.wait(2);  // the back key's hold is over
  }
}

// Painting wakes the brush icon up (opacity 255), and it never shows: on the tallest screen,
// 4:3, the 207 points above the design area look the same before and after.
TEST_P(TracingPixels, TheBrushIconNeverShows) {
  const bw::Stage& stage = bw::Stage::instance();
  const float top =
      screen().worldToLocal(stage.visibleBottomLeft() + bw::Vec2{0, stage.visibleSize().height}).y;
  const bw::Image before = shot();
  strokeAcross(rowAt(0.5f));
  run_->driver.wait(2);  // the sparkle of the lift is over
  ASSERT_EQ(screen().brushIcon->opacity(), 255);
  const bw::Image after = shot();
  int differing = 0;
  for (float y = kPageTop; y < top - 1; y += 3)
    for (float x = kPageLeft; x < kPageRight; x += 3)
      if (!near(at(before, {x, y}), at(after, {x, y}), 3) && ++differing <= 5)
        ADD_FAILURE() << "at " << x << ", " << y << ": " << at(before, {x, y}) << " then "
                      << at(after, {x, y});
  EXPECT_EQ(differing, 0);
}

// The page is made with no bake while the fill is transparent: the bake it no longer draws
// (the canvas copied out and back) would leave every bit of it as it is.
TEST_P(TracingPixels, TheCleanPageIsItsOwnBake) {
  bw::RenderTexture& canvas = *screen().canvas;
  bw::Image made, baked;
  ASSERT_TRUE(canvas.readPixels(made));
  bw::RefPtr<bw::RenderTexture> copy = bw::RenderTexture::create(canvas.pixelWidth(),
                                                                 canvas.pixelHeight());
  copy->setPosition(canvas.position());
  copy->begin();
  copy->drawNode(canvas);
  copy->end();
  canvas.beginWithClear(0, 0, 0, 0);
  canvas.drawNode(*copy);
  canvas.end();
  ASSERT_TRUE(canvas.readPixels(baked));
  EXPECT_TRUE(made.rgba == baked.rgba);
}

// Until the first stroke the page is opaque and hides the paper, the outline and the fill under
// it: the frame must look exactly as the plain draw, which draws them all, and so after a stroke
// (which uncovers them) and after a reset.
TEST_P(TracingPixels, TheOpaquePageLooksAsThePlainDrawShowsIt) {
  bw::DrawPass& pass = drawing_->pass();
  auto pageOpaque = [&] {
    const bw::RenderTexture& canvas = *screen().canvas;
    return canvas.knownOpaque() ==
           bw::Rect{0, 0, float(canvas.pixelWidth()), float(canvas.pixelHeight())};
  };
  auto expectAsPlain = [&](const char* moment) {
    bw::Image saved, plain;
    const uint64_t hiddenBefore = pass.hiddenQuadCount();
    ASSERT_TRUE(drawing_->shot(saved));
    const uint64_t hidden = pass.hiddenQuadCount() - hiddenBefore;
    pass.setSavingPixels(false);
    const bool drewPlain = drawing_->shot(plain);
    pass.setSavingPixels(true);
    ASSERT_TRUE(drewPlain);
    EXPECT_TRUE(saved.rgba == plain.rgba) << moment;
    if (pageOpaque()) {
      EXPECT_GE(hidden, 3u) << moment;  // the paper, the outline and the fill
      bw::Image page;
      ASSERT_TRUE(screen().canvas->readPixels(page));
      size_t clear = 0;
      for (size_t i = 3; i < page.rgba.size(); i += 4) clear += page.rgba[i] != 255;
      EXPECT_EQ(clear, 0u) << moment;
    }
  };
  EXPECT_TRUE(pageOpaque());
  expectAsPlain("the clean page");
  strokeAcross(rowAt(0.5f));
  EXPECT_FALSE(pageOpaque());
  expectAsPlain("after the first stroke");
  ASSERT_EQ(tapTool(run_->driver, V1Tracing::kReset), "");
  EXPECT_TRUE(pageOpaque());
  expectAsPlain("after a reset");
}

INSTANTIATE_TEST_SUITE_P(ThreeScreens, TracingPixels,
                         ::testing::Values(std::tuple{Vehicle{true, 1}, Screen{1300, 768}},
                                           std::tuple{Vehicle{true, 1}, Screen{1920, 1080}},
                                           std::tuple{Vehicle{true, 1}, Screen{2048, 1536}},
                                           std::tuple{Vehicle{false, 4}, Screen{1920, 1080}}),
                         testing::vehicleOnScreenName);

}  // namespace
}  // namespace brimwash
