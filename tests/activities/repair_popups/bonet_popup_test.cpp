// The bonnet close-up: the dust, one screw per drag, the pours and the last tool, with the
// locks between them.
#include "activities/repair/bonet_popup.h"

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "tests/activities/repair_popups/popup_fixture.h"

namespace brimwash {
namespace {

using BonetRun = testing::PopupRun<BonetPopup>;
using testing::distanceTo;

bw::Vec2 vec2(PopupPoint p) { return {p.x, p.y}; }

// Where dish tool i shows, in the close-up's space.
bw::Vec2 toolGrip(const BonetRun& run, int i) {
  const bw::Sprite* tool = run.popup->dishTools[i];
  const bw::Rect box = tool->boundingBox();
  return run.popup->worldToLocal(tool->parent()->localToWorld({box.midX(), box.midY()}));
}

// Lets the dish slide in (after 0.5 s) and come to rest.
void waitForDish(BonetRun& run) { run.driver.wait(1.2); }

// Skips ahead to dish tool `tool` being the one offered.
void offer(BonetRun& run, int tool) {
  for (bw::Sprite* t : run.popup->dishTools) t->setOpacity(0);
  run.popup->dishTools[tool]->setOpacity(255);
}

// Holds the towel on `place`, rubbing to and fro, `contacts` moves.
void rub(BonetRun& run, bw::Vec2 place, int contacts) {
  for (int k = 0; k < contacts; ++k) run.move(place + bw::Vec2{k % 2 ? 2.0f : -2.0f, 0});
}

int towelSounds(const BonetRun& run) {
  return testing::count(run.driver.effectsStarted(), "towel.mp3");
}

TEST(BonetPopup, TheSharedDustPlaceWearsBothPatchesInSeventySixContacts) {
  BonetRun run;
  waitForDish(run);
  BonetPopup& popup = *run.popup;
  run.down(toolGrip(run, BonetPopup::kTowel));
  ASSERT_TRUE(popup.isToolHeld);
  rub(run, vec2(kDustPos[0]), 75);
  EXPECT_EQ(popup.dust[0]->opacity(), 30);
  EXPECT_EQ(popup.dust[4]->opacity(), 30);
  // The towel rubs at most one sound per 0.68 s: 75 frames give two.
  EXPECT_EQ(towelSounds(run), 2);
  rub(run, vec2(kDustPos[0]), 1);
  EXPECT_EQ(popup.dust[0]->opacity(), 0);
  EXPECT_EQ(popup.dust[4]->opacity(), 0);
  EXPECT_EQ(popup.dust[2]->opacity(), 255);  // far from the towel
  EXPECT_TRUE(popup.isToolHeld);             // three patches are left
}

TEST(BonetPopup, TheLastDustPatchLocksTouchesForTwoSecondsAndBringsTheScrewdriver) {
  BonetRun run;
  waitForDish(run);
  BonetPopup& popup = *run.popup;
  run.down(toolGrip(run, BonetPopup::kTowel));
  for (int k = 0; k < kDustCount; ++k)
    while (popup.dust[k]->opacity() != 0 && popup.isToolHeld) rub(run, vec2(kDustPos[k]), 1);
  EXPECT_FALSE(popup.isToolHeld);
  EXPECT_TRUE(popup.isTouchLocked());
  EXPECT_EQ(popup.dishTools[BonetPopup::kTowel]->opacity(), 0);
  run.up({650, 384});
  EXPECT_FALSE(run.driver.hasLogLine("Vec2(650,384)"));  // a touch end under the lock does nothing

  run.driver.wait(1.9);
  run.down(toolGrip(run, BonetPopup::kScrewdriver));
  EXPECT_FALSE(popup.isToolHeld) << "refused under the 2 s lock";
  run.up({0, 0});
  run.driver.wait(0.7);
  EXPECT_EQ(popup.dish->position(), vec2(kDishRestPos));
  EXPECT_EQ(popup.dishTools[BonetPopup::kScrewdriver]->opacity(), 255);
  EXPECT_EQ(popup.hint->tapHandSprite->position(), vec2(kDishHandPosLow));
  run.down(toolGrip(run, BonetPopup::kScrewdriver));
  EXPECT_TRUE(popup.isToolHeld);
  EXPECT_EQ(popup.dragTool->rotation(), kScrewdriverTilt);
}

int arrowsShown(const BonetPopup& popup) {
  int shown = 0;
  for (const HintAnimation* a : popup.arrowHints)
    shown += a->arrowSprite->position() != HintAnimation::kArrowPark;
  return shown;
}

int loosened(const BonetPopup& popup) {
  return int(std::count_if(popup.screws.begin(), popup.screws.end(),
                           [](auto* s) { return s->opacity() == BonetPopup::kLoosened; }));
}

TEST(BonetPopup, EachDragLoosensOneScrewAndLoosenedScrewsIgnoreTheTool) {
  BonetRun run;
  waitForDish(run);
  BonetPopup& popup = *run.popup;
  offer(run, BonetPopup::kScrewdriver);
  // Below screw 6, where the turned screwdriver covers no other screw.
  const bw::Vec2 belowScrew6 = vec2(kScrewPos[5]) + bw::Vec2{0, -40};

  run.down(toolGrip(run, BonetPopup::kScrewdriver));
  run.driver.advanceFrames(2);
  EXPECT_EQ(arrowsShown(popup), kScrewCount);
  run.move(belowScrew6);
  EXPECT_EQ(popup.screws[5]->opacity(), BonetPopup::kLoosened);
  EXPECT_EQ(loosened(popup), 1);
  EXPECT_FALSE(popup.isToolHeld);
  EXPECT_EQ(popup.dragTool->position(), vec2(kScrewPos[5]) + vec2(kScrewdriverOffset));
  run.up(belowScrew6);

  // The copy wiggles on the screw for 1 s; the dish tool, invisible meanwhile, stays offered.
  bw::Sprite* dishTool = popup.dishTools[BonetPopup::kScrewdriver];
  EXPECT_FALSE(dishTool->isVisible());
  EXPECT_EQ(dishTool->opacity(), 255);
  run.driver.wait(0.9);
  EXPECT_EQ(popup.screws[5]->imageFile(), "R_Bonet_BonetScroo_1.png");
  run.driver.wait(0.2);
  EXPECT_EQ(popup.screws[5]->imageFile(), "R_Bonet_BonetScroo_0.png");
  EXPECT_TRUE(dishTool->isVisible());
  EXPECT_EQ(popup.dragTool->parent(), nullptr);

  // The next drag: the arrows skip the loosened screw, which ignores the tool.
  run.down(toolGrip(run, BonetPopup::kScrewdriver));
  run.driver.advanceFrames(2);
  EXPECT_EQ(arrowsShown(popup), kScrewCount - 1);
  EXPECT_EQ(popup.arrowHints[5]->arrowSprite->position(), HintAnimation::kArrowPark);
  run.move(belowScrew6);
  EXPECT_TRUE(popup.isToolHeld) << "a loosened screw takes no tool";
  // On screw 6 the tool also covers screw 5, the one still fastened, and takes it.
  run.move(vec2(kScrewPos[5]));
  EXPECT_EQ(popup.screws[4]->opacity(), BonetPopup::kLoosened);
  EXPECT_EQ(loosened(popup), 2);
}

TEST(BonetPopup, TheInvisibleScrewdriverCanBeTakenAgainDuringTheWiggle) {
  BonetRun run;
  waitForDish(run);
  BonetPopup& popup = *run.popup;
  offer(run, BonetPopup::kScrewdriver);
  run.down(toolGrip(run, BonetPopup::kScrewdriver));
  run.move(vec2(kScrewPos[5]));
  run.up(vec2(kScrewPos[5]));
  bw::RefPtr<bw::Sprite> wiggling = popup.dragTool;
  run.down(toolGrip(run, BonetPopup::kScrewdriver));
  EXPECT_TRUE(popup.isToolHeld);
  EXPECT_NE(popup.dragTool, wiggling);
}

TEST(BonetPopup, AToolReleasedAwayFromItsTargetGoesBackToTheDish) {
  BonetRun run;
  waitForDish(run);
  BonetPopup& popup = *run.popup;
  run.down(toolGrip(run, BonetPopup::kTowel));
  bw::RefPtr<bw::Sprite> copy = popup.dragTool;
  run.move({1000, 200});
  run.up({1000, 200});
  EXPECT_FALSE(popup.isToolHeld);
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_TRUE(popup.dishTools[BonetPopup::kTowel]->isVisible());
  EXPECT_EQ(popup.dishTools[BonetPopup::kTowel]->tag(), 0);
  EXPECT_EQ(popup.hint->tapHandSprite->position(), vec2(kDishHandPos));
  EXPECT_TRUE(run.driver.hasLogLine("Vec2(1000,200)"));
}

// --- The steps ----------------------------------------------------------------------------------

// The places as described, written here once rather than read from the game's table.
const bw::Vec2 kDust[5] = {{435, 373}, {526, 338}, {698, 390}, {612, 342}, {435, 373}};
const bw::Vec2 kScrews[6] = {{732, 592}, {742, 516}, {750, 440},
                             {506, 592}, {496, 518}, {488, 442}};
const bw::Vec2 kDishRest{-50, 200};
const bw::Vec2 kLastToolSpot{392, 534};

// Each step: where the finger takes the tool and the sound heard that long after the tool first
// does its work there; then, from the step's end (the last patch gone, the sixth screw loosened,
// a filler or the last spot reached), how long touches are refused, when the next tool is offered
// and when the dish comes back with which sound and hand.
struct Step {
  int tool;
  bw::Vec2 target;
  const char* sound;
  double soundAfter;
  double lock;  // 0: none
  int next;     // -1: the close-up closes
  double nextAfter;
  double awayAfter;  // the dish has left
  double dishAfter;  // and comes back
  const char* dishSound;
  bw::Vec2 hand;
};

void PrintTo(const Step& s, std::ostream* out) { *out << "tool " << s.tool + 1; }

// Picks up the step's tool from the dish and takes it to its target, until it does its work
// there (a patch loses dirt, a screw is taken, the tool is taken from the finger).
void reach(BonetRun& run, const Step& step) {
  waitForDish(run);
  offer(run, step.tool);
  run.down(toolGrip(run, step.tool));
  ASSERT_TRUE(run.popup->isToolHeld);
  run.move(step.target);
}

// Rubs every patch away with the towel held.
void rubAllDust(BonetRun& run) {
  for (int k = 0; k < 5; ++k)
    while (run.popup->dust[k]->opacity() != 0 && run.popup->isToolHeld) rub(run, kDust[k], 1);
}

// Reaches the target and finishes the step's work: every patch rubbed away, every screw taken
// one drag each; returns on the frame the step ends.
void finish(BonetRun& run, const Step& step) {
  reach(run, step);
  BonetPopup& popup = *run.popup;
  if (step.tool == BonetPopup::kTowel) {
    rubAllDust(run);
  } else if (step.tool == BonetPopup::kScrewdriver) {
    for (int k = 0; k < 6; ++k) {
      if (popup.screws[k]->opacity() != BonetPopup::kFastened) continue;
      run.up(kScrews[k]);
      run.driver.wait(1.1);
      run.down(toolGrip(run, BonetPopup::kScrewdriver));
      run.move(kScrews[k]);
    }
    // The sixth screw's wiggle ends the step.
    while (!popup.isTouchLocked()) run.driver.advanceFrames(1);
  }
}

class BonetStep : public ::testing::TestWithParam<Step> {};

TEST_P(BonetStep, SoundLockNextToolAndDish) {
  const Step step = GetParam();
  const auto reached = [step](BonetRun& run) { reach(run, step); };
  const auto ended = [step](BonetRun& run) { finish(run, step); };
  const auto sound = [](const char* file) {
    return [file](BonetRun& run) { return double(run.started(file)); };
  };
  const double frame = 1 / 60.0;
  const auto pickedUp = [step](BonetRun& run) {
    waitForDish(run);
    offer(run, step.tool);
    run.down(toolGrip(run, step.tool));
  };
  std::vector<testing::Timed<BonetPopup>> rows = {
      {"no step sound before the target is reached", pickedUp, sound(step.sound), {{0, 0}}},
      {"the step's sound", reached, sound(step.sound),
       step.soundAfter > 0 ? std::vector<testing::Sample>{{step.soundAfter - frame, 0},
                                                          {step.soundAfter + frame, 1}}
                           : std::vector<testing::Sample>{{0, 1}}},
      {"touches refused for the step's lock",
       ended,
       [](BonetRun& run) { return double(run.popup->isTouchLocked()); },
       {{std::max(0.0, step.lock - frame), step.lock > 0 ? 1.0 : 0.0}, {step.lock + frame, 0}}},
  };
  if (step.next >= 0) {
    rows.push_back(
        {"the next tool offered",
         ended,
         [step](BonetRun& run) { return double(run.popup->dishTools[step.next]->opacity()); },
         {{step.nextAfter - frame, 0}, {step.nextAfter + frame, 255}}});
    // Heard before: the close-up's opening and the dish's first entry, or the dish's exit.
    const double before = std::string(step.dishSound) == "panel_come.mp3" ? 2 : 1;
    rows.push_back({"the dish back with its sound",
                    ended,
                    sound(step.dishSound),
                    {{step.dishAfter - frame, before}, {step.dishAfter + frame, before + 1}}});
    rows.push_back({"the dish away at (-800, 200)",
                    ended,
                    [](BonetRun& run) {
                      return testing::isAt(run.popup->dish, {-800, 200});
                    },
                    {{step.awayAfter - frame, 0}, {step.awayAfter + frame, 1}}});
    rows.push_back({"the dish at rest 0.5 s later",
                    ended,
                    [](BonetRun& run) { return testing::isAt(run.popup->dish, kDishRest); },
                    {{step.dishAfter + 0.483, 0}, {step.dishAfter + 0.517, 1}}});
    rows.push_back(
        {"the hand on the dish 0.6 s later",
         ended,
         [step](BonetRun& run) { return testing::handShowsAt(run.popup->hint, step.hand); },
         {{step.dishAfter + 0.583, 0}, {step.dishAfter + 0.617, 1}}});
    rows.push_back(
        {"the finished tool gone from the dish",
         ended,
         [step](BonetRun& run) { return double(run.popup->dishTools[step.tool]->opacity()); },
         {{step.nextAfter + frame, 0}}});
  } else {
    rows.push_back({"the close-up shrinks with its sound",
                    ended,
                    sound("pop_up_close.mp3"),
                    {{1 - frame, 0}, {1 + frame, 1}}});
    rows.push_back({"in 0.5 s, and is gone",
                    ended,
                    [](BonetRun& run) { return double(run.isOpen()); },
                    {{1.483, 1}, {1.517, 0}}});
  }
  testing::expectTimed<BonetPopup>(rows);
}

// The oil and water steps: the dish leaves with its sound when the pour is done, 4 s after the
// can reached its filler, and comes back with the entry's.
INSTANTIATE_TEST_SUITE_P(
    Steps, BonetStep,
    ::testing::Values(
        Step{BonetPopup::kTowel,
             {698, 390},
             "towel.mp3",
             0,
             2,
             BonetPopup::kScrewdriver,
             1,
             0.5,
             2,
             "pop_up_close.mp3",
             {248, 281}},
        Step{BonetPopup::kScrewdriver,
             {732, 592},
             "screw pull from tyre.mp3",
             0,
             2,
             BonetPopup::kOilCan,
             1,
             0.5,
             2,
             "pop_up_close.mp3",
             {248, 281}},
        Step{BonetPopup::kOilCan,
             {864, 607},
             "water pour.mp3",
             1,
             6,
             BonetPopup::kWaterCan,
             6,
             4.5,
             6,
             "panel_come.mp3",
             {248, 291}},
        Step{BonetPopup::kWaterCan,
             {449, 212},
             "water pour.mp3",
             1,
             0,
             BonetPopup::kLastTool,
             5,
             4.5,
             5,
             "panel_come.mp3",
             {248, 291}},
        Step{BonetPopup::kLastTool, {417, 559}, "plunger put.mp3", 0, 1, -1, 0, 0, 0, "", {}}));

// A pouring can stands 100 left of and 100 above its filler and turns to 90 degrees, its stream
// starting above the filler; the cap hops aside while it pours and back after 3 s.
TEST(BonetPopup, ThePouringCanStandsOverItsFillerWithTheStreamAboveIt) {
  const struct {
    int tool;
    PopupPoint filler;
    const char* picture;
    bw::Vec2 streamAt;  // in the can's own picture
    float streamScale;
  } cases[] = {{BonetPopup::kOilCan, kOilLidPos, "particle_oil.png", {72, 159}, 0.5f},
               {BonetPopup::kWaterCan, kWaterCapPos, "Greydot.png", {27, 132}, 0.7f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picture);
    BonetRun run;
    waitForDish(run);
    BonetPopup& popup = *run.popup;
    offer(run, c.tool);
    run.down(toolGrip(run, c.tool));
    run.move(vec2(c.filler));
    ASSERT_FALSE(popup.isToolHeld);
    bw::RefPtr<bw::Sprite> can = popup.dragTool;
    EXPECT_EQ(can->position(), vec2(c.filler) + vec2(kPourOffset));
    bw::Sprite* cap = c.tool == BonetPopup::kOilCan ? popup.oilLid : popup.waterCap;
    run.driver.wait(0.3);
    EXPECT_EQ(cap->position(), vec2(kCapAsidePos));

    run.driver.wait(0.8);
    EXPECT_EQ(can->rotation(), kPourTilt);
    ASSERT_EQ(can->childCount(), 1u);
    auto* stream = dynamic_cast<bw::ParticleSystem*>(can->children()[0].get());
    ASSERT_NE(stream, nullptr);
    ASSERT_NE(stream->texture(), nullptr);
    EXPECT_EQ(stream->texture()->name(), c.picture);
    EXPECT_EQ(stream->position(), c.streamAt);
    EXPECT_EQ(stream->scale(), c.streamScale);
    EXPECT_EQ(stream->rotation(), -90);
    const bw::Vec2 spout = popup.worldToLocal(stream->localToWorld({0, 0}));
    EXPECT_NEAR(spout.x, c.filler.x, 45) << "the stream falls on the filler";
    EXPECT_GT(spout.y, c.filler.y + 20);
    EXPECT_LT(spout.y, c.filler.y + 160);

    run.driver.wait(3.2);
    EXPECT_EQ(cap->position(), vec2(c.filler));
    EXPECT_EQ(can->parent(), nullptr);
  }
}

using BonetTimed = testing::Timed<BonetPopup>;

// Picks up `tool` from the dish at rest and takes it to `target`.
void takeTo(BonetRun& run, int tool, bw::Vec2 target) {
  waitForDish(run);
  offer(run, tool);
  run.down(toolGrip(run, tool));
  run.move(target);
}

TEST(BonetPopup, Timeline) {
  const auto none = [](BonetRun&) {};
  const auto towelOn = [](BonetRun& run) { takeTo(run, BonetPopup::kTowel, kDust[2]); };
  // Each reading rubs once more, 4 points right of the first contact.
  const auto rubbing = [](std::function<double(BonetRun&)> read) {
    return [read](BonetRun& run) {
      run.driver.touchMove(run.world(kDust[2] + bw::Vec2{4, 0}));
      return read(run);
    };
  };
  const auto dustGone = [](BonetRun& run) {
    takeTo(run, BonetPopup::kTowel, kDust[0]);
    rubAllDust(run);
  };
  const auto screwTaken = [](BonetRun& run) { takeTo(run, BonetPopup::kScrewdriver, kScrews[0]); };
  const auto oil = [](BonetRun& run) { takeTo(run, BonetPopup::kOilCan, {864, 607}); };
  const auto water = [](BonetRun& run) { takeTo(run, BonetPopup::kWaterCan, {449, 212}); };
  const auto can = [](BonetRun& run) { return run.popup->dragTool.get(); };
  testing::expectTimed<BonetPopup>({
      {"the dish waits at (-800, 384) for 0.5 s, then slides in with its sound",
       none,
       [](BonetRun& run) { return double(run.started("panel_come.mp3")); },
       {{0.483, 1}, {0.517, 2}}},
      {"to rest at (-50, 200) in 0.5 s",
       none,
       [](BonetRun& run) { return distanceTo(run.popup->dish, kDishRest); },
       {{0.483, std::hypot(750, 184)}, {1.017, 0}},
       0.01},
      {"the hand shows on the dish after 0.6 s",
       none,
       [](BonetRun& run) {
         return testing::handShowsAt(run.popup->hint, {248, 291});
       },
       {{0.583, 0}, {0.617, 1}}},
      {"the towel's sound at most once in 0.68 s",
       towelOn,
       rubbing([](BonetRun& run) { return double(towelSounds(run)); }),
       {{0.667, 1}, {0.683, 2}}},
      {"the splash follows the towel at most once in 0.8 s, 5 left of its box's middle",
       towelOn,
       rubbing([](BonetRun& run) { return double(run.popup->mopParticle->positionX()); }),
       {{0.783, 698 - 5}, {0.817, 702 - 5}}},
      {"and 28 above its box's bottom",
       towelOn,
       [](BonetRun& run) {
         return run.popup->mopParticle->positionY() - run.popup->dragTool->boundingBox().minY();
       },
       {{0, 28}}},
      {"the towel slides 1000 right in 0.5 s once the dust is gone",
       dustGone,
       [](BonetRun& run) { return run.popup->dragTool->positionX() - run.popup->touchPoint.x; },
       {{0, 0}, {0.25, 500}, {0.483, 1000 * 29 / 30.0}},
       0.01},
      {"and is gone",
       dustGone,
       [](BonetRun& run) { return double(run.popup->dragTool->parent() != nullptr); },
       {{0.483, 1}, {0.517, 0}}},
      {"the screwdriver wiggles by 10 degrees in 0.1 s, five times",
       screwTaken,
       [](BonetRun& run) { return double(run.popup->dragTool->rotation()); },
       {{0.1, -40}, {0.2, -30}, {0.9, -40}, {0.95, -35}}},
      {"and loosens its screw after 1 s",
       screwTaken,
       [](BonetRun& run) {
         return double(run.popup->screws[0]->imageFile() == "R_Bonet_BonetScroo_0.png");
       },
       {{0.983, 0}, {1.017, 1}}},
      {"with a burst on the screw",
       screwTaken,
       [](BonetRun& run) { return double(run.burstsAt(kScrews[0], 1000)); },
       {{0.983, 0}, {1.017, 1}}},
      {"and the screwdriver back in the dish",
       screwTaken,
       [](BonetRun& run) {
         return double(run.popup->dishTools[BonetPopup::kScrewdriver]->isVisible());
       },
       {{0.983, 0}, {1.017, 1}}},
      {"the oil lid hops aside to (909, 263) in 0.2 s, 50 high",
       oil,
       [](BonetRun& run) { return double(run.popup->oilLid->positionY()); },
       {{0.1, (607 + 263) / 2.0 + 50}, {0.2, 263}},
       0.01},
      {"and back home 4 s after the can reached it",
       oil,
       [](BonetRun& run) {
         return distanceTo(run.popup->oilLid, {864, 607});
       },
       {{3.983, std::hypot(45, 344)}, {4.2, 0}},
       0.01},
      {"the oil can turns to 90 degrees in 1 s",
       oil,
       [can](BonetRun& run) { return double(can(run)->rotation()); },
       {{0.5, 45}, {1, 90}},
       0.01},
      {"it pours for 3 s, then bursts on the lid",
       oil,
       [](BonetRun& run) {
         return double(run.burstsAt({864, 607}, 100));
       },
       {{3.983, 0}, {4.017, 1}}},
      {"and the dish leaves with its sound",
       oil,
       [](BonetRun& run) { return double(run.started("pop_up_close.mp3")); },
       {{3.983, 0}, {4.017, 1}}},
      {"the oil can is gone with the pour",
       oil,
       [](BonetRun& run) { return double(run.popup->dragTool->parent() != nullptr); },
       {{3.983, 1}, {4.017, 0}}},
      {"the water cap hops aside to (909, 263) in 0.2 s, 50 high",
       water,
       [](BonetRun& run) { return double(run.popup->waterCap->positionY()); },
       {{0.1, (212 + 263) / 2.0 + 50}, {0.2, 263}},
       0.01},
      {"and back home 4 s after the can reached it",
       water,
       [](BonetRun& run) {
         return distanceTo(run.popup->waterCap, {449, 212});
       },
       {{3.983, std::hypot(460, 51)}, {4.2, 0}},
       0.01},
      {"the water can turns to 90 degrees in 1 s",
       water,
       [can](BonetRun& run) { return double(can(run)->rotation()); },
       {{0.5, 45}, {1, 90}},
       0.01},
      {"it pours for 3 s, then bursts on the cap",
       water,
       [](BonetRun& run) {
         return double(run.burstsAt({449, 212}, 100));
       },
       {{3.983, 0}, {4.017, 1}}},
      {"a tool released away from its target has the hand back on the dish at once",
       [](BonetRun& run) {
         takeTo(run, BonetPopup::kTowel, {1000, 200});
         run.driver.touchUp(run.world(bw::Vec2{1000, 200}));
       },
       [](BonetRun& run) {
         return testing::handShowsAt(run.popup->hint, {248, 291});
       },
       {{0, 0}, {0.017, 1}}},
  });
}

// Holds `tool` with the box of its copy half a point short of `target`'s edge or half a point
// over it, coming from the left, the right or above, centred on the target the other way.
enum class From { kLeft, kRight, kAbove };

void bringTo(BonetRun& run, int tool, bw::Rect target, From from, bool past) {
  waitForDish(run);
  offer(run, tool);
  run.down(toolGrip(run, tool));
  const bw::Rect box = run.popup->dragTool->boundingBox();
  const float over = past ? 0.5f : -0.5f;
  bw::Vec2 centre{target.midX(), target.midY()};
  switch (from) {
    case From::kLeft: centre.x = target.minX() + over - box.width / 2; break;
    case From::kRight: centre.x = target.maxX() - over + box.width / 2; break;
    case From::kAbove: centre.y = target.maxY() - over + box.height / 2; break;
  }
  run.move(centre);
}

TEST(BonetPopup, Rules) {
  const auto boxOf = [](auto member) {
    return [member](BonetRun& run) { return (run.popup.get()->*member)->boundingBox(); };
  };
  const auto edge = [](int tool, std::function<bw::Rect(BonetRun&)> target, From from) {
    return [=](BonetRun& run, bool past) { bringTo(run, tool, target(run), from, past); };
  };
  const auto square = [](BonetRun&) { return bw::Rect{392, 534, 50, 50}; };
  const auto taken = [](BonetRun& run) { return !run.popup->isToolHeld; };
  testing::expectEdges<BonetPopup>({
      {"a patch goes at the 76th contact, not the 75th",
       [](BonetRun& run, bool past) {
         takeTo(run, BonetPopup::kTowel, kDust[2]);
         rub(run, kDust[2], 74 + past);
       },
       [](BonetRun& run) { return run.popup->dust[2]->opacity() == 0; }},
      {"the last tool takes to its square at (392, 534), 50 on a side, from the left",
       edge(BonetPopup::kLastTool, square, From::kLeft), taken},
      {"from the right", edge(BonetPopup::kLastTool, square, From::kRight), taken},
      {"from above", edge(BonetPopup::kLastTool, square, From::kAbove), taken},
      {"the oil can pours once its box meets the lid's",
       edge(BonetPopup::kOilCan, boxOf(&BonetPopup::oilLid), From::kLeft), taken},
      {"the water can once its box meets the cap's",
       edge(BonetPopup::kWaterCan, boxOf(&BonetPopup::waterCap), From::kAbove), taken},
      {"the screwdriver takes a screw once its box meets the screw's",
       edge(
           BonetPopup::kScrewdriver,
           [](BonetRun& run) { return run.popup->screws[0]->boundingBox(); }, From::kRight),
       [](BonetRun& run) { return run.popup->screws[0]->opacity() == BonetPopup::kLoosened; }},
  });

  {
    SCOPED_TRACE("a contact wears a patch by 3; a gone patch bursts and praises");
    BonetRun run;
    takeTo(run, BonetPopup::kTowel, kDust[2]);
    EXPECT_EQ(run.popup->dust[2]->opacity(), 252);
    rub(run, kDust[2], 75);
    EXPECT_EQ(run.burstsAt(kDust[2], 1000), 1);
    EXPECT_EQ(run.praised(), 1);
  }
  // What the copy of each tool is picked up as, and where it stands once it works.
  const struct {
    int tool;
    float turn;
    bw::Vec2 target, standsAt;
  } copies[] = {{BonetPopup::kScrewdriver, -30, kScrews[0], kScrews[0] + bw::Vec2{-70, -30}},
                {BonetPopup::kOilCan, 0, {864, 607}, {764, 707}},
                {BonetPopup::kWaterCan, 0, {449, 212}, {349, 312}},
                {BonetPopup::kLastTool, 0, {417, 559}, kLastToolSpot}};
  for (const auto& c : copies) {
    SCOPED_TRACE("tool " + std::to_string(c.tool + 1));
    BonetRun run;
    waitForDish(run);
    offer(run, c.tool);
    run.down(toolGrip(run, c.tool));
    bw::RefPtr<bw::Sprite> copy = run.popup->dragTool;
    EXPECT_EQ(copy->rotation(), c.turn);
    EXPECT_EQ(copy->localZOrder(), 100);
    EXPECT_EQ(copy->tag(), c.tool);
    EXPECT_EQ(run.popup->dishTools[c.tool]->tag(), 10);
    EXPECT_EQ(run.started("TapSound.mp3"), 1);
    run.move(c.target);
    EXPECT_EQ(copy->position(), c.standsAt);
  }
  {
    SCOPED_TRACE("the last tool bursts on its spot and praises");
    BonetRun run;
    takeTo(run, BonetPopup::kLastTool, {417, 559});
    EXPECT_EQ(run.burstsAt(kLastToolSpot, 100), 1);
    EXPECT_EQ(run.praised(), 1);
  }
}

// The arrows each tool shows as it is picked up: one over each patch left, each screw still
// fastened, the lid, the cap or the last tool's spot, 50 above (read when the bob is back up).
TEST(BonetPopup, ArrowsOfEachTool) {
  const auto above = [](bw::Vec2 p) { return p + bw::Vec2{0, 50}; };
  const struct {
    int tool;
    std::vector<bw::Vec2> arrows;  // arrowHints[0], [1], ...; the others parked
  } cases[] = {
      {BonetPopup::kTowel,
       {above(kDust[0]), HintAnimation::kArrowPark, above(kDust[2]), above(kDust[3]),
        above(kDust[4])}},
      {BonetPopup::kScrewdriver,
       {above(kScrews[0]), above(kScrews[1]), HintAnimation::kArrowPark, above(kScrews[3]),
        above(kScrews[4]), above(kScrews[5])}},
      {BonetPopup::kOilCan, {{864, 657}}},
      {BonetPopup::kWaterCan, {{449, 262}}},
      {BonetPopup::kLastTool, {{394, 554}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("tool " + std::to_string(c.tool + 1));
    BonetRun run;
    waitForDish(run);
    // Patch 2 rubbed away and screw 3 loosened already: neither gets an arrow.
    run.popup->dust[1]->setOpacity(0);
    run.popup->screws[2]->setOpacity(BonetPopup::kLoosened);
    offer(run, c.tool);
    run.down(toolGrip(run, c.tool));
    run.driver.advanceFrames(60);
    for (int k = 0; k < BonetPopup::kArrowCount; ++k) {
      const bw::Vec2 expected = k < int(c.arrows.size()) ? c.arrows[k] : HintAnimation::kArrowPark;
      EXPECT_LT(distanceTo(run.popup->arrowHints[k]->arrowSprite, expected), 0.05) << "arrow " << k;
    }
  }
}

}  // namespace
}  // namespace brimwash
