// The battery close-up: two cables connected in turn, during the drag; early drops; the charge.
#include "activities/repair/battery_popup.h"

#include <functional>

#include "engine/widgets/progress_bar.h"
#include "tests/activities/repair_popups/popup_fixture.h"

namespace brimwash {
namespace {

using BatteryRun = testing::PopupRun<BatteryPopup>;

bw::Vec2 vec2(PopupPoint p) { return {p.x, p.y}; }

// Where the finger holds cable i at rest: the clamp, from which a held cable hangs.
bw::Vec2 grip(const BatteryRun& run, int i) { return run.popup->wireRestPos[i] - vec2(kWireHoldOffset); }

// Drags cable i from its rest place towards its terminal, step by step, until it connects;
// the finger stays down.
void dragToTerminal(BatteryRun& run, int i) {
  const bw::Vec2 from = grip(run, i), to = vec2(kTerminalPoint[i]);
  run.down(from);
  for (int k = 1; k <= 40 && run.popup->wires[i]->tag() != BatteryPopup::kConnectedTag; ++k)
    run.move(from + (to - from) * (k / 40.0f));
}

// Touches cable i where it stands now and brings its box straight onto its terminal.
void grabAndConnect(BatteryRun& run, int i) {
  const bw::Rect box = run.popup->wires[i]->boundingBox();
  run.down({box.midX(), box.midY()});
  run.move(vec2(kTerminalPoint[i]) - vec2(kWireHoldOffset));
}

void connectCableOne(BatteryRun& run) {
  run.open();
  grabAndConnect(run, 0);
  run.up(vec2(kTerminalPoint[0]));
}

// A cable connected while a slide of its own still runs stays on its terminal: the slide no
// longer carries it off to its resting place.
TEST(BatteryPopup, ACableConnectedWhileItStillSlidesStaysOnItsTerminal) {
  const struct {
    const char* when;
    int cable;
    std::function<void(BatteryRun&)> before;
  } cases[] = {
      {"cable 1, while the close-up still grows", 0,
       [](BatteryRun& run) { run.driver.advanceFrames(6); }},
      {"cable 2, during its slide-in", 1,
       [](BatteryRun& run) {
         connectCableOne(run);
         run.driver.wait(1.2);
       }},
      {"cable 1, dropped short and grabbed again within 0.1 s", 0,
       [](BatteryRun& run) {
         run.open();
         run.down(grip(run, 0));
         run.move({400, 300});
         run.up({400, 300});
         run.driver.advanceFrames(2);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.when);
    BatteryRun run;
    c.before(run);
    bw::Sprite* cable = run.popup->wires[c.cable];
    ASSERT_GT(cable->runningActionCount(), 0u) << "the cable is still sliding";
    grabAndConnect(run, c.cable);
    ASSERT_EQ(cable->tag(), BatteryPopup::kConnectedTag);
    run.up(vec2(kTerminalPoint[c.cable]));
    run.driver.wait(0.6);
    EXPECT_EQ(cable->position(), vec2(kWireConnectedPos[c.cable]));
  }
}

TEST(BatteryPopup, CableOneConnectsDuringTheDragAndOffersCableTwo) {
  BatteryRun run;
  run.open();
  BatteryPopup& popup = *run.popup;
  EXPECT_EQ(popup.wires[0]->position(), popup.wireRestPos[0]);
  EXPECT_EQ(popup.wires[1]->position(), vec2(kWireStartPos));

  dragToTerminal(run, 0);
  bw::Sprite* cable = popup.wires[0];
  // Connected while the finger is still down, as soon as its box covers the terminal.
  EXPECT_EQ(cable->tag(), BatteryPopup::kConnectedTag);
  EXPECT_EQ(cable->imageFile(), "R_BatteryPopup_Wire1_2.png");
  EXPECT_EQ(cable->position(), vec2(kWireConnectedPos[0]));
  EXPECT_FALSE(popup.isWireHeld);
  EXPECT_EQ(popup.heldWire, -1);
  // Further moves of the same finger leave it where it is.
  run.move({100, 100});
  EXPECT_EQ(cable->position(), vec2(kWireConnectedPos[0]));
  run.up({100, 100});

  EXPECT_EQ(popup.wires[1]->position(), vec2(kWireStartPos));
  run.driver.wait(1.6);
  EXPECT_EQ(popup.wires[1]->position(), popup.wireRestPos[1]);
  run.driver.wait(1.0);
  EXPECT_EQ(popup.hint->tapHandSprite->position(), vec2(kWireHandPos[1]));
  EXPECT_TRUE(popup.hint->tapHandSprite->isVisible());
}

TEST(BatteryPopup, CableTwoCannotBePickedBeforeCableOneIsConnected) {
  BatteryRun run;
  run.open();
  // It waits out of sight, left of the screen's edge.
  EXPECT_LT(run.world(bw::Vec2{run.popup->wires[1]->boundingBox().maxX(), 0}).x, 0);
  // Where it will rest, nothing is picked up.
  run.down(grip(run, 1));
  EXPECT_FALSE(run.popup->isWireHeld);
  run.up(grip(run, 1));
}

TEST(BatteryPopup, AConnectedCableIgnoresTouches) {
  BatteryRun run;
  run.open();
  dragToTerminal(run, 0);
  run.up(vec2(kTerminalPoint[0]));
  run.driver.wait(2);
  // On connected cable 1, clear of cable 2 at rest.
  run.down({700, 600});
  EXPECT_FALSE(run.popup->isWireHeld);
  run.move({300, 300});
  EXPECT_EQ(run.popup->wires[0]->position(), vec2(kWireConnectedPos[0]));
  EXPECT_EQ(run.popup->wires[0]->imageFile(), "R_BatteryPopup_Wire1_2.png");
}

TEST(BatteryPopup, ACableDroppedShortGoesBackAndTheHandReturns) {
  BatteryRun run;
  run.open();
  BatteryPopup& popup = *run.popup;
  run.down(grip(run, 0));
  EXPECT_TRUE(popup.isWireHeld);
  run.move({400, 300});
  EXPECT_EQ(popup.wires[0]->position(), bw::Vec2(400, 300) + vec2(kWireHoldOffset));
  run.up({400, 300});
  EXPECT_FALSE(popup.isWireHeld);
  EXPECT_EQ(popup.heldWire, -1);
  EXPECT_TRUE(run.driver.hasLogLine("Vec2(400,300)"));
  run.driver.wait(0.15);
  EXPECT_EQ(popup.wires[0]->position(), popup.wireRestPos[0]);
  EXPECT_EQ(popup.wires[0]->tag(), bw::Node::kNoTag);
  // The hand is back on cable 1 after 1 s.
  EXPECT_FALSE(popup.hint->tapHandSprite->isVisible());
  run.driver.wait(1.0);
  EXPECT_TRUE(popup.hint->tapHandSprite->isVisible());
  EXPECT_EQ(popup.hint->tapHandSprite->position(), vec2(kWireHandPos[0]));
  // It can be picked up again.
  run.down(grip(run, 0));
  EXPECT_TRUE(popup.isWireHeld);
}

TEST(BatteryPopup, ACancelledTouchLeavesTheCableHeldForTheNextTouch) {
  BatteryRun run;
  run.open();
  run.down(grip(run, 0));
  run.driver.advanceFrames(1);
  run.driver.touchCancel(run.world(grip(run, 0)));
  EXPECT_TRUE(run.driver.hasLogLine("touch cancelled"));
  EXPECT_TRUE(run.popup->isWireHeld);
  // A new touch anywhere picks nothing new but carries the held cable on.
  run.down({600, 600});
  run.move({500, 400});
  EXPECT_EQ(run.popup->wires[0]->position(), bw::Vec2(500, 400) + vec2(kWireHoldOffset));
}

TEST(BatteryPopup, TheChargeTakesOneSecondThenThreeAndTheCloseUpCloses) {
  BatteryRun run;
  run.open();
  BatteryPopup& popup = *run.popup;
  for (int i = 0; i < 2; ++i) {
    run.driver.wait(1.6);
    dragToTerminal(run, i);
    ASSERT_EQ(popup.wires[i]->tag(), BatteryPopup::kConnectedTag) << "cable " << i + 1;
    run.up(vec2(kTerminalPoint[i]));
  }
  EXPECT_EQ(popup.wires[1]->imageFile(), "R_BatteryPopup_Wire2_2.png");
  EXPECT_EQ(popup.wires[1]->position(), vec2(kWireConnectedPos[1]));
  // 1 s after the connection the gauge slides in; 1 s later the bar starts filling for 3 s.
  run.driver.wait(0.9);
  EXPECT_EQ(popup.gaugeFrame->position(), vec2(kGaugeStartPos));
  run.driver.wait(0.7);
  EXPECT_EQ(popup.gaugeFrame->position(), vec2(kGaugePos));
  EXPECT_EQ(popup.gaugeBar->percentage(), 0);
  // Touches during the charge change nothing.
  run.tap(grip(run, 0));
  run.tap(grip(run, 1));
  EXPECT_FALSE(popup.isWireHeld);
  run.driver.wait(1.9);
  EXPECT_NEAR(popup.gaugeBar->percentage(), 50, 3);
  run.driver.wait(1.6);
  EXPECT_EQ(popup.gaugeBar->percentage(), 100);
  EXPECT_TRUE(run.isOpen());
  run.driver.wait(1.6);
  EXPECT_FALSE(run.isOpen());
}

}  // namespace
}  // namespace brimwash
