/*
 * Touches are sent through the widget fixture's scene to a button, and three results are compared:
 * the picture it shows, the events its callback records and the number of touches that reach the
 * layer below. The fixture must be set up first, since the button joins its scene. A touch the
 * button claims stays with it even when the finger slides off, while an unclaimed one passes
 * through.
 */
#include "engine/widgets/button.h"

#include "tests/engine/widgets/widget_fixture.h"

namespace bw {
namespace {

// A 100 x 50 button at (300, 300) that records its events.
class ButtonTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    button = Button::create("normal.png", "pressed.png", "disabled.png");
    button->setPosition(300, 300);
    button->setTag(7);
    button->setTouchCallback([this](Button* sender, TouchPhase event) {
      EXPECT_EQ(sender, button.get());
      events.push_back(event);
    });
    scene->addChild(button);
  }

  RefPtr<Button> button;
  std::vector<TouchPhase> events;
};

using enum TouchPhase;

TEST_F(ButtonTest, ReportsATouchInOrderAndShowsThePressedPictureWhileTheFingerIsOnIt) {
  touch(Began, {300, 300});
  EXPECT_EQ(button->imageFile(), "pressed.png");
  touch(Moved, {310, 305});
  EXPECT_TRUE(button->isPressed());
  // The finger has left but the touch is still the button's: the picture changes back and Moved is
  // still reported.
  touch(Moved, {500, 300});  // off the button
  EXPECT_EQ(button->imageFile(), "normal.png");
  touch(Moved, {330, 310});  // back on
  EXPECT_EQ(button->imageFile(), "pressed.png");
  touch(Ended, {330, 310});
  EXPECT_EQ(button->imageFile(), "normal.png");
  EXPECT_EQ(events, (std::vector<TouchPhase>{Began, Moved, Moved, Moved, Ended}));
  EXPECT_EQ(touchesBelow, 0);  // swallowed
}

TEST_F(ButtonTest, ATouchLiftedOffTheButtonOrCancelledEndsAsCancelled) {
  touch(Began, {300, 300});
  // The lift is off the button, so the callback hears Cancelled instead of Ended, which keeps a
  // slide away from counting as a tap.
  touch(Ended, {500, 300});
  touch(Began, {300, 300});
  touch(Cancelled, {300, 300});
  EXPECT_EQ(events, (std::vector<TouchPhase>{Began, Cancelled, Began, Cancelled}));
  EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, ADisabledButtonShowsItsDisabledPictureAndLetsTouchesThrough) {
  button->setEnabled(false);
  EXPECT_EQ(button->imageFile(), "disabled.png");
  tap({300, 300});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(touchesBelow, 1);

  button->setEnabled(true);
  EXPECT_EQ(button->imageFile(), "normal.png");
  tap({300, 300});
  EXPECT_EQ(events, (std::vector<TouchPhase>{Began, Ended}));
  // Still 1 from the disabled tap: the enabled button kept the second one.
  EXPECT_EQ(touchesBelow, 1);
}

TEST_F(ButtonTest, DisablingItMidTouchEndsTheTouchWithoutMoreEvents) {
  touch(Began, {300, 300});
  // The move and the lift that follow reach no callback, not even as Cancelled, so code waiting
  // for a closing event gets none here.
  button->setEnabled(false);
  touch(Moved, {300, 310});
  touch(Ended, {300, 310});
  EXPECT_EQ(events, (std::vector<TouchPhase>{Began}));
  EXPECT_EQ(button->imageFile(), "disabled.png");
}

TEST_F(ButtonTest, TouchesOffTheButtonOrOnAHiddenOneAreNotClaimed) {
  tap({400, 300});
  button->setVisible(false);
  tap({300, 300});
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(touchesBelow, 2);
}

TEST_F(ButtonTest, MissingStatePicturesFallBackToTheNormalOne) {
  // Only the normal picture is given, so both the pressed and the disabled state must show it.
  RefPtr<Button> plain = Button::create("other.png");
  plain->setPosition(700, 300);
  scene->addChild(plain);
  touch(Began, {700, 300});
  EXPECT_EQ(plain->imageFile(), "other.png");
  touch(Ended, {700, 300});
  plain->setEnabled(false);
  EXPECT_EQ(plain->imageFile(), "other.png");
}

}  // namespace
}  // namespace bw
