/*
 * Runs animateFrames on a sprite, advances whole frames and reads the picture, the size and the
 * log in between. It is tried repeated forever, once inside a sequence, with a picture that has no
 * file, and on a plain node. The fixture's two pictures differ in size, so a change of picture
 * shows in the content size too.
 */
#include "engine/widgets/frame_animation.h"

#include "tests/engine/widgets/widget_fixture.h"

namespace bw {
namespace {

class FrameAnimationTest : public WidgetTest {
 protected:
  void SetUp() override {
    // Must come first: it makes the asset folder picture() writes to and the scene the sprite is
    // added to.
    WidgetTest::SetUp();
    picture("C_PanelItem1.png", 40, 40);
    picture("C_PanelItem1_1.png", 60, 30);
    tool = Sprite::create("C_PanelItem1.png");
    scene->addChild(tool);
  }

  RefPtr<Sprite> tool;
};

TEST_F(FrameAnimationTest, RepeatedForeverEachPictureShowsForItsTimeInTurn) {
  tool->runAction(repeatForever(animateFrames({"C_PanelItem1.png", "C_PanelItem1_1.png"}, 0.3f)));
  struct Step {
    int frame;  // frames advanced since the action was run
    const char* picture;
  };
  // 0.3 s is 18 frames a picture and 36 a round, so the change falls between frames 17 and 18.
  // Frame 3600 is exactly 100 rounds, which would show any drift.
  const Step steps[] = {
      {0, "C_PanelItem1.png"},    {17, "C_PanelItem1.png"},   {18, "C_PanelItem1_1.png"},
      {35, "C_PanelItem1_1.png"}, {36, "C_PanelItem1.png"},   {54, "C_PanelItem1_1.png"},
      {72, "C_PanelItem1.png"},   {3600, "C_PanelItem1.png"}, {3618, "C_PanelItem1_1.png"},
  };
  int at = 0;
  for (const Step& s : steps) {
    // Steps count from the start, so only the difference is advanced: from 17 to 18 is one frame.
    frames(s.frame - at);
    at = s.frame;
    EXPECT_EQ(tool->imageFile(), s.picture) << "frame " << s.frame;
  }
  EXPECT_EQ(tool->contentSize(), Size(60, 30));  // each picture brings its own size
  EXPECT_EQ(tool->runningActionCount(), 1u);
}

TEST_F(FrameAnimationTest, OneRunLastsAllItsFramesAndEndsOnTheLastPicture) {
  picture("third.png", 10, 10);
  int done = 0;
  tool->runAction(
      sequence({animateFrames({"C_PanelItem1_1.png", "C_PanelItem1.png", "third.png"}, 0.2f),
                callback([&] { ++done; })}));
  EXPECT_EQ(tool->imageFile(), "C_PanelItem1_1.png");  // the first picture at once
  // 0.2 s is 12 frames a picture: frame 23 is the second picture's last, and the third shows from
  // 24.
  frames(23);
  EXPECT_EQ(tool->imageFile(), "C_PanelItem1.png");
  frames(1);
  EXPECT_EQ(tool->imageFile(), "third.png");
  // Frame 35 of 36: the last picture keeps its full time before the sequence goes on.
  frames(11);
  EXPECT_EQ(done, 0);
  frames(1);
  EXPECT_EQ(done, 1);
  frames(60);
  EXPECT_EQ(tool->imageFile(), "third.png");
}

TEST_F(FrameAnimationTest, AMissingPictureLeavesTheSpriteEmptyForItsTurnAndLogsOnce) {
  tool->runAction(repeatForever(animateFrames({"C_PanelItem1.png", "gone.png"}, 0.1f)));
  frames(6);
  EXPECT_EQ(tool->imageFile(), "gone.png");
  EXPECT_EQ(tool->texture(), nullptr);
  EXPECT_EQ(tool->contentSize(), Size(0, 0));
  frames(6);
  EXPECT_EQ(tool->contentSize(), Size(40, 40));
  // Ten more rounds of 12 frames bring the missing picture up ten more times, without another log
  // line.
  frames(120);
  EXPECT_EQ(logsNaming("gone.png"), 1);
}

TEST_F(FrameAnimationTest, OnANodeThatIsNoSpriteItOnlyKeepsTime) {
  RefPtr<Node> plain = box(scene.get(), {0, 0});
  int done = 0;
  plain->runAction(
      sequence({animateFrames({"C_PanelItem1.png"}, 0.5f), callback([&] { ++done; })}));
  // All 30 frames of the 0.5 s pass before the callback, although there is no picture to set.
  frames(30);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(logsNaming("not a sprite"), 1);
}

}  // namespace
}  // namespace bw
