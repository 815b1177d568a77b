// The repair's timeline as a table: every described time read on the running screen a frame
// before its edge and a frame after (the hand's delays, the input start, each tool's sound gate
// by its sound, the splash gate, the closing sequences of every phase, the touch lock after a
// phase, the slide of a finished tool and the page turn, when each close-up opens, the praise's
// guard, and the end with its burst, cheer and settings panel).
#include <functional>
#include <vector>

#include "app/effects.h"
#include "tests/activities/repair/repair_fixture.h"

namespace brimwash {
namespace {

using testing::count;
using testing::RepairRun;
using testing::Vehicle;

constexpr double kFrame = 1.0 / 60;

// A value read at a time after the moment a row starts from.
struct Sample {
  double seconds;
  double value;
};

// One described time: the moment it counts from (reached on a fresh screen, with no frame after
// it), what is read, and the reads around the edge.
struct Moment {
  const char* what;
  std::function<void(RepairRun&)> start;
  std::function<double(RepairRun&)> read;
  std::vector<Sample> samples;
  Vehicle vehicle{true, 1};
  double tolerance = 1e-3;
};

// Read a frame before `seconds` and a frame after it.
std::vector<Sample> edge(double seconds, double before, double after) {
  return {{seconds - kFrame, before}, {seconds + kFrame, after}};
}

std::vector<Sample> join(std::initializer_list<std::vector<Sample>> parts) {
  std::vector<Sample> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

void expectMoments(const std::vector<Moment>& moments) {
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    RepairRun run(m.vehicle);
    m.start(run);
    const uint64_t started = run.driver.frames();
    for (const Sample& sample : m.samples) {
      const uint64_t due = started + uint64_t(std::llround(sample.seconds * 60));
      ASSERT_GE(due, run.driver.frames()) << "samples go forward in time";
      run.driver.advanceFrames(due - run.driver.frames());
      EXPECT_NEAR(m.read(run), sample.value, m.tolerance) << "at " << sample.seconds << " s";
    }
  }
}

// --- Moments and reads -----------------------------------------------------------------------------

void nothing(RepairRun&) {}

// Tool i picked up and its first contact made: its sound (and splash) start now.
std::function<void(RepairRun&)> firstContact(int i) {
  return [i](RepairRun& run) {
    run.waitForTouches();
    run.offer(i);
    run.down(i);
    run.move(fingerFor(i, run.damage(i).front()->position()));
  };
}

// Tool i's phase completed by its last contact now.
std::function<void(RepairRun&)> finished(int i) {
  return [i](RepairRun& run) {
    run.waitForTouches();
    run.finishPhase(i);
  };
}

std::function<double(RepairRun&)> picksUp(int i) {
  return [i](RepairRun& run) { return run.picksUp(i) ? 1.0 : 0.0; };
}

std::function<double(RepairRun&)> handOn(int i) {
  return [i](RepairRun& run) { return run.handOn(i) ? 1.0 : 0.0; };
}

// One more contact of the held tool i on its first item; how often `sound` has started.
std::function<double(RepairRun&)> soundsOnContact(int i, const char* sound) {
  return [i, sound](RepairRun& run) {
    run.move(fingerFor(i, run.damage(i).front()->position()) + bw::Vec2{1, 0});
    return double(count(run.driver.effectsStarted(), sound));
  };
}

std::function<double(RepairRun&)> started(const char* sound) {
  return [sound](RepairRun& run) { return double(count(run.driver.effectsStarted(), sound)); };
}

// How far a closing sequence has come: tool `done` back dimmed, then tool `next` offered, then
// the tapping hand on it.
std::function<double(RepairRun&)> closing(int done, int next) {
  return [done, next](RepairRun& run) {
    const bw::Sprite& finished = run.tool(done);
    return double(finished.isVisible() && finished.opacity() == 150) +
           double(run.tool(next).opacity() == 255) + double(run.handOn(next));
  };
}

double popupOpen(RepairRun& run) { return run.screen().hasPopup() ? 1 : 0; }

double panelGone(RepairRun& run) {
  for (const bw::Sprite* tool : run.screen().tools)
    if (tool->opacity() != 0) return 0;
  return 1;
}

double nextShows(RepairRun& run) { return repairNextShows(run.screen()) ? 1 : 0; }

std::function<double(RepairRun&)> scaleOf(int i) {
  return [i](RepairRun& run) { return double(run.tool(i).scaleX()); };
}

// The towel's copy, counted from the puddle it finished on; -1 once it has left the screen.
double towelCopy(RepairRun& run) {
  const Repairing& r = run.screen();
  return r.dragTool->parent() ? r.dragTool->positionX() - r.oilPuddle->positionX() : -1;
}

// The bulb close-up's scale, 0 until it is there.
double popupScale(RepairRun& run) {
  const bw::Node* popup = run.screen().childByTag(Repairing::kPopupTag);
  return popup ? popup->scale() : 0;
}

void reachLamp(RepairRun& run) {
  run.waitForTouches();
  run.offer(1);
  run.down(1);
  run.move(run.screen().lampPart()->position());
}

void reachBattery(RepairRun& run) {
  run.waitForTouches();
  run.offer(6);
  run.down(6);
  run.move(run.screen().batterySprite->position());
}

std::function<void(RepairRun&)> panelCome(int index) {
  return [index](RepairRun& run) { run.screen().PanelCome(index); };
}

// A scratch that is not the last removed now: its praise has started its cool-down.
void oneScratchGone(RepairRun& run) {
  run.waitForTouches();
  run.offer(2);
  Repairing& r = run.screen();
  r.scratches[0]->setOpacity(Repairing::kRemovedBelow);
  run.down(2);
  run.move(fingerFor(2, r.scratches[0]->position()));
}

// --- The table ------------------------------------------------------------------------------------

TEST(RepairTimeline, EveryDescribedTimeAtItsEdge) {
  const char* towel = "towel.mp3";
  const char* brush = "Classroom_brush rub (2).mp3";
  const char* spray = "water spray.mp3";
  expectMoments({
      {"the hand shows on tool 1 0.6 s after creation", nothing, handOn(0), edge(0.6, 0, 1)},
      {"touches are taken from 2 s after creation", nothing, picksUp(0), edge(2.0, 0, 1)},

      // Each rubbing tool's sound, on its first contact and again once its gate has run.
      {"tool 1 plays the towel again after 0.68 s", firstContact(0), soundsOnContact(0, towel),
       join({{{0, 1}}, edge(0.68, 1, 2)})},
      {"tool 3 plays the brush again after 0.5 s", firstContact(2), soundsOnContact(2, brush),
       join({{{0, 1}}, edge(0.5, 1, 2)})},
      {"tool 4 plays the spray again after 1.08 s", firstContact(3), soundsOnContact(3, spray),
       join({{{0, 1}}, edge(1.08, 1, 2)})},
      {"tool 5 plays the brush again after 0.5 s", firstContact(4), soundsOnContact(4, brush),
       join({{{0, 1}}, edge(0.5, 1, 2)})},
      {"tool 6 plays the brush again after 0.5 s", firstContact(5), soundsOnContact(5, brush),
       join({{{0, 1}}, edge(0.5, 1, 2)})},
      {"tool 3's two pictures take turns every 0.1 s",
       [](RepairRun& run) {
         run.waitForTouches();
         run.offer(2);
         run.down(2);
       },
       [](RepairRun& run) {
         return run.screen().dragTool->imageFile() == "R_UseTools3_1.png" ? 1.0 : 0.0;
       },
       join({edge(0.1, 0, 1), edge(0.2, 1, 0)})},
      {"a touch is taken again once the towel's gate has run",
       [](RepairRun& run) {
         firstContact(0)(run);
         run.up();
       },
       picksUp(0), edge(0.68, 0, 1)},
      {"the splash can start again 0.8 s after it started", firstContact(0),
       [](RepairRun& run) { return double(run.screen().mopParticle->runningActionCount()); },
       edge(0.8, 1, 0)},

      // The closing sequences: the tool comes back dimmed, the next one is offered, and the hand
      // points at it 0.7 s later.
      {"after the puddle: tool 1 dimmed at 1 s, tool 2 at 2 s, the hand at 2.7 s", finished(0),
       closing(0, 1), join({edge(1.0, 0, 1), edge(2.0, 1, 2), edge(2.7, 2, 3)})},
      {"after the scratches: tool 3 at 0.5 s, tool 4 at 1.5 s, the hand at 2.2 s", finished(2),
       closing(2, 3), join({edge(0.5, 0, 1), edge(1.5, 1, 2), edge(2.2, 2, 3)})},
      {"after the welding marks: tool 4, then tool 5", finished(3), closing(3, 4),
       join({edge(0.5, 0, 1), edge(1.5, 1, 2), edge(2.2, 2, 3)})},
      {"after the spray stains: tool 5, then tool 6", finished(4), closing(4, 5),
       join({edge(0.5, 0, 1), edge(1.5, 1, 2), edge(2.2, 2, 3)})},
      {"after the metal dirt on a car: tool 6, then tool 7", finished(5), closing(5, 6),
       join({edge(0.5, 0, 1), edge(1.5, 1, 2), edge(2.2, 2, 3)})},
      {"after the metal dirt on a motorbike the panel goes at 1.5 s",
       finished(5),
       panelGone,
       edge(1.5, 0, 1),
       {false, 4}},
      {"a motorbike's settings panel opens 2.5 s after its metal dirt",
       finished(5),
       nextShows,
       edge(2.5, 0, 1),
       {false, 4}},
      {"a finished phase holds touches off for 2 s, though tool 4 is offered at 1.5 s", finished(2),
       picksUp(3), join({{{1.6, 0}}, edge(2.0, 0, 1)})},
      {"the finished towel slides 1000 right in 0.5 s and goes",
       finished(0),
       towelCopy,
       join({{{0.25, 500}}, edge(0.5, 1000 * 29.0 / 30, -1)}),
       {true, 1},
       0.01},
      {"the page turns 1.5 s after the welding marks: tools 1 to 4 go", finished(3), scaleOf(0),
       edge(1.5, 1, 0)},
      {"... and tools 5 to 7 grow to full size in 0.2 s", finished(3), scaleOf(6),
       join({{{1.5 - kFrame, 0}, {1.6, 0.5}}, edge(1.7, 11.0 / 12, 1)})},

      // The close-ups.
      {"the bulb close-up opens 0.5 s after tool 2 reaches the lamp", reachLamp, popupOpen,
       edge(0.5, 0, 1)},
      {"... and tool 2 stays on the lamp until then", reachLamp,
       [](RepairRun& run) {
         const Repairing& r = run.screen();
         return double(r.dragTool->parent() && r.dragTool->position() == r.lampPart()->position());
       },
       edge(0.5, 1, 0)},
      {"... and grows in 0.5 s", reachLamp, popupScale,
       join({edge(0.5, 0, 1.0 / 30), {{0.75, 0.5}}, edge(1.0, 29.0 / 30, 1)})},
      {"... and its sound then", reachLamp, started("panel_come.mp3"), edge(0.5, 0, 1)},
      {"the bonnet close-up opens as tool 7 reaches the battery",
       reachBattery,
       popupOpen,
       {{0, 1}}},
      {"... and its sound comes with the next frame",
       reachBattery,
       started("panel_come.mp3"),
       {{0, 0}, {2 * kFrame, 1}}},
      {"the battery close-up opens 1 s after the bonnet close-up reports", panelCome(6), popupOpen,
       edge(1.0, 0, 1)},
      {"the repaired lamp offers tool 3 with the hand on it at once",
       panelCome(2),
       handOn(2),
       {{2 * kFrame, 1}}},
      {"a tool released early waits with the hand on it at once",
       [](RepairRun& run) {
         run.waitForTouches();
         run.down(0);
         run.move({700, 600});
         run.up();
       },
       handOn(0),
       {{2 * kFrame, 1}}},

      // Praise and the end.
      {"a removed item's praise holds the next one back for 3 s on the repair layer",
       oneScratchGone, [](RepairRun& run) { return double(run.screen().runningActionCount()); },
       edge(3.0, 1, 0)},
      {"the end opens the settings panel after 1 s", panelCome(7), nextShows, edge(1.0, 0, 1)},
      {"... with the celebration's cheer", panelCome(7), started("cheer.mp3"), edge(1.0, 0, 1)},
      {"... while the panel slides out 800 left",
       panelCome(7),
       [](RepairRun& run) { return double(run.screen().panelLayer->positionX()); },
       {{0.6, -800}}},
      {"... with its sound at once", panelCome(7), started("pop_up_close.mp3"), {{2 * kFrame, 1}}},
  });
}

}  // namespace
}  // namespace brimwash
