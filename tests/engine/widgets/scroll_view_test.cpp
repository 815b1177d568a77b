#include "engine/widgets/scroll_view.h"

#include "engine/widgets/button.h"
#include "tests/engine/widgets/widget_fixture.h"

namespace bw {
namespace {

// A 100 x 200 view at (400, 400) onto a 100 x 500 container: offsets run from -300 (the top)
// to 0 (the bottom). World y 400 to 600 is the view's box.
class ScrollViewTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    view = ScrollView::create({100, 200});
    view->setPosition(400, 400);
    view->setInnerContainerSize({100, 500});
    view->setScrollBarEnabled(false);
    scene->addChild(view);
  }

  // A button in the container at a point of the container's space.
  RefPtr<Button> buttonAt(Vec2 inContainer) {
    RefPtr<Button> b = Button::create("normal.png", "pressed.png");
    b->setPosition(inContainer);
    b->setTouchCallback([this](Button*, TouchPhase e) { buttonEvents.push_back(e); });
    view->addContent(b);
    return b;
  }

  void drag(Vec2 from, std::vector<Vec2> moves) {
    touch(TouchPhase::Began, from);
    for (Vec2 m : moves) touch(TouchPhase::Moved, m);
  }

  RefPtr<ScrollView> view;
  std::vector<TouchPhase> buttonEvents;
};

using enum TouchPhase;

TEST_F(ScrollViewTest, StartsShowingTheTopOfAContainerNeverShorterThanTheView) {
  EXPECT_EQ(view->topOffset(), -300);
  EXPECT_EQ(view->scrollOffset(), -300);
  EXPECT_EQ(view->innerContainer()->parent(), view.get());
  EXPECT_FALSE(view->isScrollBarEnabled());

  view->setInnerContainerSize({50, 120});
  EXPECT_EQ(view->innerContainerSize(), Size(100, 200));
  EXPECT_EQ(view->topOffset(), 0);
  EXPECT_EQ(view->scrollOffset(), 0);
}

TEST_F(ScrollViewTest, ScrollsToTheEndsOverTimeAndStopsExactlyThere) {
  struct Step {
    int frames;
    float offset;
  };
  struct Case {
    const char* name;
    bool toBottom;
    float seconds;
    bool decelerate;
    std::vector<Step> steps;
  };
  // Slowing down evenly: a fraction t of the time covers t * (2 - t) of the way.
  const Case cases[] = {
      {"bottom, slowing down", true, 0.2f, true, {{0, -300}, {6, -75}, {6, 0}}},
      {"top, slowing down", false, 1, true, {{30, -225}, {30, -300}}},
      {"bottom, evenly", true, 1, false, {{30, -150}, {29, -5}, {1, 0}}},
      {"top at once", false, 0, true, {{0, -300}}},
  };
  // Each case starts at the end where the one before stopped, first at the top.
  for (const Case& c : cases) {
    if (c.toBottom)
      view->scrollToBottom(c.seconds, c.decelerate);
    else
      view->scrollToTop(c.seconds, c.decelerate);
    for (const Step& s : c.steps) {
      frames(s.frames);
      EXPECT_NEAR(view->scrollOffset(), s.offset, 0.01) << c.name << " after " << s.frames;
    }
    EXPECT_EQ(view->scrollOffset(), c.toBottom ? 0 : -300) << c.name;
    EXPECT_FALSE(view->isScrolling()) << c.name;
  }
}

TEST_F(ScrollViewTest, TheContentFollowsAFingerAndStopsAtTheEndsWithoutBounce) {
  drag({450, 500}, {{450, 550}});
  EXPECT_EQ(view->scrollOffset(), -250);
  EXPECT_TRUE(view->isDragging());
  touch(Moved, {450, 300});  // the finger leaves the box: still the same drag
  EXPECT_EQ(view->scrollOffset(), -300);
  touch(Moved, {450, 900});
  EXPECT_EQ(view->scrollOffset(), 0);
  touch(Ended, {450, 900});
  frames(30);
  EXPECT_EQ(view->scrollOffset(), 0);
  EXPECT_FALSE(view->isDragging());
  EXPECT_EQ(touchesBelow, 0);

  tap({450, 350});  // below the box
  EXPECT_EQ(touchesBelow, 1);
}

