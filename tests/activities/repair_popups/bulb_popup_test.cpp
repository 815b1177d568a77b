// The bulb close-up: the new bulb into the holder, then switch 1, then switch 2.
#include "activities/repair/bulb_popup.h"

#include "tests/activities/repair_popups/popup_fixture.h"

namespace brimwash {
namespace {

using BulbRun = testing::PopupRun<BulbPopup>;

bw::Vec2 vec2(PopupPoint p) { return {p.x, p.y}; }

bw::Vec2 centre(const bw::Node* node) {
  const bw::Rect box = node->boundingBox();
  return {box.midX(), box.midY()};
}

// Drags the new bulb towards the holder's point until it fits; the finger stays down.
void dragIntoHolder(BulbRun& run) {
  const bw::Vec2 from = vec2(kNewBulbPos), to = vec2(kHolderTarget);
  run.down(from);
  for (int k = 1; k <= 20 && run.popup->isToolHeld; ++k) run.move(from + (to - from) * (k / 20.0f));
}

TEST(BulbPopup, SwitchesIgnoreTapsUntilTheirTurnAndWorkOnce) {
  BulbRun run;
  run.open();
  BulbPopup& popup = *run.popup;
  const bw::Vec2 switch1 = centre(popup.buttons[0]), switch2 = centre(popup.buttons[1]);
  // Before the bulb is in, neither switch answers.
  for (bw::Vec2 p : {switch1, switch2}) run.tap(p);
  EXPECT_EQ(popup.buttons[0]->opacity(), BulbPopup::kNotPressable);
  EXPECT_EQ(popup.buttons[0]->rotation(), 0);
  EXPECT_EQ(popup.wireSprites[0]->position(), vec2(kWireMadePos));

  dragIntoHolder(run);
  run.up(vec2(kHolderTarget));
  EXPECT_EQ(popup.buttons[0]->opacity(), BulbPopup::kPressable);
  // Switch 2 still waits for switch 1.
  run.tap(switch2);
  EXPECT_EQ(popup.buttons[1]->opacity(), BulbPopup::kNotPressable);
  EXPECT_EQ(popup.bulbSprite->imageFile(), "RB_Bulb2.png");

  run.tap(switch1);
  EXPECT_EQ(popup.buttons[0]->opacity(), BulbPopup::kNotPressable);
  EXPECT_EQ(popup.buttons[1]->opacity(), BulbPopup::kPressable);
  run.driver.wait(0.2);
  EXPECT_EQ(popup.buttons[0]->rotation(), kSwitchTurn);
  EXPECT_EQ(popup.wireSprites[0]->position(), vec2(kBulbWirePressedPos[0]));
  EXPECT_EQ(popup.hint->tapHandSprite->position(), popup.buttons[1]->position());
  // Pressed once: a second tap does not turn it again.
  run.tap(switch1);
  run.driver.wait(0.2);
  EXPECT_EQ(popup.buttons[0]->rotation(), kSwitchTurn);

  run.tap(switch2);
  EXPECT_EQ(popup.bulbSprite->imageFile(), "RB_Bulb3.png");
  run.driver.wait(0.2);
  EXPECT_EQ(popup.wireSprites[1]->position(), vec2(kBulbWirePressedPos[1]));
  EXPECT_EQ(popup.buttons[1]->rotation(), kSwitchTurn);
  // Lit; 2 s later it shrinks away in 0.5 s.
  run.driver.wait(2.0);
  EXPECT_TRUE(run.isOpen());
  run.driver.wait(0.4);
  EXPECT_FALSE(run.isOpen());
}

TEST(BulbPopup, TheBulbFitsAsSoonAsItsCopyCoversTheHolderPoint) {
  BulbRun run;
  run.open();
  BulbPopup& popup = *run.popup;
  dragIntoHolder(run);
  ASSERT_FALSE(popup.isToolHeld);
  // The finger is still down; the copy is gone at once and the new bulb is in the holder.
  EXPECT_EQ(popup.dragTool->parent(), nullptr);
  EXPECT_TRUE(popup.dragTool->boundingBox().containsPoint(vec2(kHolderTarget)));
  EXPECT_EQ(popup.bulbSprite->imageFile(), "RB_Bulb2.png");
  EXPECT_FALSE(popup.tools[0]->isVisible());
  EXPECT_EQ(popup.tools[0]->tag(), BulbPopup::kTakenTag);
  // The hand moves to switch 1 after 0.7 s.
  run.driver.wait(0.65);
  EXPECT_FALSE(popup.hint->tapHandSprite->isVisible());
  run.driver.wait(0.1);
  EXPECT_TRUE(popup.hint->tapHandSprite->isVisible());
  EXPECT_EQ(popup.hint->tapHandSprite->position(), popup.buttons[0]->position());
}

TEST(BulbPopup, ABulbReleasedShortOfTheHolderGoesBackWithTheHandOnIt) {
  BulbRun run;
  run.open();
  BulbPopup& popup = *run.popup;
  run.down(vec2(kNewBulbPos));
  ASSERT_TRUE(popup.isToolHeld);
  bw::RefPtr<bw::Sprite> copy = popup.dragTool;
  EXPECT_FALSE(popup.tools[0]->isVisible());
  run.move({900, 500});
  EXPECT_EQ(copy->position(), bw::Vec2(900, 500));
  run.up({900, 500});
  EXPECT_FALSE(popup.isToolHeld);
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_TRUE(popup.tools[0]->isVisible());
  EXPECT_EQ(popup.tools[0]->tag(), 0);
  EXPECT_EQ(popup.tools[0]->position(), vec2(kNewBulbPos));
  EXPECT_EQ(popup.bulbSprite->imageFile(), "RB_Bulb1.png");
  // The hand is on the bulb with no delay.
  run.driver.advanceFrames(1);
  EXPECT_TRUE(popup.hint->tapHandSprite->isVisible());
  EXPECT_EQ(popup.hint->tapHandSprite->position(), vec2(kNewBulbPos));
}

}  // namespace
}  // namespace brimwash
