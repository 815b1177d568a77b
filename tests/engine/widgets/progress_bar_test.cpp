/*
 * Checks how a progress bar turns its percentage into a visible rectangle and a matching texture
 * rectangle, how timed actions move that percentage, and which quad reaches the renderer. The
 * fixture first writes the picture that the bars load by name. Timed tests add a node to the
 * scene, run an action and step frames at 60 a second, so seconds times 60 gives the frame to look
 * at. Drawing tests skip the frame loop and hand the bar straight to a draw pass with a recording
 * renderer.
 */
#include "engine/widgets/progress_bar.h"

#include "tests/engine/widgets/widget_fixture.h"

namespace bw {
namespace {

class ProgressBarTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Must follow the base SetUp, which empties and recreates the asset folder this picture goes
    // into.
    picture("bar.png", 200, 40);
  }
};

TEST_F(ProgressBarTest, ShowsThePartOfThePictureTheMidpointAndRateReveal) {
  struct Case {
    const char* name;
    // The rate says how far each axis shrinks with the percentage, and the midpoint where the gap
    // goes. At 25 % from the right the width is 200 * 0.25 = 50 and the left edge (200 - 50) * 1 =
    // 150; a rate of 0 keeps the full 40 of height.
    Vec2 midpoint, rate;
    float percentage;
    Rect shown;    // content points, origin bottom left
    Rect texture;  // texture pixels, origin top left
  };
  const Case cases[] = {
      {"from the left, empty", {0, 0.5f}, {1, 0}, 0, {0, 0, 0, 40}, {0, 0, 0, 40}},
      {"from the left, half", {0, 0.5f}, {1, 0}, 50, {0, 0, 100, 40}, {0, 0, 100, 40}},
      {"from the left, full", {0, 0.5f}, {1, 0}, 100, {0, 0, 200, 40}, {0, 0, 200, 40}},
      {"from the bottom, empty", {0.5f, 0}, {0, 1}, 0, {0, 0, 200, 0}, {0, 40, 200, 0}},
      {"from the bottom, half", {0.5f, 0}, {0, 1}, 50, {0, 0, 200, 20}, {0, 20, 200, 20}},
      {"from the bottom, full", {0.5f, 0}, {0, 1}, 100, {0, 0, 200, 40}, {0, 0, 200, 40}},
      {"from the centre outwards", {0.5f, 0.5f}, {1, 0}, 50, {50, 0, 100, 40}, {50, 0, 100, 40}},
      {"from the right", {1, 0.5f}, {1, 0}, 25, {150, 0, 50, 40}, {150, 0, 50, 40}},
  };
  for (const Case& c : cases) {
    RefPtr<ProgressBar> bar = ProgressBar::create("bar.png");
    bar->setMidpoint(c.midpoint);
    bar->setBarChangeRate(c.rate);
    bar->setPercentage(c.percentage);
    // The content size stays that of the whole picture, so layout does not shift as the bar fills.
    EXPECT_EQ(bar->contentSize(), Size(200, 40)) << c.name;
    EXPECT_EQ(bar->visibleRect(), c.shown) << c.name;
    EXPECT_EQ(bar->visibleTextureRect(), c.texture) << c.name;
  }
}

TEST_F(ProgressBarTest, StartsEmptyFillingFromTheLeftAndClampsWhatItIsGiven) {
  RefPtr<ProgressBar> bar = ProgressBar::create("bar.png");
  EXPECT_EQ(bar->percentage(), 0);
  EXPECT_EQ(bar->midpoint(), Vec2(0, 0.5f));
  EXPECT_EQ(bar->barChangeRate(), Vec2(1, 0));

  bar->setPercentage(42.5f);
  EXPECT_EQ(bar->percentage(), 42.5f);
  bar->setPercentage(150);
  EXPECT_EQ(bar->percentage(), 100);
  bar->setPercentage(-1);
  EXPECT_EQ(bar->percentage(), 0);
  // Each coordinate is clamped to 0..1 by itself; one value lies below the range and one above, so
  // both bounds are exercised.
  bar->setMidpoint({-1, 2});
  bar->setBarChangeRate({3, -3});
  EXPECT_EQ(bar->midpoint(), Vec2(0, 1));
  EXPECT_EQ(bar->barChangeRate(), Vec2(1, 0));
}

TEST_F(ProgressBarTest, AMirroredPictureRevealsTheOppositeSpanOfItsTexture) {
  RefPtr<Sprite> picture = Sprite::create("bar.png");
  picture->setFlipX(true);
  RefPtr<ProgressBar> bar = ProgressBar::create(picture);
  bar->setPercentage(25);
  EXPECT_EQ(bar->visibleRect(), Rect(0, 0, 50, 40));
  // The screen still fills from the left, but mirrored columns are read from the far end: 200 - 50
  // = 150.
  EXPECT_EQ(bar->visibleTextureRect(), Rect(150, 0, 50, 40));
}

