// The bonnet close-up: the dust, one screw per drag, the pours and the last tool, with the
// locks between them.
#include "activities/repair/bonet_popup.h"

#include <algorithm>

#include "engine/particles/particle_system.h"
#include "tests/activities/repair_popups/popup_fixture.h"

namespace brimwash {
namespace {

using BonetRun = testing::PopupRun<BonetPopup>;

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
  const auto started = run.driver.effectsStarted();
  return int(std::count(started.begin(), started.end(), "towel.mp3"));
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

// The pours and the last tool: where the tool goes, how long touches are refused, and what is
// offered next.
struct Step {
  int tool;
  PopupPoint target;
  float lock;  // 0: none
  int next;    // the tool offered next; -1: the close-up closes
  float nextAfter;
};

void PrintTo(const Step& s, std::ostream* out) { *out << "tool " << s.tool + 1; }

class BonetStep : public ::testing::TestWithParam<Step> {};

TEST_P(BonetStep, LocksAndOffersTheNextTool) {
  const Step step = GetParam();
  BonetRun run;
  waitForDish(run);
  BonetPopup& popup = *run.popup;
  offer(run, step.tool);
  run.down(toolGrip(run, step.tool));
  ASSERT_TRUE(popup.isToolHeld);
  // Across the bay to the target, until the close-up takes the tool.
  const bw::Vec2 from = toolGrip(run, step.tool), to = vec2(step.target);
  for (int k = 1; k <= 30 && popup.isToolHeld; ++k) run.move(from + (to - from) * (k / 30.0f));
  ASSERT_FALSE(popup.isToolHeld);
  run.up(to);

  double elapsed = 0;
  if (step.lock > 0) {
    run.driver.wait(step.lock - 0.1);
    EXPECT_TRUE(popup.isTouchLocked());
    run.driver.wait(0.15);
    elapsed = step.lock + 0.05;
  }
  EXPECT_FALSE(popup.isTouchLocked());
  if (step.next < 0) {
    run.driver.wait(0.6);
    EXPECT_FALSE(run.isOpen());
    return;
  }
  run.driver.wait(std::max(0.0, step.nextAfter + 0.05 - elapsed));
  EXPECT_EQ(popup.dishTools[step.next]->opacity(), 255);
  EXPECT_EQ(popup.dishTools[step.tool]->opacity(), 0);
  run.driver.wait(0.6);
  EXPECT_EQ(popup.dish->position(), vec2(kDishRestPos));
}

INSTANTIATE_TEST_SUITE_P(
    Pours, BonetStep,
    ::testing::Values(Step{BonetPopup::kOilCan, kOilLidPos, 6, BonetPopup::kWaterCan, 6},
                      Step{BonetPopup::kWaterCan, kWaterCapPos, 0, BonetPopup::kLastTool, 5},
                      Step{BonetPopup::kLastTool, {417, 559}, 1, -1, 0}));

// A pouring can stands 100 left of and 100 above its filler and turns to 90 degrees, its stream
// starting above the filler; the cap hops aside while it pours and back after 3 s.
TEST(BonetPopup, ThePouringCanStandsOverItsFillerWithTheStreamAboveIt) {
  const struct {
    int tool;
    PopupPoint filler;
    const char* picture;
  } cases[] = {{BonetPopup::kOilCan, kOilLidPos, "particle_oil.png"},
               {BonetPopup::kWaterCan, kWaterCapPos, "Greydot.png"}};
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
    const bw::Vec2 spout = popup.worldToLocal(stream->localToWorld({0, 0}));
    EXPECT_NEAR(spout.x, c.filler.x, 45) << "the stream falls on the filler";
    EXPECT_GT(spout.y, c.filler.y + 20);
    EXPECT_LT(spout.y, c.filler.y + 160);

    run.driver.wait(3.2);
    EXPECT_EQ(cap->position(), vec2(c.filler));
    EXPECT_EQ(can->parent(), nullptr);
  }
}

}  // namespace
}  // namespace brimwash
