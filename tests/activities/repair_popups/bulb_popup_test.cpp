// The bulb close-up: the new bulb into the holder, then switch 1, then switch 2.
#include "activities/repair/bulb_popup.h"

#include "tests/activities/repair_popups/popup_fixture.h"

namespace brimwash {
namespace {

using BulbRun = testing::PopupRun<BulbPopup>;
using testing::distanceTo;

bw::Vec2 vec2(PopupPoint p) { return {p.x, p.y}; }

// The result is passed to run.tap, which takes points in the close-up's own space and converts
// them to world points itself.
bw::Vec2 centre(const bw::Node* node) {
  const bw::Rect box = node->boundingBox();
  return {box.midX(), box.midY()};
}

// Drags the new bulb towards the holder's point until it fits; the finger stays down.
void dragIntoHolder(BulbRun& run) {
  // Twenty equal steps, one frame each. With the holder at (618, 350) and the new bulb at (836,
  // 278), a step is (-10.9, 3.6). The float divisor matters, as k / 20 in integers would stay 0
  // until the last step. The loop stops once the popup lets go of the copy, so the finger may end
  // short of the target.
  const bw::Vec2 from = vec2(kNewBulbPos), to = vec2(kHolderTarget);
  run.down(from);
  for (int k = 1; k <= 20 && run.popup->isToolHeld; ++k) run.move(from + (to - from) * (k / 20.0f));
}

TEST(BulbPopup, SwitchesIgnoreTapsUntilTheirTurnAndWorkOnce) {
  BulbRun run;
  run.open();
  BulbPopup& popup = *run.popup;
  // Both points are taken before a press turns a switch, so later taps land on the same places.
  const bw::Vec2 switch1 = centre(popup.buttons[0]), switch2 = centre(popup.buttons[1]);
  // Before the bulb is in, neither switch answers.
  for (bw::Vec2 p : {switch1, switch2}) run.tap(p);
  // A switch's opacity doubles as its state: 255 answers a tap, 254 does not, and the eye can
  // hardly tell them apart.
  EXPECT_EQ(popup.buttons[0]->opacity(), BulbPopup::kNotPressable);
  EXPECT_EQ(popup.buttons[0]->rotation(), 0);
  EXPECT_EQ(popup.wireSprites[0]->position(), vec2(kWireMadePos));

  dragIntoHolder(run);
  // The popup let go of the copy during the drag, so this only lifts the finger before the next
  // tap.
  run.up(vec2(kHolderTarget));
  EXPECT_EQ(popup.buttons[0]->opacity(), BulbPopup::kPressable);
  // Switch 2 still waits for switch 1.
  run.tap(switch2);
  EXPECT_EQ(popup.buttons[1]->opacity(), BulbPopup::kNotPressable);
  EXPECT_EQ(popup.bulbSprite->imageFile(), "RB_Bulb2.png");

  run.tap(switch1);
  EXPECT_EQ(popup.buttons[0]->opacity(), BulbPopup::kNotPressable);
  EXPECT_EQ(popup.buttons[1]->opacity(), BulbPopup::kPressable);
  // The turn and the wire's move take 0.1 s, so after 0.2 s both rest at their end values and can
  // be compared exactly.
  run.driver.wait(0.2);
  EXPECT_EQ(popup.buttons[0]->rotation(), kSwitchTurn);
  EXPECT_EQ(popup.wireSprites[0]->position(), vec2(kBulbWirePressedPos[0]));
  // Only the hand's place is checked, since it does not show until 0.6 s after the press.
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
  // About 2.2 s after the press the shrinking has begun at 2.0 s but does not end until 2.5 s, so
  // the popup still has its parent. The next 0.4 s carries it past the end.
  EXPECT_TRUE(run.isOpen());
  run.driver.wait(0.4);
  EXPECT_FALSE(run.isOpen());
}

TEST(BulbPopup, TheBulbFitsAsSoonAsItsCopyCoversTheHolderPoint) {
  BulbRun run;
  run.open();
  BulbPopup& popup = *run.popup;
  dragIntoHolder(run);
  // The drag loop also ends when its steps run out, so this tells a real fit from a drag that
  // never took.
  ASSERT_FALSE(popup.isToolHeld);
  // The finger is still down; the copy is gone at once and the new bulb is in the holder.
  EXPECT_EQ(popup.dragTool->parent(), nullptr);
  // The detached copy keeps its last place, which shows that the fit depends on its box reaching
  // the holder's point.
  EXPECT_TRUE(popup.dragTool->boundingBox().containsPoint(vec2(kHolderTarget)));
  EXPECT_EQ(popup.bulbSprite->imageFile(), "RB_Bulb2.png");
  EXPECT_FALSE(popup.tools[0]->isVisible());
  EXPECT_EQ(popup.tools[0]->tag(), BulbPopup::kTakenTag);
  // The hand moves to switch 1 after 0.7 s.
  run.driver.wait(0.65);
  // The two waits add up to 0.65 s and then 0.75 s, one on each side of the 0.7 s delay.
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
  // This reference keeps the copy alive after the release, so its parent can still be read below.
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

// --- The close-up's described numbers -----------------------------------------------------------

// The places as described, written here once rather than read from the game's table.
const bw::Vec2 kNewBulb{836, 278};
const bw::Vec2 kHolderPoint{618, 350};
const bw::Vec2 kSwitch[2] = {{406, 440}, {824, 186}};
const bw::Vec2 kBulb{576, 328};

// The new bulb dragged into the holder (the finger stays down).
void fitted(BulbRun& run) {
  // One move straight onto the holder's point is enough, because the copy is centred on the finger
  // and so covers the point.
  run.open();
  run.down(kNewBulb);
  run.move(kHolderPoint);
}

// Then switch `j` pressed (and switch 1 before switch 2), the finger down on it.
void pressed(BulbRun& run, int j) {
  // For j = 1 the touches are: up at the holder, down on switch 1, up there, down on switch 2. The
  // last call is a down, which unlike up and move advances no frame, so the press is fresh when
  // the helper returns.
  fitted(run);
  for (int i = 0; i <= j; ++i) {
    run.up(i == 0 ? kHolderPoint : kSwitch[i - 1]);
    run.down(kSwitch[i]);
  }
}

TEST(BulbPopup, Timeline) {
  // The inner lambda captures the point by value, because it is called after this outer one has
  // returned.
  const auto hand = [](bw::Vec2 at) {
    return [at](BulbRun& run) { return testing::handShowsAt(run.popup->hint, at); };
  };
  const auto wire = [](int j, bw::Vec2 to) {
    return [j, to](BulbRun& run) { return distanceTo(run.popup->wireSprites[j], to); };
  };
  const auto press1 = [](BulbRun& run) { pressed(run, 0); };
  const auto press2 = [](BulbRun& run) { pressed(run, 1); };
  // A row holds a name, the setup, the reading, pairs of time and expected value, and sometimes a
  // tolerance. Delays are sampled 0.017 s either side, as 0.583 and 0.617 around 0.6. Steady moves
  // are sampled halfway: wire 1 travels (17, 23), about 28.6, so at 0.05 s some 14.3 remain.
  testing::expectTimed<BulbPopup>({
      {"the hand shows on the new bulb after 0.6 s",
       [](BulbRun&) {},
       hand(kNewBulb),
       {{0.583, 0}, {0.617, 1}}},
      {"once the bulb is in, on switch 1 after 0.7 s",
       fitted,
       hand(kSwitch[0]),
       {{0.683, 0}, {0.717, 1}}},
      {"switch 1 turns by 10 degrees in 0.1 s",
       press1,
       [](BulbRun& run) { return double(run.popup->buttons[0]->rotation()); },
       {{0.05, 5}, {0.1, 10}},
       0.01},
      {"and moves wire 1 from (352, 378) to (369, 401) in 0.1 s",
       press1,
       wire(0, {369, 401}),
       {{0.05, std::hypot(17, 23) / 2}, {0.1, 0}},
       0.01},
      {"then the hand shows on switch 2 after 0.6 s",
       press1,
       hand(kSwitch[1]),
       {{0.583, 0}, {0.617, 1}}},
      {"switch 2 turns by 10 degrees in 0.1 s",
       press2,
       [](BulbRun& run) { return double(run.popup->buttons[1]->rotation()); },
       {{0.05, 5}, {0.1, 10}},
       0.01},
      {"and moves wire 2 from (708, 157) to (740, 154) in 0.1 s",
       press2,
       wire(1, {740, 154}),
       {{0.05, std::hypot(32, 3) / 2}, {0.1, 0}},
       0.01},
      {"2 s after the bulb lights, the close-up shrinks with its sound",
       press2,
       [](BulbRun& run) { return double(run.started("pop_up_close.mp3")); },
       {{1.983, 0}, {2.017, 1}}},
      {"in 0.5 s, and is gone",
       press2,
       [](BulbRun& run) { return double(run.isOpen()); },
       {{2.483, 1}, {2.517, 0}}},
      {"a bulb released short of the holder has the hand on it at once",
       [](BulbRun& run) {
         run.open();
         run.down(kNewBulb);
         run.move({900, 500});
         // Calling the driver directly skips the frame that run.up advances first, so the release
         // follows the move within the same frame.
         run.driver.touchUp(run.world(bw::Vec2{900, 500}));
       },
       hand(kNewBulb),
       {{0, 0}, {0.017, 1}}},
      {"a picked bulb's arrow bobs 15 down from (581, 374) and back in 1 s",
       [](BulbRun& run) {
         run.open();
         run.down(kNewBulb);
       },
       [](BulbRun& run) {
         return distanceTo(run.popup->hint->arrowSprite, {581, 374});
       },
       {{0.5, 15}, {1, 0}},
       0.05},
  });
}

// Holds the new bulb with its copy's right edge (alongX) or lower edge half a point short of the
// holder's point or half a point over it.
void bringToHolder(BulbRun& run, bool alongX, bool past) {
  run.open();
  run.down(kNewBulb);
  // The offsets come from the copy's real size. For a box 100 wide and past true, centre.x is 618
  // + 0.5 - 50 = 568.5, which puts the right edge at 618.5. Along y the lower edge lands at 349.5,
  // or at 350.5 when short. The other axis stays centred on the holder, so a single edge decides.
  const bw::Rect box = run.popup->dragTool->boundingBox();
  const float over = past ? 0.5f : -0.5f;
  bw::Vec2 centre = kHolderPoint;
  if (alongX)
    centre.x += over - box.width / 2;
  else
    centre.y += box.height / 2 - over;
  // A single jump, so no earlier position on the way can trigger the fit.
  run.move(centre);
}

TEST(BulbPopup, Rules) {
  const auto fits = [](BulbRun& run) {
    return run.popup->bulbSprite->imageFile() == "RB_Bulb2.png";
  };
  testing::expectEdges<BulbPopup>({
      {"the bulb fits once its copy covers (618, 350), from the left",
       [](BulbRun& run, bool past) { bringToHolder(run, true, past); }, fits},
      {"and from above", [](BulbRun& run, bool past) { bringToHolder(run, false, past); }, fits},
  });
  {
    SCOPED_TRACE("picked up: a copy over everything, the bulb on the right taken");
    BulbRun run;
    run.open();
    run.down(kNewBulb);
    EXPECT_EQ(run.popup->dragTool->localZOrder(), 100);
    EXPECT_EQ(run.popup->dragTool->tag(), 0);
    // The tag of 10 marks the bulb on the right as taken, while its copy carries 0.
    EXPECT_EQ(run.popup->tools[0]->tag(), 10);
    EXPECT_EQ(run.started("TapSound.mp3"), 1);
  }
  {
    SCOPED_TRACE("fitted: a burst on the bulb and praise; switch 1 offered");
    BulbRun run;
    fitted(run);
    EXPECT_EQ(run.burstsAt(kBulb, 100), 1);
    EXPECT_EQ(run.praised(), 1);
    EXPECT_EQ(run.popup->buttons[0]->opacity(), 255);
    EXPECT_EQ(run.popup->buttons[1]->opacity(), 254);
  }
  {
    SCOPED_TRACE("switch 1 pressed: a tap, switch 2 offered, switch 1 spent");
    BulbRun run;
    pressed(run, 0);
    // One sound for picking up the bulb and one for the switch.
    EXPECT_EQ(run.started("TapSound.mp3"), 2);
    EXPECT_EQ(run.popup->buttons[0]->opacity(), 254);
    EXPECT_EQ(run.popup->buttons[1]->opacity(), 255);
  }
  {
    SCOPED_TRACE("switch 2 pressed, past the fit's praise: lit, a burst on the bulb and praise");
    BulbRun run;
    fitted(run);
    // The finger stays down through this wait, which lets the first burst die out. Bursts are
    // counted while they stand, so 1 below means the new one, whereas praise and sounds are
    // counted from the start of the run and add up.
    run.driver.wait(3.1);
    run.up(kHolderPoint);
    run.tap(kSwitch[0]);
    run.down(kSwitch[1]);
    EXPECT_EQ(run.popup->bulbSprite->imageFile(), "RB_Bulb3.png");
    EXPECT_EQ(run.burstsAt(kBulb, 100), 1) << "the fit's burst is over";
    EXPECT_EQ(run.praised(), 2);
    EXPECT_EQ(run.started("TapSound.mp3"), 3);
    EXPECT_EQ(run.popup->buttons[1]->opacity(), 254);
  }
}

}  // namespace
}  // namespace brimwash