TEST_F(ProgressBarTest, ProgressToFillsFromTheCurrentValueAndEndsExactlyOnTime) {
  // The loading screen's bar: 0 to 100 % in 6 s, then the hand-over.
  RefPtr<ProgressBar> bar = ProgressBar::create("bar.png");
  scene->addChild(bar);
  int handOvers = 0;
  bar->runAction(sequence({progressTo(6, 100), callback([&] { ++handOvers; })}));
  frames(180);
  EXPECT_NEAR(bar->percentage(), 50, 0.01);
  // Frame 359 of 360 stands at about 99.7 %; the value 100 and the callback both arrive with the
  // next frame.
  frames(179);
  EXPECT_LT(bar->percentage(), 100);
  EXPECT_EQ(handOvers, 0);
  frames(1);
  EXPECT_EQ(bar->percentage(), 100);
  EXPECT_EQ(handOvers, 1);

  // The battery gauge: from wherever it stands to 100 %.
  bar->setPercentage(40);
  bar->runAction(progressTo(3, 100));
  frames(90);
  // The start is the 40 set just before: 40 + 60 * 0.5 = 70.
  EXPECT_NEAR(bar->percentage(), 70, 0.01);
  frames(90);
  EXPECT_EQ(bar->percentage(), 100);
}

TEST_F(ProgressBarTest, ProgressFromToIgnoresTheCurrentValue) {
  RefPtr<ProgressBar> bar = ProgressBar::create("bar.png");
  scene->addChild(bar);
  bar->setPercentage(90);
  bar->runAction(progressFromTo(1, 100, 0));
  frames(1);
  // A start from the current 90 would give about 88.5 here instead of 98.3.
  EXPECT_NEAR(bar->percentage(), 100 - 100.0f / 60, 0.01);
  frames(59);
  EXPECT_EQ(bar->percentage(), 0);
}

TEST_F(ProgressBarTest, AProgressActionOnAnotherNodeOnlyKeepsTime) {
  RefPtr<Sprite> sprite = Sprite::create("bar.png");
  scene->addChild(sprite);
  int done = 0;
  sprite->runAction(sequence({progressTo(0.5f, 100), callback([&] { ++done; })}));
  // A second action on the same sprite shows that the complaint is logged once, not once per
  // action.
  sprite->runAction(progressTo(0.5f, 100));
  frames(30);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(logsNaming("not a progress bar"), 1);
}

TEST_F(ProgressBarTest, DrawsOneQuadOfTheShownPartAndNothingWhenEmpty) {
  RecordingRenderer renderer;
  DrawPass pass(renderer);
  RefPtr<Node> frame = box(scene.get(), {500, 300}, {200, 40});
  RefPtr<ProgressBar> bar = ProgressBar::create("bar.png");
  bar->setPosition(100, 20);  // centred on the frame's content
  frame->addChild(bar);

  // The bar is drawn without its parent, so the parent's world transform has to be passed in.
  pass.drawTree(*bar, frame->localToWorldTransform());
  EXPECT_TRUE(renderer.quads.empty());

  bar->setPercentage(50);
  pass.drawTree(*bar, frame->localToWorldTransform());
  ASSERT_EQ(renderer.quads.size(), 1u);
  const Quad& q = renderer.quads[0];
  // Bottom-left and top-right corners in world points, with their texture coordinates.
  EXPECT_FLOAT_EQ(q.corners[0].x, 400);
  // The frame is centred on (500, 300), so its lower left corner is (400, 280). Half of the 200
  // points ends at x 500 with u 0.5; v runs downwards, hence 1 at the bottom.
  EXPECT_FLOAT_EQ(q.corners[0].y, 280);
  EXPECT_FLOAT_EQ(q.corners[2].x, 500);
  EXPECT_FLOAT_EQ(q.corners[2].y, 320);
  EXPECT_FLOAT_EQ(q.corners[0].u, 0);
  EXPECT_FLOAT_EQ(q.corners[0].v, 1);
  EXPECT_FLOAT_EQ(q.corners[2].u, 0.5f);
  EXPECT_FLOAT_EQ(q.corners[2].v, 0);
}

TEST_F(ProgressBarTest, AMissingPictureGivesAnEmptyBarThatDrawsNothing) {
  RecordingRenderer renderer;
  DrawPass pass(renderer);
  RefPtr<ProgressBar> bar = ProgressBar::create("nowhere.png");
  // Full on purpose, so that an empty percentage cannot be what keeps the renderer idle.
  bar->setPercentage(100);
  scene->addChild(bar);
  pass.drawTree(*bar, Transform2D::identity());
  EXPECT_EQ(bar->contentSize(), Size(0, 0));
  EXPECT_TRUE(renderer.quads.empty());
  EXPECT_EQ(logsNaming("nowhere.png"), 1);
}

}  // namespace
}  // namespace bw
