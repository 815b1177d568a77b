// The battery close-up: two cables connected in turn, during the drag; early drops; the charge.
#include "activities/repair/battery_popup.h"

#include <functional>

#include "engine/widgets/progress_bar.h"
#include "tests/activities/repair_popups/popup_fixture.h"

namespace brimwash {
namespace {

using BatteryRun = testing::PopupRun<BatteryPopup>;
using testing::distanceTo;

bw::Vec2 vec2(PopupPoint p) { return {p.x, p.y}; }

// Where the finger holds cable i at rest: the clamp, from which a held cable hangs.
bw::Vec2 grip(const BatteryRun& run, int i) {
  return run.popup->wireRestPos[i] - vec2(kWireHoldOffset);
}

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

// --- The close-up's described numbers -----------------------------------------------------------

// The places as described, written here once rather than read from the game's table.
const bw::Vec2 kCableRest[2] = {{-300, 278}, {-300, 178}};
const bw::Vec2 kCableStart{-836, 278};
const bw::Vec2 kHoldOffset{-450, 50};
const bw::Vec2 kTerminal[2] = {{778, 499}, {540, 499}};

// Picks up cable i where it rests, the finger on its clamp.
void pickUpCable(BatteryRun& run, int i) { run.down(kCableRest[i] - kHoldOffset); }

// Connects cable 1 (the finger stays down), then, for cable 2, waits for it to rest and connects
// it too; the row's time counts from the last connection.
void connectUpTo(BatteryRun& run, int cable) {
  run.open();
  for (int i = 0; i <= cable; ++i) {
    if (i > 0) {
      run.up(kTerminal[0]);
      run.driver.wait(1.6);
    }
    pickUpCable(run, i);
    run.move(kTerminal[i] - kHoldOffset);
  }
}

// Drops cable i away from its terminal, at (400, 300).
void dropShort(BatteryRun& run, int i) {
  if (i == 0) {
    run.open();
  } else {
    connectUpTo(run, 0);
    run.up(kTerminal[0]);
    run.driver.wait(1.6);
  }
  pickUpCable(run, i);
  run.move({400, 300});
  run.up({400, 300});
}

using BatteryTimed = testing::Timed<BatteryPopup>;

TEST(BatteryPopup, Timeline) {
  const auto none = [](BatteryRun&) {};
  const auto cable = [](int i) {
    return [i](BatteryRun& run) { return distanceTo(run.popup->wires[i], kCableRest[i]); };
  };
  const auto hand = [](bw::Vec2 at) {
    return [at](BatteryRun& run) { return testing::handShowsAt(run.popup->hint, at); };
  };
  const auto sound = [](const char* file) {
    return [file](BatteryRun& run) { return double(run.started(file)); };
  };
  const auto first = [](BatteryRun& run) { connectUpTo(run, 0); };
  const auto second = [](BatteryRun& run) { connectUpTo(run, 1); };
  const double slideIn = 536 * (1 - testing::backOut(0.5));
  testing::expectTimed<BatteryPopup>({
      {"cable 1 slides in from (-836, 278) with the close-up, in 0.5 s, eased",
       none,
       cable(0),
       {{0.25, std::hypot(slideIn, 0)}, {0.483, 0.94}, {0.517, 0}},
       0.1},
      {"the hand shows on cable 1 after 0.6 s", none, hand({267, 240}), {{0.583, 0}, {0.617, 1}}},
      {"1 s after cable 1 connects, cable 2 slides in with its sound",
       first,
       sound("panel_come.mp3"),
       {{0.983, 2}, {1.017, 3}}},
      {"cable 2 waits at (-836, 278) for 1 s, then comes to rest in 0.5 s",
       first,
       cable(1),
       {{0.983, std::hypot(536, 100)}, {1.517, 0}},
       0.01},
      {"and the hand shows on it 1 s later", first, hand({267, 290}), {{1.983, 0}, {2.017, 1}}},
      {"1 s after cable 2 connects the gauge slides in from (1900, 384) to (1100, 384)",
       second,
       [](BatteryRun& run) {
         return distanceTo(run.popup->gaugeFrame, {1100, 384});
       },
       {{0.983, 800}, {1.517, 0}},
       0.01},
      {"1 s later the bar fills in 3 s",
       second,
       [](BatteryRun& run) { return run.popup->gaugeBar->percentage(); },
       {{1.983, 0}, {2.017, 100 / 180.0}, {3.5, 50}, {5, 100}},
       0.01},
      {"the full bar bursts at (650, 384)",
       second,
       [](BatteryRun& run) {
         return double(run.burstsAt({650, 384}, 100));
       },
       {{4.983, 0}, {5.017, 1}}},
      // Cable 2's praise fell within cable 1's 3 s cool-down.
      {"and praises",
       second,
       [](BatteryRun& run) { return double(run.praised()); },
       {{4.983, 1}, {5.017, 2}}},
      {"1 s later the close-up shrinks with its sound",
       second,
       sound("pop_up_close.mp3"),
       {{5.983, 0}, {6.017, 1}}},
      {"in 0.5 s, and is gone",
       second,
       [](BatteryRun& run) { return double(run.isOpen()); },
       {{6.483, 1}, {6.517, 0}}},
      {"cable 1 dropped short goes back to its rest in 0.1 s",
       [](BatteryRun& run) { dropShort(run, 0); },
       cable(0),
       {{0.05, 130.08}, {0.083, 43.36}, {0.1, 0}},
       0.01},
      {"with the hand back on it 1 s later",
       [](BatteryRun& run) { dropShort(run, 0); },
       hand({267, 240}),
       {{0.983, 0}, {1.017, 1}}},
      {"cable 2 too, to its own rest and hand",
       [](BatteryRun& run) { dropShort(run, 1); },
       [](BatteryRun& run) {
         return distanceTo(run.popup->wires[1], kCableRest[1]) +
                !testing::handShowsAt(run.popup->hint, {267, 290});
       },
       {{0.983, 1}, {1.017, 0}}},
      {"a picked cable's arrow bobs 15 down from its terminal mark and back in 1 s",
       [](BatteryRun& run) {
         run.open();
         pickUpCable(run, 0);
       },
       [](BatteryRun& run) {
         return distanceTo(run.popup->hint->arrowSprite, {778, 530});
       },
       {{0.5, 15}, {1, 0}},
       0.05},
      {"cable 2's from (540, 530)",
       [](BatteryRun& run) {
         connectUpTo(run, 0);
         run.up(kTerminal[0]);
         run.driver.wait(1.6);
         pickUpCable(run, 1);
       },
       [](BatteryRun& run) {
         return distanceTo(run.popup->hint->arrowSprite, {540, 530});
       },
       {{0.5, 15}, {1, 0}},
       0.05},
  });
}
// Holds cable i (offered, at rest) with its box's right edge (alongX) or its lower edge half a
// point short of its terminal or half a point over it, the box centred on the terminal the other
// way.
void bringToTerminal(BatteryRun& run, int i, bool alongX, bool past) {
  if (i == 0) {
    run.open();
  } else {
    connectUpTo(run, 0);
    run.up(kTerminal[0]);
    run.driver.wait(1.6);
  }
  pickUpCable(run, i);
  const bw::Rect box = run.popup->wires[i]->boundingBox();
  const float over = past ? 0.5f : -0.5f;
  bw::Vec2 centre = kTerminal[i];
  if (alongX)
    centre.x += over - box.width / 2;
  else
    centre.y += box.height / 2 - over;
  run.move(centre - kHoldOffset);
}

TEST(BatteryPopup, Rules) {
  const auto connected = [](int i) {
    return
        [i](BatteryRun& run) { return run.popup->wires[i]->tag() == BatteryPopup::kConnectedTag; };
  };
  const auto edge = [](int i, bool alongX) {
    return [i, alongX](BatteryRun& run, bool past) { bringToTerminal(run, i, alongX, past); };
  };
  testing::expectEdges<BatteryPopup>({
      {"cable 1 connects once its box covers (778, 499), from the left", edge(0, true),
       connected(0)},
      {"and from above", edge(0, false), connected(0)},
      {"cable 2 connects once its box covers (540, 499), from the left", edge(1, true),
       connected(1)},
      {"and from above", edge(1, false), connected(1)},
  });

  // What each connection shows, at once.
  const struct {
    const char* picture;
    bw::Vec2 place, burst;
  } connections[] = {{"R_BatteryPopup_Wire1_2.png", {178, 525}, {778, 499}},
                     {"R_BatteryPopup_Wire2_2.png", {-70, 370}, {478, 499}}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(connections[i].picture);
    BatteryRun run;
    connectUpTo(run, i);
    const bw::Sprite* cable = run.popup->wires[i];
    EXPECT_EQ(cable->imageFile(), connections[i].picture);
    EXPECT_EQ(cable->position(), connections[i].place);
    EXPECT_EQ(run.burstsAt(connections[i].burst, 100), 1);
    EXPECT_EQ(run.started("PARTICLE.mp3"), i + 1);
    EXPECT_EQ(run.started("TapSound.mp3"), i + 1) << "a tap for each pick-up";
  }
  // The first connection's praise.
  BatteryRun run;
  connectUpTo(run, 0);
  EXPECT_EQ(run.praised(), 1);
}
}  // namespace
}  // namespace brimwash