TEST_F(ScrollViewTest, WithBounceTheContentGoesPastAnEndAtHalfSpeedAndSlidesBack) {
  view->setBounceEnabled(true);
  drag({450, 500}, {{450, 460}});  // down at the top
  EXPECT_EQ(view->scrollOffset(), -320);
  touch(Moved, {450, 480});  // back in at full speed
  EXPECT_EQ(view->scrollOffset(), -300);
  touch(Moved, {450, 400});
  touch(Ended, {450, 400});
  EXPECT_EQ(view->scrollOffset(), -340);
  frames(9);
  EXPECT_NEAR(view->scrollOffset(), -310, 0.01);  // halfway in time, 3/4 of the way
  frames(9);
  EXPECT_EQ(view->scrollOffset(), -300);
}

TEST_F(ScrollViewTest, ATouchCatchesAScrollInProgress) {
  view->scrollToBottom(1, true);
  frames(30);
  touch(Began, {450, 500});
  frames(30);
  EXPECT_NEAR(view->scrollOffset(), -75, 0.01);
  EXPECT_FALSE(view->isScrolling());
}

TEST_F(ScrollViewTest, AButtonInsideIsTappedUnlessTheFingerDragsTheList) {
  buttonAt({50, 350});  // at world (450, 450)
  tap({450, 450});
  EXPECT_EQ(buttonEvents, (std::vector<TouchPhase>{Began, Ended}));
  EXPECT_EQ(view->scrollOffset(), -300);

  buttonEvents.clear();
  drag({450, 450}, {{450, 455}});  // a wobble within the drag threshold
  EXPECT_EQ(view->scrollOffset(), -300);
  touch(Moved, {450, 480});  // past it: the list takes over
  EXPECT_EQ(view->scrollOffset(), -275);
  touch(Moved, {450, 500});
  touch(Ended, {450, 500});
  EXPECT_EQ(view->scrollOffset(), -255);
  EXPECT_EQ(buttonEvents, (std::vector<TouchPhase>{Began, Moved, Cancelled}));
  EXPECT_FALSE(view->isDragging());
  EXPECT_EQ(touchesBelow, 0);
}

TEST_F(ScrollViewTest, AButtonScrolledOutOfTheBoxCannotBeTouched) {
  RefPtr<Button> hiddenBelow = buttonAt({50, 150});  // at world (450, 250), under the box
  tap({450, 250});
  EXPECT_TRUE(buttonEvents.empty());
  EXPECT_EQ(touchesBelow, 1);

  view->scrollToBottom(0, false);  // now at world (450, 550)
  tap({450, 550});
  EXPECT_EQ(buttonEvents, (std::vector<TouchPhase>{Began, Ended}));
}

TEST_F(ScrollViewTest, ItsContentIsClippedToItsBoxWhenDrawn) {
  RecordingRenderer renderer;
  DrawPass pass(renderer);
  view->setScale(2);
  view->setAnchorPoint({0.5f, 0.5f});
  buttonAt({50, 350});
  pass.drawTree(*view, Transform2D::identity());
  ASSERT_EQ(renderer.clips.size(), 1u);
  const RenderRect clip = renderer.clips[0];
  const Rect box = view->worldBox();
  EXPECT_EQ(box, Rect(300, 200, 200, 400));
  EXPECT_FLOAT_EQ(clip.x, box.x);
  EXPECT_FLOAT_EQ(clip.y, box.y);
  EXPECT_FLOAT_EQ(clip.width, box.width);
  EXPECT_FLOAT_EQ(clip.height, box.height);
  EXPECT_EQ(renderer.quads.size(), 1u);
}

}  // namespace
}  // namespace bw
