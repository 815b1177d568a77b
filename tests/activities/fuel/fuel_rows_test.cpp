// The station's numbers as tables: its timeline (each moment read a frame before it and at it),
// its rules (each reach and offer at its edge), its places (offsets and arrows exact), and every
// vehicle's cap and valve on the running screen.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "tests/activities/fuel/fuel_fixture.h"
#include "tests/described.h"

namespace brimwash {
namespace {

using testing::count;
using testing::FuelRun;
using testing::Vehicle;

constexpr int kPetrol = PetrolView::kPetrolPump;
constexpr int kAir = PetrolView::kAirPump;

// A station with the sounds started before its time 0 set aside.
struct TimedRun : FuelRun {
  // Car 5 is the vehicle of each run made without an argument, and the places table writes out
  // numbers worked from its cap (216, 297) and valve (805, 62), so another default here would fail
  // those rows.
  explicit TimedRun(Vehicle v = {true, 5}) : FuelRun(v) {}
  // An index into the driver's growing list of started sounds. While it stays 0, since() counts
  // from the launch on.
  size_t soundsAtStart = 0;
  // Counts the starts of one sound from the mark onward, so sounds made while the station was
  // being prepared do not reach a moment's value. The mark must not lie past the end of the list.
  double since(const char* file) const {
    const std::vector<std::string> all = driver.effectsStarted();
    return count({all.begin() + long(soundsAtStart), all.end()}, file);
  }
  // A touch on pump `i` takes its nozzle or hose; the finger is lifted when it does not.
  double takes(int i) {
    // The answer comes from a real touch, so reading it changes the station: when the pump gives,
    // the finger stays down and a drag is under way. A refused touch is lifted again, which lets
    // the same run be asked once more a frame later. A read that can return 1 therefore belongs
    // last in its timeline.
    down(grip(i));
    if (screen().isDragging) return 1;
    up(grip(i));
    return 0;
  }
};

using Read = std::function<double(TimedRun&)>;
using Act = std::function<void(TimedRun&)>;

using testing::edgeFrames;
using Moment = testing::Moment<TimedRun>;

// --- Timeline ------------------------------------------------------------------------------------

// `ready` brings the station to where `start` (between two frames) is time 0.
struct Timeline {
  // The moments of one line share one run and stand in time order, so whatever a read does to the
  // station is still there for the reads after it.
  const char* what;
  Act ready, start;
  std::vector<Moment> moments;
};

// Leaves the finger down, unlike fuel(). No frame passes after the last move, so the contact
// itself is time 0 of what follows.
void nozzleOnCap(TimedRun& r) {
  r.openCap();
  r.down(r.grip(kPetrol));
  r.move(r.nozzleHome());
}
// The air pump must already be offered and the touch lock over, or the press takes nothing and the
// move drags nothing; the callers run fuelledAndInflated first.
void hoseOnValve(TimedRun& r) {
  r.down(r.grip(kAir));
  r.move(r.hoseHome());
}
// Fuelled, the air pump offered and the lock over; and `n` inflations made.
Act fuelledAndInflated(int n) {
  // inflateOnce waits out the lock that stands before it, not the one it causes, so the closing
  // loop is needed for the last lock; with n = 0 it waits out the fuel's. n is captured by value
  // because the function returned here runs after this call has ended.
  return [n](TimedRun& r) {
    r.fuel();
    for (int i = 0; i < n; ++i) r.inflateOnce();
    while (r.screen().isTouchLocked()) r.driver.advanceFrames(1);
  };
}
// Stands in for an empty step: the loops call their steps without a check, and calling an empty
// std::function throws.
void nothing(TimedRun&) {}

// The resting place hangs on the width of the tyre's picture: from the valve point half a width
// left reaches the picture's left edge, then 21 right and 15 up.
double hoseResting(TimedRun& r) {
  const PetrolView& s = r.screen();
  const bw::Vec2 valve = s.wheelAirSprite->position();
  const bw::Vec2 rest{valve.x - s.wheelAirSprite->contentSize().width / 2 + 21, valve.y + 15};
  return s.pipeSprite->position() == rest ? 1 : 0;
}
// Reads the offer from the pump's opacity, so it tells what is shown; whether a touch is accepted
// is asked with takes().
double airOffered(TimedRun& r) { return r.pump(kAir).opacity() == PetrolView::kOffered ? 1 : 0; }

// Yes-or-no reads become 0 and 1, so a change shows as the step from the first number to the
// second. The gauge is read in hundredths of a percent to make one frame visible: filling starts
// at 0.5 s and lasts 3.5 s, so at 2.25 s it is 1.75 / 3.5, or 5000, and a frame earlier 1.7333 /
// 3.5, which rounds to 4952.
TEST(FuelTimeline, EveryMomentAFrameBeforeAndAtIt) {
  const std::vector<Timeline> lines = {
      {"the nozzle reaches the cap",
       nothing,
       nozzleOnCap,
       {{"it settles in the cap in 0.3 s, then the fuel pours", 0.3,
         [](TimedRun& r) { return r.since("water pour.mp3"); }, 0, 1},
        {"the gauge slides in in 0.5 s", 0.5,
         [](TimedRun& r) {
           // The gauge waits at x = 2012, so it has 800 to slide, and the comparison turns true
           // once it has arrived.
           return double(r.screen().gaugeFrame->position() == bw::Vec2{1212, 187});
         },
         0, 1},
        {"it waits 0.5 s and fills over 3.5 s: half at 2.25 s", 2.25,
         [](TimedRun& r) { return double(std::lround(r.screen().gaugeBar->percentage() * 100)); },
         double(std::lround((2.25 - 1 / 60.0 - 0.5) / 3.5 * 10000)), 5000},
        {"full at 4 s", 4.0,
         [](TimedRun& r) { return double(r.screen().gaugeBar->percentage() == 100); }, 0, 1},
        {"with the burst and its sound", 4.0, [](TimedRun& r) { return r.since("PARTICLE.mp3"); },
         0, 1},
        {"the gauge goes a second later", 5.0,
         [](TimedRun& r) { return double(!r.screen().gaugeFrame->isVisible()); }, 0, 1},
        {"and the nozzle leaves", 5.0, [](TimedRun& r) { return r.since("pop_up_close.mp3"); }, 0,
         1, 1},
        {"the air pump is offered 0.5 s after", 5.5, airOffered, 0, 1},
        {"the lock of 6 s ends", 6.0, [](TimedRun& r) { return r.takes(kAir); }, 0, 1}}},
      {"the nozzle's praise",
       nothing,
       nozzleOnCap,
       {{"from 4 s: its 3 s cool-down on the layer", 7.0,
         [](TimedRun& r) { return double(r.screen().runningActionCount()); }, 1, 0}}},
      {"the hose reaches the valve the first time",
       fuelledAndInflated(0),
       hoseOnValve,
       {{"it settles in 0.5 s", 0.5, hoseResting, 0, 1},
        {"the tyre fills a little after 1 s", 1.0,
         [](TimedRun& r) {
           // This name holds for a car, which the default run is; a motorbike's tyre starts from a
           // picture of its own.
           return double(r.screen().wheelAirSprite->imageFile() == "PetrolView_WheelAirCar2.png");
         },
         0, 1},
        {"with the spray", 1.0, [](TimedRun& r) { return r.since("water spray.mp3"); }, 0, 1},
        {"the burst 0.6 s later", 1.6, [](TimedRun& r) { return r.since("PARTICLE.mp3"); }, 0, 1},
        {"and the pump is offered again", 1.6, airOffered, 0, 1},
        {"and the hose leaves", 1.6, [](TimedRun& r) { return r.since("pop_up_close.mp3"); }, 0, 1,
         1},
        {"the lock of 4 s ends", 4.0, [](TimedRun& r) { return r.takes(kAir); }, 0, 1}}},
      {"the hose reaches the valve the third time",
       fuelledAndInflated(2),
       hoseOnValve,
       {{"the tyre is full after 1 s", 1.0,
         [](TimedRun& r) { return double(!r.screen().wheelAirSprite->isVisible()); }, 0, 1},
        {"with the spray", 1.0, [](TimedRun& r) { return r.since("water spray.mp3"); }, 0, 1},
        {"the burst 0.6 s later", 1.6, [](TimedRun& r) { return r.since("PARTICLE.mp3"); }, 0, 1},
        {"the pump is not offered", 1.6, airOffered, 0, 0},
        {"and the hose leaves", 1.6, [](TimedRun& r) { return r.since("pop_up_close.mp3"); }, 0, 1,
         1},
        {"the station's end 2.5 s after: the phase burst with 'cheer.mp3'", 4.1,
         [](TimedRun& r) { return r.since("cheer.mp3"); }, 0, 1},
        {"and the settings panel", 4.1,
         [](TimedRun& r) { return double(r.screen().settingPanel->items[4]->isVisible()); }, 0,
         1}}},
  };
  for (const Timeline& line : lines) {
    SCOPED_TRACE(line.what);
    TimedRun run;
    line.ready(run);
    line.start(run);
    // Marked after `start` and before a frame is advanced, so the sounds of picking up are left
    // out. Without it the hose's lines would begin with the 'pop_up_close.mp3' of the nozzle that
    // left during `ready`, and their count before the moment would not be 0.
    run.soundsAtStart = run.driver.effectsStarted().size();
    testing::expectMoments(run, run.driver, line.moments);
  }
}

// --- Rules ---------------------------------------------------------------------------------------

// `upTo` brings the station to just short of the rule's edge, where `read` gives `before`;
// `step` crosses it, after which it gives `after`.
struct Edge {
  // Both readings are made on one run, with `step` between them, so a `read` that touches the
  // station must leave it fit for `step` when it gives `before`. takes() does so by lifting the
  // finger after a refusal.
  const char* what;
  Act upTo, step;
  Read read;
  double before, after;
};

// The finger that puts the nozzle's box (from its bottom-left corner, 200 left of and 100 below
// the finger) `dx` right of the cap point and 10 below it.
bw::Vec2 nozzleFinger(const TimedRun& r, float dx) {
  // Undoes the offset between finger and nozzle. For car 5 and dx = 0 the finger is at (416, 387)
  // and the box's corner at (216, 287), so the cap point (216, 297) lies exactly on the box's left
  // edge; dx = 1 moves that edge past it.
  return r.cap() + bw::Vec2{200 + dx, 100 - 10};
}
// The same for the hose's box, anchored 1 % across and 14 % up, 200 left of the finger.
bw::Vec2 hoseFinger(const TimedRun& r, float dx) {
  // The same sprite serves as nozzle and hose, so its size is the hose's once the hose has been
  // picked up; call this after the press on the air pump.
  const bw::Size size = r.screen().pipeSprite->contentSize();
  // The sprite's position is its anchor, not its corner, so the anchor's share of the size is
  // added back. A picture 300 by 200 would have its anchor 3 right of and 28 above its corner,
  // putting the finger at the valve plus (203 + dx, 18).
  return r.valve() + bw::Vec2{200 + 0.01f * size.width + dx, 0.14f * size.height - 10};
}
// In the two contact rules the finger is never lifted, so a fall from 1 to 0 shows that the
// contact itself ended the drag.
double dragging(TimedRun& r) { return r.screen().isDragging ? 1 : 0; }

TEST(FuelRules, EachReachAndOfferAtItsEdge) {
  const std::vector<Edge> edges = {
      {"a touch of the cap taps, and so does a pick-up", nothing,
       [](TimedRun& r) {
         // Two sounds are expected, one from the cap and one from the pick-up, counted from the
         // launch because no mark is set in these rules.
         r.openCap();
         r.down(r.grip(kPetrol));
       },
       [](TimedRun& r) { return double(count(r.driver.effectsStarted(), "TapSound.mp3")); }, 0, 2},
      {"the petrol pump is refused until the cap is opened", nothing,
       [](TimedRun& r) { r.openCap(); }, [](TimedRun& r) { return r.takes(kPetrol); }, 0, 1},
      {"the air pump is refused until the fuel is in", [](TimedRun& r) { r.openCap(); },
       [](TimedRun& r) {
         r.fuel();
         // Just past the fuel's 6 s lock; the air pump is offered earlier, at 5.5 s, but a touch
         // is still refused until the lock ends.
         r.driver.wait(6.1);
       },
       [](TimedRun& r) { return r.takes(kAir); }, 0, 1},
      {"the nozzle's box one point right of the cap misses it; on it, the fuel flows",
       [](TimedRun& r) {
         r.openCap();
         r.down(r.grip(kPetrol));
         // The pick-up has to come first, since a move without a drag carries nothing. One point
         // short, the drag must still be going on.
         r.move(nozzleFinger(r, 1));
       },
       [](TimedRun& r) { r.move(nozzleFinger(r, 0)); }, dragging, 1, 0},
      {"the hose's box one point right of the valve misses it; on it, the air flows",
       [](TimedRun& r) {
         fuelledAndInflated(0)(r);
         r.down(r.grip(kAir));
         r.move(hoseFinger(r, 1));
       },
       [](TimedRun& r) { r.move(hoseFinger(r, 0)); }, dragging, 1, 0},
      {"the third inflation fills the tyre: the pump is no more offered", fuelledAndInflated(2),
       [](TimedRun& r) {
         r.inflateOnce();
         // The read after this adds two conditions, the offered opacity and a tag of 0. Expecting
         // 2 before and 0 after means that both must hold and then both must be gone; a single
         // change would give 1.
         r.driver.wait(4.1);
       },
       [](TimedRun& r) { return airOffered(r) + (r.pump(kAir).tag() == 0); }, 2, 0},
      {"a touch of the cap after the fuel offers the pump, which gives no more",
       fuelledAndInflated(0), [](TimedRun& r) { r.openCap(); },
       [](TimedRun& r) { return double(r.pump(kPetrol).opacity()) + r.takes(kPetrol); }, 254, 255},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.what);
    TimedRun run;
    e.upTo(run);
    EXPECT_EQ(e.read(run), e.before) << "short of the edge";
    e.step(run);
    EXPECT_EQ(e.read(run), e.after) << "past it";
  }
}

// --- Places --------------------------------------------------------------------------------------

struct Place {
  // `expected` receives the run as well, so a place that depends on a picture's size can be worked
  // out from the running screen. Both are asked after `act`.
  const char* what;
  Act act;
  std::function<bw::Vec2(const TimedRun&)> at, expected;
};

// Goes through the whole child list and keeps the last particle system, so a burst that is still
// there from an earlier step does not hide a later one. With none, it records a failure and
// returns the station itself, so callers can use the pointer without a null check.
const bw::Node* burst(const PetrolView& station) {
  const bw::Node* latest = nullptr;
  for (const auto& child : station.children())
    if (auto* p = dynamic_cast<const bw::ParticleSystem*>(child.get())) latest = p;
  if (!latest) ADD_FAILURE() << "no burst";
  return latest ? latest : &station;
}

bw::Vec2 pipe(const TimedRun& r) { return r.screen().pipeSprite->position(); }
// The rows pick up a nozzle or hose before this read, because element 0 must exist by then.
bw::Vec2 arrow(const TimedRun& r) { return r.screen().arrowHints[0]->arrowSprite->position(); }
// An arrow is read when its bob has brought it back to its place (after 1 s).
void bobOnce(TimedRun& r) { r.driver.advanceFrames(60); }

// Far enough from car 5's cap that the nozzle, with its corner at (500, 400), lies wholly right of
// and above it, and the drag goes on while its offset is read.
constexpr bw::Vec2 kFinger{700, 500};

// Each row has a fresh run, so the waits inside `act` count from that row's own contact or pick-up
// and can use the times of the timeline test.
TEST(FuelPlaces, EveryOffsetAndArrowExactly) {
  // Car 5's cap (216, 297) and valve (805, 62).
  const std::vector<Place> places = {
      {"the nozzle 200 left of and 100 below the finger",
       [](TimedRun& r) {
         r.openCap();
         r.down(r.grip(kPetrol));
         r.move(kFinger);
       },
       pipe,
       [](const TimedRun&) {
         return bw::Vec2{500, 400};
       }},
      {"the arrow bobs 15 down from there (read at the bob's far end, 0.5 s)",
       [](TimedRun& r) {
         r.openCap();
         r.down(r.grip(kPetrol));
         // At 60 frames a second this is half a bob: the arrow starts 50 above the cap, at 347,
         // and is 15 lower here, at 332.
         r.driver.advanceFrames(30);
       },
       arrow,
       [](const TimedRun&) {
         return bw::Vec2{216, 332};
       }},
      {"the arrow 50 above the cap",
       [](TimedRun& r) {
         r.openCap();
         r.down(r.grip(kPetrol));
         bobOnce(r);
       },
       arrow,
       [](const TimedRun&) {
         return bw::Vec2{216, 347};
       }},
      {"the nozzle rests 5 left of and 15 below the cap",
       [](TimedRun& r) {
         nozzleOnCap(r);
         // The settling time of the nozzle; earlier the sprite would still be on its way to (211,
         // 282).
         r.driver.wait(0.3);
       },
       pipe,
       [](const TimedRun&) {
         return bw::Vec2{211, 282};
       }},
      {"and leaves 2000 to the right",
       [](TimedRun& r) {
         nozzleOnCap(r);
         // The nozzle leaves at 5 s, and the extra 0.6 s lets its way out end: 2000 right of its
         // rest at x = 211 is 2211.
         r.driver.wait(5.6);
       },
       pipe,
       [](const TimedRun&) {
         return bw::Vec2{2211, 282};
       }},
      {"the fuel's burst at the cap",
       [](TimedRun& r) {
         nozzleOnCap(r);
         r.driver.wait(4.0);
       },
       [](const TimedRun& r) { return burst(r.screen())->position(); },
       [](const TimedRun&) {
         return bw::Vec2{216, 297};
       }},
      {"the hose 200 left of the finger",
       [](TimedRun& r) {
         fuelledAndInflated(0)(r);
         r.down(r.grip(kAir));
         // Unlike the nozzle, the hose has no vertical offset, so 500 stays 500.
         r.move(kFinger);
       },
       pipe,
       [](const TimedRun&) {
         return bw::Vec2{500, 500};
       }},
      {"the arrow 50 above the valve",
       [](TimedRun& r) {
         fuelledAndInflated(0)(r);
         r.down(r.grip(kAir));
         bobOnce(r);
       },
       arrow,
       [](const TimedRun&) {
         return bw::Vec2{805, 112};
       }},
      {"the hose rests 21 right of the tyre's left edge and 15 above the valve",
       [](TimedRun& r) {
         fuelledAndInflated(0)(r);
         hoseOnValve(r);
         r.driver.wait(0.5);
       },
       pipe,
       [](const TimedRun& r) {
         // The width is read from the screen while the rest is car 5's valve (805, 62): x as in
         // hoseResting, y as 62 + 15.
         return bw::Vec2{805 - r.screen().wheelAirSprite->contentSize().width / 2 + 21, 77};
       }},
      {"the air's burst at the valve",
       [](TimedRun& r) {
         fuelledAndInflated(0)(r);
         hoseOnValve(r);
         // The air's burst comes 0.6 s after the tyre fills at 1 s.
         r.driver.wait(1.6);
       },
       [](const TimedRun& r) { return burst(r.screen())->position(); },
       [](const TimedRun&) {
         return bw::Vec2{805, 62};
       }},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    TimedRun run;
    p.act(run);
    const bw::Vec2 at = p.at(run), expected = p.expected(run);
    EXPECT_NEAR(at.x, expected.x, 1e-3);
    EXPECT_NEAR(at.y, expected.y, 1e-3);
  }
}

// What is seen over what: the pumps (1) below the vehicle, its cap and tyre (2), the gauge (50),
// the arrows (20), the hand (80), the nozzle and hose (100) and the bursts (100); the nozzle hangs
// from its bottom-left corner and the hose from its end.
TEST(FuelPlaces, TheLayersAndAnchorsOfWhatIsDragged) {
  TimedRun run;
  const PetrolView& station = run.screen();
  EXPECT_EQ(run.pump(kPetrol).localZOrder(), 1);
  EXPECT_EQ(run.pump(kAir).localZOrder(), 1);
  EXPECT_EQ(station.tankSprite->localZOrder(), 2);
  EXPECT_EQ(station.wheelAirSprite->localZOrder(), 2);
  const std::vector<bw::Node*> scenery = run.driver.findByImage("PetrolView_Petrol2.png");
  ASSERT_EQ(scenery.size(), 2u);
  // Two sprites show this picture, and one of them is the pump the child uses; comparing addresses
  // finds the other whatever order the search returns. The size check before it must stop the
  // test, since both elements are read here.
  const bw::Node* decorative = scenery[0] == &run.pump(kPetrol) ? scenery[1] : scenery[0];
  EXPECT_EQ(decorative->position(), bw::Vec2(483, 487));
  EXPECT_EQ(decorative->localZOrder(), 1);
  EXPECT_EQ(station.gaugeFrame->position(), bw::Vec2(2012, 187)) << "the gauge waits out of sight";
  nozzleOnCap(run);
  EXPECT_EQ(station.pipeSprite->localZOrder(), 100);
  EXPECT_EQ(station.pipeSprite->anchorPoint(), bw::Vec2(0, 0));
  run.driver.wait(4.0);
  EXPECT_EQ(burst(station)->localZOrder(), 100);
  // Together with the 4 s already waited this makes 6.1 s from the contact, just past the lock, so
  // the next press can take the hose.
  run.driver.wait(2.1);
  run.down(run.grip(kAir));
  EXPECT_EQ(station.pipeSprite->localZOrder(), 100);
  // hoseFinger works with these same two fractions; a change of the anchor has to be made in both
  // places.
  EXPECT_EQ(station.pipeSprite->anchorPoint(), bw::Vec2(0.01f, 0.14f));
}

// --- Every vehicle on the screen -----------------------------------------------------------------

struct CapAndValve {
  // Both points are in the station's own space, as the sprites' positions are, so one row serves
  // whatever the screen's width.
  Vehicle vehicle;
  bw::Vec2 cap, valve;
};

// As the game gives them.
const CapAndValve kRows[] = {
    {{true, 1}, {287, 331}, {836, 76}},   {{true, 2}, {203, 288}, {852, 70}},
    {{true, 3}, {206, 309}, {797, 66}},   {{true, 4}, {165, 257}, {795, 64}},
    {{true, 5}, {216, 297}, {805, 62}},   {{true, 6}, {203, 305}, {840, 56}},
    {{true, 7}, {187, 327}, {832, 50}},   {{true, 8}, {194, 254}, {810, 64}},
    {{true, 9}, {242, 311}, {788, 55}},   {{true, 10}, {218, 288}, {823, 54}},
    {{false, 1}, {614, 417}, {849, 63}},  {{false, 2}, {601, 419}, {850, 63}},
    {{false, 3}, {592, 400}, {850, 63}},  {{false, 4}, {607, 417}, {862, 62}},
    {{false, 5}, {632, 401}, {864, 65}},  {{false, 6}, {607, 407}, {861, 67}},
    {{false, 7}, {605, 401}, {850, 70}},  {{false, 8}, {612, 400}, {856, 74}},
    {{false, 9}, {629, 397}, {855, 71}},  {{false, 10}, {604, 400}, {850, 71}},
    {{false, 11}, {534, 405}, {934, 66}},
};

// Every car and motorbike on a wide screen: its pictures, its cap and valve where the rows put
// them, and the hand on the cap.
TEST(FuelScreen, EveryVehiclesCapAndValveOnTheRunningScreen) {
  // A vehicle added to the game's list without a row here fails at this line instead of going
  // unchecked.
  ASSERT_EQ(std::size(kRows), testing::allVehicles().size());
  for (const CapAndValve& row : kRows) {
    const Vehicle v = row.vehicle;
    SCOPED_TRACE(testing::vehicleName(v));
    FuelRun run(v, testing::activityOptions({1920, 1080}));
    const PetrolView& station = run.screen();
    // On a wide screen the whole layer is shifted; the places below are read within it, so the
    // shift does not enter their numbers.
    EXPECT_NEAR(station.positionX(), WidthAdjust, 1e-3) << "centred on the wide screen";
    const std::string n = std::to_string(v.number);
    EXPECT_EQ(station.vehicleSprite->imageFile(),
              v.isCar ? "PetrolView_Car_" + n + "_1.png" : "PetrolView_Bike_" + n + "_1.png");
    // The vehicle's own place differs between cars and motorbikes but not from number to number;
    // what varies by number is the cap and the valve.
    EXPECT_EQ(station.vehicleSprite->position(), v.isCar ? bw::Vec2(537, 30) : bw::Vec2(555, 30));
    // A car has a cap picture of its own, so car 3 shows 'PetrolView_Car_3_2.png', while the
    // motorbikes share one.
    EXPECT_EQ(station.tankSprite->imageFile(),
              v.isCar ? "PetrolView_Car_" + n + "_2.png" : "PetrolView_BikePetrolTank1.png");
    EXPECT_EQ(station.wheelAirSprite->imageFile(),
              v.isCar ? "PetrolView_WheelAirCar1.png" : "PetrolView_WheelAirBike1.png");
    EXPECT_EQ(station.tankSprite->position(), row.cap);
    EXPECT_EQ(station.wheelAirSprite->position(), row.valve);
    // Opening the cap is the first step, so the hand must already point there one frame after the
    // launch, before a touch is made.
    EXPECT_EQ(run.hint().tapHandSprite->position(), row.cap);
  }
}

}  // namespace
}  // namespace brimwash
