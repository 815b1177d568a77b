// The wash's numbers as tables: its timeline (each moment read a frame before it and at it), its
// rules (each threshold and gate at n - 1 and n), its places (offsets and arrows exact), and every
// vehicle's rows on the running screen.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/input.h"
#include "engine/particles/particle_system.h"
#include "tests/described.h"
#include "tests/activities/wash/wash_fixture.h"

namespace brimwash {
namespace {

using testing::count;
using testing::patchOver;
using testing::PhaseRun;
using testing::Vehicle;
using testing::WashRun;

// Set on a tool as its tag when its phase is complete. The helpers below stop on it, and the
// tables read it as the sign that a phase has ended.
constexpr int kDone = Cleaning::kToolDoneTag;

// A wash brought to a phase, with the sounds started before its time 0 set aside.
struct TimedRun : PhaseRun {
  using PhaseRun::PhaseRun;
  // An index into the driver's list of started sounds. It stays 0 until expectTimeline sets it, so
  // outside a timeline since() counts the whole list, with the sounds of the phases already
  // played.
  size_t soundsAtStart = 0;
  // How many times `file` started since time 0.
  double since(const char* file) const {
    // The list is taken once, so that both iterators of the range belong to the same vector. The
    // range starts at soundsAtStart and so needs a list at least that long.
    const std::vector<std::string> all = driver.effectsStarted();
    return count({all.begin() + long(soundsAtStart), all.end()}, file);
  }
  // A touch on tool `index` in the panel picks it up; the finger is lifted when it does not.
  double picksUp(int index) {
    down(washToolGrip(wash(), index));
    // On success the finger stays down and the tool stays in hand, so a second call in the same
    // run would need the finger lifted first.
    if (wash().isToolHeld) return 1;
    // The tables call this twice, a frame before a moment and at it. Without the lift, the refused
    // first touch would still be down when the second is made.
    up();
    return 0;
  }
  // Visibility alone is not enough, because a hand at its parking place does not count as showing.
  // Both conditions must hold for 1.
  double handShows() const {
    const bw::Sprite* hand = wash().hint->tapHandSprite;
    return hand->isVisible() && hand->position() != HintAnimation::kPark ? 1 : 0;
  }
};

using Read = std::function<double(TimedRun&)>;
using Act = std::function<void(TimedRun&)>;

using testing::edgeFrames;

// --- Picking up and working, for the tables' starts --------------------------------------------

// Cuts tuft k with one drag of the scissors, the finger left down.
void cut(TimedRun& r, int k) {
  // The wait inside pickUp lets cuts be chained: the next one starts only when the scissors are
  // offered again, so callers need no wait of their own between cuts.
  r.pickUp(0);
  // One move straight onto the tuft's position is enough to cut it. The caller must lift the
  // finger before the next cut.
  r.move(r.wash().grass[size_t(k)]->position());
}

// Rubs until the move that fills the last tyre-foam spot.
void scrubToTheEnd(TimedRun& r) {
  r.pickUp(1);
  Cleaning& wash = r.wash();
  // A spot takes 77 contacts to fill, so six spots need at most 6 x 77 = 462 moves, well under the
  // limit. The limit keeps a phase that fails to end from hanging the test.
  for (int moves = 0; wash.tools[1]->tag() != kDone && moves < 1000; ++moves) {
    for (const bw::Sprite* spot : wash.tyreFoam) {
      // Full spots are passed over, so the rubbing stays on one spot until it is filled and then
      // goes on to the next one in index order.
      if (spot->opacity() == 255) continue;
      r.move(spot->position());
      // One move for each pass of the outer loop: the tool's tag is checked again after every
      // move, so no move follows the one that ends the phase.
      break;
    }
  }
}

// Works the long tool `tool` over `target`, one step per gate, until its phase ends (or `steps`).
void workOver(TimedRun& r, int tool, bool gated, int steps = 1000) {
  // The tool must already be in hand; this only moves the finger. The towel (tool 4) is worked
  // against the wet layer and the other long tools against the vehicle.
  Cleaning& wash = r.wash();
  const bw::Vec2 over = patchOver(tool == 4 ? *wash.waterSprite : *wash.vehicleSprite);
  for (int s = 0; s < steps && wash.tools[size_t(tool)]->tag() != kDone; ++s) {
    // Three frames at 60 a second are 0.05 s, the time the step gate stays shut. The first step is
    // made without waiting, so a caller that has just made a step must let the gate open itself,
    // as oneStep does.
    if (gated && s > 0) r.driver.advanceFrames(3);
    r.move(over);
  }
}

// --- Timeline ------------------------------------------------------------------------------------

using Moment = testing::Moment<TimedRun>;

// A wash brought to the start of `phase`, `start` made at time 0 (between two frames), and its
// moments in time order.
struct Timeline {
  // Shown with a failure, to tell which line of the table it came from.
  const char* what;
  int phase;
  // Runs once the earlier phases are played and the phase's tool is offered. Time 0 is the instant
  // it returns, so frames spent inside it, such as waiting for a tool, do not count.
  Act start;
  // Must be in time order because one run is carried forward through all of them. A read may act
  // on the wash, and later moments then see what it did.
  std::vector<Moment> moments;
};

void expectTimeline(const Timeline& line) {
  SCOPED_TRACE(line.what);
  // Plays the earlier phases on car 1, the default vehicle. Places such as the fallen tuft's in
  // the table below hold for that car only.
  TimedRun run(line.phase);
  line.start(run);
  // Must come after the start and before the moments: sounds made by the start itself, such as the
  // tap of a pick-up, would otherwise be counted as if they had come later.
  run.soundsAtStart = run.driver.effectsStarted().size();
  testing::expectMoments(run, run.driver, line.moments);
}

// Read once a phase has ended: its tool's completion at 0.6 s, the lock, the next tool and the
// hand.
double leaves(TimedRun& r) { return r.since("pop_up_close.mp3"); }
// Told by its sound, not by the particle node, so a burst counts from the frame its sound is
// started.
double bursts(TimedRun& r) { return r.since("PARTICLE.mp3"); }
double enters(TimedRun& r) { return r.since("panel_come.mp3"); }
// The lock at a phase's end is seen through the touch listener, which is disabled until the lock
// runs out.
double touchOn(TimedRun& r) { return r.wash().touchListener->isEnabled() ? 1 : 0; }
// Reads 1 while any action runs on the wash layer itself. The praise's cool-down is such an
// action, which is why its end is seen as a change from 1 to 0.
double layerBusy(TimedRun& r) { return r.wash().runningActionCount() > 0 ? 1 : 0; }
// The place is the same for every tool's entry, even for the long tools, which rest further right
// at (1700.4, 402.4). Only after a release does the hand go to a long tool's own resting place, as
// the places table checks.
double handOnPanel(TimedRun& r) {
  return r.handShows() && r.wash().hint->tapHandSprite->position() == bw::Vec2{1224.4f, 452.4f};
}

TEST(WashTimeline, EveryMomentAFrameBeforeAndAtIt) {
  // Phase 1 ends when the scissors are home, 1.1 s after the last cut, so its later times are 1.1
  // plus the common delays: burst 1.1 + 0.6 = 1.7, lock 1.1 + 2 = 3.1, next tool 1.1 + 2.6 = 3.7,
  // hand 3.7 + 0.6 = 4.3. The other phases end on the move itself, so theirs are the bare 0.6,
  // 2.0, 2.6 and 3.2.
  const std::vector<Timeline> lines = {
      {"a pick-up of the scissors",
       1,
       [](TimedRun& r) { r.pickUp(0); },
       {{"their frames change every 0.3 s", 0.3,
         [](TimedRun& r) { return double(r.wash().dragTool->imageFile() == "C_PanelItem1_1.png"); },
         0, 1},
        {"and back", 0.6,
         [](TimedRun& r) { return double(r.wash().dragTool->imageFile() == "C_PanelItem1.png"); },
         0, 1}}},
      {"a cut",
       1,
       [](TimedRun& r) { cut(r, 1); },
       {{"the tuft fades out in 1 s", 1.0,
         [](TimedRun& r) { return double(r.wash().grass[1]->opacity() == 0); }, 0, 1},
        {"and falls 100 in 1 s", 1.0,
         [](TimedRun& r) {
           // Tuft 1 of car 1 stands at (362.8, 184.8), and y grows upwards, so a fall of 100 ends
           // at 84.8.
           return double(r.wash().grass[1]->position() == bw::Vec2{362.8f, 84.8f});
         },
         0, 1},
        {"the scissors wait 1 s, fly home in 0.1 s and show in the panel", 1.1,
         [](TimedRun& r) { return double(r.wash().tools[0]->isVisible()); }, 0, 1},
        {"the hand taps on them", 1.1, handOnPanel, 0, 1, 1}}},
      {"the sixth cut",
       1,
       [](TimedRun& r) {
         // Five tufts are cut and released first, so that only the sixth cut marks time 0. Its
         // finger stays down while the moments are read.
         for (int k = 0; k < 5; ++k) {
           cut(r, k);
           r.up();
         }
         cut(r, 5);
       },
       {{"phase 1 is complete once the scissors are home", 1.1,
         [](TimedRun& r) { return double(r.wash().tools[0]->tag() == kDone); }, 0, 1},
        {"0.6 s on: the burst with its sound", 1.7, bursts, 0, 1},
        {"and the scissors leave", 1.7, leaves, 0, 1, 1},
        {"the lock of 2 s ends", 3.1, touchOn, 0, 1},
        {"the scrubber comes in 2.6 s after", 3.7, enters, 0, 1, 1},
        {"the hand taps 0.6 s into its entry", 4.3, handOnPanel, 0, 1}}},
      {"a first rub",
       2,
       [](TimedRun& r) {
         r.pickUp(1);
         r.move(r.wash().tyreFoam[4]->position());
         // The finger has to be up again, since the read tests whether a new touch can take the
         // scrubber.
         r.up();
       },
       {{"the rub sound holds pick-ups off for 1.98 s", 1.98,
         [](TimedRun& r) { return r.picksUp(1); }, 0, 1}}},
      {"the spot that fills the last",
       2,
       scrubToTheEnd,
       {{"the burst", 0.6, bursts, 0, 1},
        {"and the scrubber leaves", 0.6, leaves, 0, 1, 1},
        {"the lock of 2 s ends", 2.0, touchOn, 0, 1},
        {"the foam tool comes in 2.6 s after", 2.6, enters, 0, 1, 1},
        {"the hand taps at the panel's edge 0.6 s into its entry", 3.2, handOnPanel, 0, 1}}},
      {"a first foam step",
       3,
       [](TimedRun& r) {
         r.pickUp(2);
         r.move(patchOver(*r.wash().vehicleSprite));
       },
       {{"the step gate opens 0.05 s later", 0.05,
         [](TimedRun& r) {
           // The read makes a step itself. A frame too early the gate refuses it and the opacity
           // stays at 1 from the first step; at 0.05 s it is accepted and gives 2.
           r.move(patchOver(*r.wash().vehicleSprite));
           return double(r.wash().bodyFoam[13]->opacity());
         },
         1, 2}}},
      {"the 255th foam step",
       3,
       [](TimedRun& r) {
         r.pickUp(2);
         // Each step adds 1 to the body foam's opacity, so 255 steps bring it from 0 to full. Time
         // 0 falls right after the last of them.
         workOver(r, 2, true);
       },
       {{"the foam tool leaves", 0.6, leaves, 0, 1, 1},
        {"the lock of 2 s ends", 2.0, touchOn, 0, 1},
        {"the shower comes in", 2.6, enters, 0, 1, 1},
        {"the praise at the end: its 3 s cool-down on the layer", 3.0, layerBusy, 1, 0},
        {"the hand taps", 3.2, handOnPanel, 0, 1}}},
      {"the 113th shower step",
       4,
       [](TimedRun& r) {
         r.pickUp(3);
         // The foam loses 2 a step: after 112 steps it is at 255 - 224 = 31, after 113 at 29,
         // where the phase ends.
         workOver(r, 3, true);
       },
       {{"the shower leaves", 0.6, leaves, 0, 1, 1},
        {"the lock of 2 s ends", 2.0, touchOn, 0, 1},
        {"the towel comes in", 2.6, enters, 0, 1, 1},
        {"the praise at the end", 3.0, layerBusy, 1, 0},
        {"the hand taps", 3.2, handOnPanel, 0, 1}}},
      {"a pick-up of the towel",
       5,
       [](TimedRun& r) { r.pickUp(4); },
       {{"its frames change every 0.2 s", 0.2,
         [](TimedRun& r) { return double(r.wash().dragTool->imageFile() == "C_PanelItem5.png"); },
         0, 1}}},
      {"a first rub of the towel",
       5,
       [](TimedRun& r) {
         r.pickUp(4);
         r.move(patchOver(*r.wash().waterSprite));
         // As with the scrubber, the towel must be let go so that the read can try to take it
         // again.
         r.up();
       },
       {{"the towel sound holds pick-ups off for 0.68 s", 0.68,
         [](TimedRun& r) { return r.picksUp(4); }, 0, 1}}},
      {"the 226th towel move",
       5,
       [](TimedRun& r) {
         r.pickUp(4);
         // Towel moves pass no gate, so all of them are made without frames between them. Each
         // takes 1 from the wet layer, and the phase ends at 255 - 226 = 29.
         workOver(r, 4, false);
       },
       {{"the towel leaves", 0.6, leaves, 0, 1, 1},
        {"the lock of 2 s ends", 2.0, touchOn, 0, 1},
        {"the praise at the end", 3.0, layerBusy, 1, 0},
        {"no tool comes in", 3.5, enters, 0, 0}}},
  };
  // Each line gets a run of its own, so nothing done by one start or read reaches the next line.
  for (const Timeline& line : lines) expectTimeline(line);
}

// The screen's first moments: tool 0 slides in, the hand taps on it after 0.6 s, and touches are
// taken from 2 s on.
TEST(WashTimeline, TheFirstMomentsAfterCreation) {
  // A plain WashRun is needed here. PhaseRun waits in its constructor until the tool is offered,
  // and by then the moments read below would have passed.
  WashRun run({true, 1});
  const std::vector<testing::Moment<WashRun>> moments = {
      {"tool 0 comes to rest in 0.5 s", 0.5,
       [](WashRun& r) {
         return double(r.screen().tools[0]->position() == bw::Vec2{1224.4f, 452.4f});
       },
       0, 1},
      {"the hand taps on it from 0.6 s", 0.6,
       [](WashRun& r) { return double(r.screen().hint->tapHandSprite->isVisible()); }, 0, 1},
      {"touches are taken from 2 s", 2.0,
       [](WashRun& r) {
         // A real touch on the tool's resting place is the test. While touches are refused it is
         // lifted again, so that the next read can press anew.
         r.down({1224.4f, 452.4f});
         if (r.screen().isToolHeld) return 1.0;
         r.up();
         return 0.0;
       },
       0, 1},
  };
  testing::expectMoments(run, run.driver, moments);
}

// --- Rules ---------------------------------------------------------------------------------------

// A threshold or a gate: `upTo` brings the wash to n - 1, where `read` gives `before`; `step` is
// the n-th, after which it gives `after`.
struct Edge {
  const char* what;
  int phase;
  // Both run on the same wash, one after the other, so `step` may count on a tool that `upTo` left
  // in hand.
  Act upTo, step;
  // Called twice, before and after `step`. It may act on the wash, as the read that tries a
  // pick-up does, if a refused try leaves nothing behind.
  Read read;
  double before, after;
};

// Asks for no frames between moves, so it suits the ungated tools; on a gated one the moves after
// the first are refused. The place is worked out anew for each move. The captures are copies
// because the returned function outlives this call.
Act moves(int n, std::function<bw::Vec2(const Cleaning&)> at) {
  return [n, at](TimedRun& r) {
    for (int i = 0; i < n; ++i) r.move(at(r.wash()));
  };
}
// The scrubber works at the finger itself, so the spot's own position is the finger point. The
// long tools need patchOver, because their contact patch lies beside the finger.
bw::Vec2 spotFour(const Cleaning& wash) { return wash.tyreFoam[4]->position(); }
bw::Vec2 overWater(const Cleaning& wash) { return patchOver(*wash.waterSprite); }
// Joins two actions into one for the single `upTo` slot, mostly a pick-up and the work after it.
// The order matters: the work needs the tool in hand.
Act then(Act a, Act b) {
  return [a, b](TimedRun& r) {
    a(r);
    b(r);
  };
}
// Lets the gate open between its steps but not after the last, so a further step made at once
// would be refused.
Act steps(int tool, int n) {
  return [tool, n](TimedRun& r) { workOver(r, tool, true, n); };
}
Act oneStep(int tool) {
  return [tool](TimedRun& r) {
    // workOver does not wait before its first step. Without these frames the n-th step would come
    // inside the gate of the one before and have no effect.
    r.driver.advanceFrames(3);
    workOver(r, tool, true, 1);
  };
}
// Takes a function, not a sprite, because the table is built before any wash exists; the sprite is
// looked up when the value is read.
Read opacityOf(std::function<const bw::Sprite*(const Cleaning&)> sprite) {
  return [sprite](TimedRun& r) { return double(sprite(r.wash())->opacity()); };
}
Read toolDone(int tool) {
  return [tool](TimedRun& r) { return double(r.wash().tools[size_t(tool)]->tag() == kDone); };
}

TEST(WashRules, EachThresholdAndGateAtItsEdge) {
  // The numbers follow from the change per contact. A rub adds 3, so 76 x 3 = 228, and 231 is then
  // raised to 255. The shower moves its layers by 2, so 112 steps give 224 on the wet layer and
  // 255 - 224 = 31 on the foam. The towel takes 1, so 225 moves leave 30. Rinse and towel both end
  // below 30: 30 still goes on, 29 ends. Sound counts here cover the whole run, earlier phases
  // included.
  const std::vector<Edge> edges = {
      {"five cuts leave phase 1 running; the sixth tuft's return ends it", 1,
       [](TimedRun& r) {
         for (int k = 0; k < 5; ++k) {
           cut(r, k);
           r.up();
           // Longer than the 1.1 s the scissors need to get home, so each cut is wholly finished
           // before the next begins or the tag is read.
           r.driver.wait(1.2);
         }
       },
       [](TimedRun& r) {
         cut(r, 5);
         r.up();
         // The phase is not complete at the cut but when the scissors are back, so the tag would
         // still read 0 without this wait.
         r.driver.wait(1.2);
       },
       toolDone(0), 0, 1},
      {"76 contacts bring a tyre spot to 228; the 77th reaches 231 and fills it", 2,
       then([](TimedRun& r) { r.pickUp(1); }, moves(76, spotFour)), moves(1, spotFour),
       opacityOf([](const Cleaning& w) { return w.tyreFoam[4]; }), 228, 255},
      {"a spot that fills praises: the 3 s cool-down starts on the layer", 2,
       then([](TimedRun& r) { r.pickUp(1); }, moves(76, spotFour)), moves(1, spotFour), layerBusy,
       0, 1},
      {"the step gate: ten moves within 0.05 s make one step", 3,
       then([](TimedRun& r) { r.pickUp(2); },
            moves(10, [](const Cleaning& w) { return patchOver(*w.vehicleSprite); })),
       oneStep(2), opacityOf([](const Cleaning& w) { return w.bodyFoam[26]; }), 1, 2},
      {"254 foam steps leave the foam tool in hand; the 255th ends phase 3", 3,
       then([](TimedRun& r) { r.pickUp(2); }, steps(2, 254)), oneStep(2), toolDone(2), 0, 1},
      {"the end of the foam leaves the foam tool half seen (150)", 3,
       then([](TimedRun& r) { r.pickUp(2); }, steps(2, 254)), oneStep(2),
       opacityOf([](const Cleaning& w) { return w.tools[2]; }), 255, 150},
      {"112 shower steps leave the body foam at 31; the 113th (29) ends phase 4", 4,
       then([](TimedRun& r) { r.pickUp(3); }, steps(3, 112)), oneStep(3), toolDone(3), 0, 1},
      {"the wet layer rises 2 a step (224), and shows fully at the end", 4,
       then([](TimedRun& r) { r.pickUp(3); }, steps(3, 112)), oneStep(3),
       opacityOf([](const Cleaning& w) { return w.waterSprite; }), 224, 255},
      {"the tyre foam falls 2 a step and keeps its 29", 4,
       then([](TimedRun& r) { r.pickUp(3); }, steps(3, 112)), oneStep(3),
       opacityOf([](const Cleaning& w) { return w.tyreFoam[5]; }), 31, 29},
      {"the dirt vanishes at once at the end of the rinse", 4,
       then([](TimedRun& r) { r.pickUp(3); }, steps(3, 112)), oneStep(3),
       opacityOf([](const Cleaning& w) { return w.dirtSprite; }), 255, 0},
      {"and the wheel mud", 4, then([](TimedRun& r) { r.pickUp(3); }, steps(3, 112)), oneStep(3),
       opacityOf([](const Cleaning& w) { return w.wheelDirt[1]; }), 255, 0},
      {"the end of the rinse burst: 'PARTICLE.mp3'", 4,
       then([](TimedRun& r) { r.pickUp(3); }, steps(3, 112)), oneStep(3),
       [](TimedRun& r) { return double(count(r.driver.effectsStarted(), "PARTICLE.mp3")); }, 3, 4},
      {"225 towel moves leave 30; the 226th (29) ends phase 5 and opens the panel", 5,
       then([](TimedRun& r) { r.pickUp(4); }, moves(225, overWater)), moves(1, overWater),
       [](TimedRun& r) { return double(r.wash().settingPanel->items[4]->isVisible()); }, 0, 1},
      {"the end of the towel: the phase burst with 'cheer.mp3'", 5,
       then([](TimedRun& r) { r.pickUp(4); }, moves(225, overWater)), moves(1, overWater),
       [](TimedRun& r) { return double(count(r.driver.effectsStarted(), "cheer.mp3")); }, 0, 1},
      {"and the wet layer is gone", 5,
       then([](TimedRun& r) { r.pickUp(4); }, moves(225, overWater)), moves(1, overWater),
       opacityOf([](const Cleaning& w) { return w.waterSprite; }), 30, 0},
      {"a tool below full opacity is not taken", 2,
       [](TimedRun& r) { r.wash().tools[1]->setOpacity(254); },
       [](TimedRun& r) { r.wash().tools[1]->setOpacity(255); },
       [](TimedRun& r) { return r.picksUp(1); }, 0, 1},
  };
  for (const Edge& e : edges) {
    SCOPED_TRACE(e.what);
    // A new wash for every edge: several rows share the same approach to n - 1, and each needs
    // that state untouched.
    TimedRun run(e.phase);
    e.upTo(run);
    EXPECT_EQ(e.read(run), e.before) << "at n - 1";
    e.step(run);
    EXPECT_EQ(e.read(run), e.after) << "at n";
  }
}

// The sound of each step, by name, as the step is made: the tap of a pick-up, the cut, the rub,
// the shower's loop and the towel.
TEST(WashRules, EachStepsSoundAsItIsMade) {
  const struct {
    const char* what;
    int phase;
    Act step;
    const char* sound;
    // Whether the sound must still be playing 4 s after the step, with the finger left down and
    // not moved.
    bool loops;
  } sounds[] = {
      {"a pick-up taps", 1, [](TimedRun& r) { r.pickUp(0); }, "TapSound.mp3", false},
      {"a cut", 1, [](TimedRun& r) { cut(r, 0); }, "scissor cut.mp3", false},
      {"a scrub", 2, then([](TimedRun& r) { r.pickUp(1); }, moves(1, spotFour)), "soap rub.mp3",
       false},
      {"a foam step", 3, then([](TimedRun& r) { r.pickUp(2); }, steps(2, 1)), "soap rub.mp3",
       false},
      {"the shower from its pick-up", 4, [](TimedRun& r) { r.pickUp(3); }, "shower.mp3", true},
      {"a towel move", 5, then([](TimedRun& r) { r.pickUp(4); }, moves(1, overWater)), "towel.mp3",
       false},
  };
  for (const auto& s : sounds) {
    SCOPED_TRACE(s.what);
    TimedRun run(s.phase);
    // Taken after the earlier phases are played, so the check below can tell that the step itself
    // started a sound.
    const size_t before = run.driver.effectsStarted().size();
    s.step(run);
    const std::vector<std::string> started = run.driver.effectsStarted();
    // Fatal, because without a new sound back() would be an older one, perhaps of the same name,
    // and the next check could pass wrongly.
    ASSERT_GT(started.size(), before);
    // The step's sound must be the last one started: a cut first taps at the pick-up, and only
    // then comes the scissors' own sound.
    EXPECT_EQ(started.back(), s.sound);
    // Four seconds, long enough for a sound that does not loop to have ended.
    run.driver.advanceFrames(60 * 4);
    EXPECT_EQ(count(run.driver.effectsPlaying(), s.sound), s.loops ? 1 : 0) << "loops";
  }
}

// --- Places --------------------------------------------------------------------------------------

// A described place, read after `act` on car 1.
struct Place {
  const char* what;
  int phase;
  Act act;
  // Read after `act`, in the wash layer's coordinates; nodes on a held tool are brought into them
  // by inLayer.
  std::function<bw::Vec2(const Cleaning&)> at;
  bw::Vec2 expected;
};

// Where a node is in the wash layer.
bw::Vec2 inLayer(const Cleaning& wash, const bw::Node* node) {
  // An emitter's position is relative to the tool it hangs on, so it goes through the parent to
  // world coordinates and back into the layer. The node must have a parent.
  return wash.worldToLocal(node->parent()->localToWorld(node->position()));
}

const bw::Node* emitterOn(const bw::Sprite* tool) {
  for (const auto& child : tool->children())
    if (dynamic_cast<const bw::ParticleSystem*>(child.get())) return child.get();
  // Notes the failure without stopping the test. The tool is then returned in place of the
  // emitter, so the caller still has a node to read.
  ADD_FAILURE() << "no emitter on the held tool";
  return tool;
}

// The latest burst on the layer.
const bw::Node* burst(const Cleaning& wash) {
  // Overwritten at each particle system found, so the last in child order is kept: earlier bursts
  // may still be on the layer.
  const bw::Node* latest = nullptr;
  for (const auto& child : wash.children())
    if (auto* p = dynamic_cast<const bw::ParticleSystem*>(child.get())) latest = p;
  if (!latest) ADD_FAILURE() << "no burst";
  // Never null: the wash itself stands in after a noted failure, because callers read the result
  // straight away.
  return latest ? latest : &wash;
}

// Expected places in the table are this point plus the tool's offset: the long tool's copy at (700
// + 500, 400 - 170) = (1200, 230), its patch at 700 - 70 = 630, its emitter at (700 - 130, 400 -
// 30) = (570, 370).
constexpr bw::Vec2 kFinger{700, 400};

Act holdAt(int tool, bw::Vec2 finger) {
  return [tool, finger](TimedRun& r) {
    r.pickUp(tool);
    // The pick-up leaves the finger at the tool's grip in the panel; the move brings it to a known
    // point from which the offsets can be read.
    r.move(finger);
  };
}

// An arrow is read when its bob has brought it back to its place (after 1 s).
Act showsArrows(int tool) {
  return [tool](TimedRun& r) {
    r.pickUp(tool);
    r.driver.advanceFrames(60);
  };
}
// Arrow 0 belongs to the long tools. In phase 1 the arrow of tuft k is k + 1; in phase 2 arrows 1
// and 2 serve the scrubber.
std::function<bw::Vec2(const Cleaning&)> arrow(int k) {
  return [k](const Cleaning& w) { return w.arrowHints[size_t(k)]->arrowSprite->position(); };
}

TEST(WashPlaces, EveryOffsetAndArrowExactly) {
  // Worked from car 1's row: tuft 0 stands at (408.4, 294), so the scissors land at (438.4, 254)
  // and its arrow is at 294 + 50 = 344. By phase 2 the tufts have fallen 100, so the scrubber's
  // arrows are at 294 - 100 + 50 = 244 and, over the fourth tuft, 270 - 100 + 50 = 220.
  const std::vector<Place> places = {
      {"the scissors' copy at the finger",
       1,
       holdAt(0, {700, 600}),
       [](const Cleaning& w) { return w.dragTool->position(); },
       {700, 600}},
      {"a long tool's copy 500 right of and 170 below the finger",
       3,
       holdAt(2, kFinger),
       [](const Cleaning& w) { return w.dragTool->position(); },
       {1200, 230}},
      {"its contact patch 70 left of the finger",
       3,
       holdAt(2, kFinger),
       [](const Cleaning& w) { return w.hitBrush->position(); },
       {630, 400}},
      {"the scrubber's foam at its copy's centre",
       2,
       holdAt(1, {700, 600}),
       [](const Cleaning& w) { return inLayer(w, emitterOn(w.dragTool.get())); },
       {700, 600}},
      {"the foam tool's emitter 130 left of and 30 below the finger",
       3,
       holdAt(2, kFinger),
       [](const Cleaning& w) { return inLayer(w, emitterOn(w.dragTool.get())); },
       {570, 370}},
      {"the shower's too",
       4,
       holdAt(3, kFinger),
       [](const Cleaning& w) { return inLayer(w, emitterOn(w.dragTool.get())); },
       {570, 370}},
      {"the scissors land 30 right of and 40 below the tuft they cut",
       1,
       [](TimedRun& r) { cut(r, 0); },
       [](const Cleaning& w) { return w.dragTool->position(); },
       {438.4f, 254}},
      {"the arrow over tuft 0, 50 above it", 1, showsArrows(0), arrow(1), {408.4f, 344}},
      {"the arrow over tuft 5", 1, showsArrows(0), arrow(6), {990, 216}},
      {"the scrubber's left arrow, 50 above the fallen first tuft",
       2,
       showsArrows(1),
       arrow(1),
       {408.4f, 244}},
      {"its right arrow over the fourth", 2, showsArrows(1), arrow(2), {997, 220}},
      {"the long tools' arrow over the body", 3, showsArrows(2), arrow(0), {688, 499.2f}},
      {"an arrow bobs 15 down from its place (read at the bob's far end, 0.5 s)",
       3,
       [](TimedRun& r) {
         r.pickUp(2);
         // Half a second, half of the bob's 1 s round: the arrow is at its lowest, 499.2 - 15 =
         // 484.2.
         r.driver.advanceFrames(30);
       },
       arrow(0),
       {688, 484.2f}},
      {"the scrubber rests at the design area's right edge",
       2,
       [](TimedRun&) {},
       [](const Cleaning& w) { return w.tools[1]->position(); },
       {1224.4f, 452.4f}},
      {"the shower rests beyond it, reaching into the screen",
       4,
       [](TimedRun&) {},
       [](const Cleaning& w) { return w.tools[3]->position(); },
       {1700.4f, 402.4f}},
      {"and the towel",
       5,
       [](TimedRun&) {},
       [](const Cleaning& w) { return w.tools[4]->position(); },
       {1700.4f, 402.4f}},
      {"the hand after a release, on the tool's resting place",
       3,
       [](TimedRun& r) {
         r.pickUp(2);
         r.up();
       },
       [](const Cleaning& w) { return w.hint->tapHandSprite->position(); },
       {1700.4f, 402.4f}},
      {"the burst of phase 2's end, over the vehicle",
       2,
       [](TimedRun& r) {
         scrubToTheEnd(r);
         // Phase 2's burst comes 0.6 s after the last spot fills. Phase 3's needs no such wait,
         // since it is there as soon as the last foam step is made.
         r.driver.advanceFrames(edgeFrames(0.6));
       },
       [](const Cleaning& w) { return burst(w)->position(); },
       {664, 357.6f}},
      {"the burst of phase 3's end",
       3,
       [](TimedRun& r) {
         r.pickUp(2);
         workOver(r, 2, true);
       },
       [](const Cleaning& w) { return burst(w)->position(); },
       {686.8f, 396}},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.what);
    TimedRun run(p.phase);
    p.act(run);
    const bw::Vec2 at = p.at(run.wash());
    // Positions are sums of floats, often read through a change of coordinates, so they are
    // compared within a thousandth and not for equality.
    EXPECT_NEAR(at.x, p.expected.x, 1e-3);
    EXPECT_NEAR(at.y, p.expected.y, 1e-3);
  }
}

// The layers of what is seen: the background under the vehicle, the arrows (z 20) and the hand
// (z 80) over the tools, the settings panel (z 1000) over all; the held tool's foam or spray over
// the tool (z 100), the short tools' bursts over everything of the vehicle (z 100), the body's
// among its foam (z 10).
TEST(WashPlaces, WhatIsSeenOverWhat) {
  // One run is carried from phase 2 into phase 4, so the blocks below depend on their order: each
  // ends its phase and lifts the finger before the next tool is awaited.
  TimedRun scrub(2);
  Cleaning& wash = scrub.wash();
  EXPECT_EQ(wash.bgSprite->imageFile(), "C_bg.png");
  EXPECT_EQ(wash.bgSprite->position(), bw::Vec2(650, 384));
  EXPECT_EQ(wash.hint->localZOrder(), 80);
  for (const HintAnimation* arrows : wash.arrowHints) EXPECT_EQ(arrows->localZOrder(), 20);
  EXPECT_EQ(wash.settingPanel->localZOrder(), 1000);
  scrub.pickUp(1);
  const auto* foam = dynamic_cast<const bw::ParticleSystem*>(emitterOn(wash.dragTool.get()));
  EXPECT_EQ(foam->localZOrder(), 100);
  EXPECT_EQ(foam->file(), "SoapBubble.plist");
  // scrubToTheEnd picks the scrubber up itself, so the one held for the emitter check has to be
  // put down first.
  scrub.up();
  scrubToTheEnd(scrub);
  // Brings the run to the moment the burst appears; before it, there would be no burst of this
  // phase to read.
  scrub.driver.advanceFrames(edgeFrames(0.6));
  EXPECT_EQ(burst(wash)->localZOrder(), 100);
  scrub.up();
  ASSERT_TRUE(scrub.waitForTool(2));
  scrub.pickUp(2);
  EXPECT_EQ(dynamic_cast<const bw::ParticleSystem*>(emitterOn(wash.dragTool.get()))->file(),
            "SoapBubble.plist");
  workOver(scrub, 2, true);
  // Read right after the last step, while this burst is the latest on the layer.
  EXPECT_EQ(burst(wash)->localZOrder(), 10);
  scrub.up();
  ASSERT_TRUE(scrub.waitForTool(3));
  scrub.pickUp(3);
  const auto* spray = dynamic_cast<const bw::ParticleSystem*>(emitterOn(wash.dragTool.get()));
  EXPECT_EQ(spray->file(), "shower_view1_particle.plist");
  EXPECT_EQ(spray->localZOrder(), 100);
}

// --- Every vehicle on the screen -----------------------------------------------------------------

struct Pt {
  float x, y;
};

// The two rows the game gives, and car 1's body foam.
struct GivenRow {
  Vehicle vehicle;
  // Indices match the wash's own arrays: wheels[w] is checked against wheelDirt[w], and grass[k]
  // and tyreFoam[k] against the sprites of the same index.
  Pt wheels[2], grass[6], tyreFoam[6];
};
const GivenRow kGivenRows[] = {
    {{true, 1},
     {{458.8f, 211.2f}, {992.8f, 211.2f}},
     {{408.4f, 294}, {362.8f, 184.8f}, {482.8f, 210}, {997, 270}, {1076, 206}, {990, 166}},
     {{404.8f, 207.6f},
      {476.8f, 253.2f},
      {474.4f, 186},
      {946, 231.6f},
      {1019.2f, 230.4f},
      {986.8f, 177.6f}}},
    {{false, 1},
     {{412, 234}, {977.2f, 238.8f}},
     {{446.8f, 295.2f},
      {306.4f, 243.6f},
      {419.2f, 181.2f},
      {984.4f, 327.6f},
      {1084, 231.6f},
      {940, 212.4f}},
     {{443.2f, 282},
      {337.6f, 254.4f},
      {419.2f, 183.6f},
      {989.2f, 290.4f},
      {913.6f, 236.4f},
      {1006, 189.6f}}},
};
// The order matters: entry i is compared with bodyFoam[i].
const Pt kCarOneBodyFoam[27] = {
    {312.4f, 250.8f}, {346, 344.4f},     {426.4f, 381.6f}, {497.2f, 438},    {508, 356.4f},
    {578.8f, 301.2f}, {601.6f, 242.4f},  {595.6f, 380.4f}, {672.4f, 410.4f}, {726.4f, 495.6f},
    {762.4f, 406.8f}, {840.4f, 416.4f},  {931.6f, 410.4f}, {680.8f, 318},    {698.8f, 240},
    {775.6f, 321.6f}, {785.2f, 237.6f},  {868, 338.4f},    {866.8f, 255.6f}, {934, 357.6f},
    {995.2f, 378},    {1046.8f, 338.4f}, {642.4f, 340.8f}, {733.6f, 367.2f}, {648.4f, 285.6f},
    {820, 372},       {814, 289.2f},
};

// Over all vehicles every point lies within these.
struct Bounds {
  Pt min, max;
};
// Inclusive limits in the wash's own coordinates, not the screen's, so they hold whatever the
// screen's width.
constexpr Bounds kWheelBounds{{353.2f, 172}, {1063.6f, 261.6f}};
constexpr Bounds kGrassBounds{{264.4f, 136.8f}, {1141.6f, 351.6f}};
constexpr Bounds kTyreFoamBounds{{288.4f, 135.6f}, {1097.2f, 327.6f}};
constexpr Bounds kBodyFoamBounds{{256, 193.2f}, {1117.6f, 549.6f}};

::testing::AssertionResult at(const bw::Node* node, Pt p) {
  const bw::Vec2 is = node->position();
  // Both coordinates must be less than a thousandth off. A result object is returned, not a bool,
  // so that a failure shows both places.
  if (std::fabs(is.x - p.x) < 1e-3 && std::fabs(is.y - p.y) < 1e-3)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "at (" << is.x << ", " << is.y << "), not (" << p.x << ", " << p.y << ")";
}

::testing::AssertionResult within(const bw::Node* node, Bounds b) {
  const bw::Vec2 p = node->position();
  // A point on the edge itself is inside; the added thousandth only absorbs float rounding.
  if (p.x >= b.min.x - 1e-3 && p.x <= b.max.x + 1e-3 && p.y >= b.min.y - 1e-3 &&
      p.y <= b.max.y + 1e-3)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") is out of bounds";
}

// Every car and motorbike on a wide screen: its pictures in their places, every point of its rows
// within the bounds, and the two given rows (and car 1's body foam) exactly.
TEST(WashScreen, EveryVehiclesRowsOnTheRunningScreen) {
  for (const Vehicle v : testing::allVehicles()) {
    SCOPED_TRACE(testing::vehicleName(v));
    WashRun run(v, testing::activityOptions({1920, 1080}));
    run.driver.advanceFrames(1);
    const Cleaning& wash = run.screen();
    // The wide screen shifts the whole layer, not its children, which is why the sprites' places
    // below are the same design coordinates as on a narrower one.
    EXPECT_NEAR(wash.positionX(), WidthAdjust, 1e-3) << "centred on the wide screen";
    // Picture names are put together from kind and number, such as C_Car1.png and
    // C_Bike1_Dirt.png. The shadow alone is shared by all vehicles of a kind.
    const std::string n = std::to_string(v.number), kind = v.isCar ? "Car" : "Bike";
    EXPECT_EQ(wash.vehicleSprite->imageFile(), "C_" + kind + n + ".png");
    EXPECT_EQ(wash.dirtSprite->imageFile(), "C_" + kind + n + "_Dirt.png");
    EXPECT_EQ(wash.waterSprite->imageFile(), "C_Water_" + kind + n + ".png");
    EXPECT_EQ(wash.shadowSprite->imageFile(), v.isCar ? "R_Car_Sedow.png" : "R_Bike_Sedow.png");
    EXPECT_TRUE(at(wash.shadowSprite, {691.6f, v.isCar ? 158.0f : 138.0f}));
    for (const bw::Sprite* s : {wash.vehicleSprite, wash.dirtSprite, wash.waterSprite})
      EXPECT_TRUE(at(s, {694, 336}));
    for (const bw::Sprite* mud : wash.wheelDirt) {
      EXPECT_EQ(mud->imageFile(), "C_" + kind + n + "_WheelDirt.png");
      EXPECT_TRUE(within(mud, kWheelBounds));
    }
    for (int k = 0; k < 6; ++k) {
      EXPECT_EQ(wash.grass[k]->imageFile(), "C_Grass1.png");
      // Tufts 0 to 2 are drawn as they are and 3 to 5 mirrored; the comparison checks both halves.
      EXPECT_EQ(wash.grass[k]->flipX(), k >= 3);
      EXPECT_TRUE(within(wash.grass[k], kGrassBounds)) << "tuft " << k;
      EXPECT_TRUE(within(wash.tyreFoam[k], kTyreFoamBounds)) << "tyre foam " << k;
    }
    for (int i = 0; i < 27; ++i)
      EXPECT_TRUE(within(wash.bodyFoam[i], kBodyFoamBounds)) << "body foam " << i;

    for (const GivenRow& row : kGivenRows) {
      // Vehicles without a given row are held to the bounds only.
      if (row.vehicle.isCar != v.isCar || row.vehicle.number != v.number) continue;
      for (int w = 0; w < 2; ++w)
        EXPECT_TRUE(at(wash.wheelDirt[w], row.wheels[w])) << "wheel " << w;
      for (int k = 0; k < 6; ++k) {
        EXPECT_TRUE(at(wash.grass[k], row.grass[k])) << "tuft " << k;
        EXPECT_TRUE(at(wash.tyreFoam[k], row.tyreFoam[k])) << "tyre foam " << k;
      }
      // Only car 1 can get here with isCar set, as it is the one car among the given rows; the
      // body foam table would not fit another car.
      if (v.isCar) {
        for (int i = 0; i < 27; ++i)
          EXPECT_TRUE(at(wash.bodyFoam[i], kCarOneBodyFoam[i])) << "body foam " << i;
      }
    }
  }
}

}  // namespace
}  // namespace brimwash
