// The run: the road's speed at any frame rate, the crash and the game over 1.5 s later, only
// the first contact counting, the fuel drain and the empty tank, a can refilling the tank, and
// the finish.
#include <cmath>

#include "engine/particles/particle_system.h"
#include "engine/widgets/menu_item.h"
#include "engine/widgets/progress_bar.h"
#include "app/setting_panel.h"
#include "tests/activities/racing/racing_fixture.h"

namespace brimwash {
namespace {

using testing::RacingRun;
using testing::Vehicle;

// Engine frames of 1/fps s, as a headless loop at that rate would run them.
void runAt(double fps, double seconds) {
  const int frames = int(std::lround(seconds * fps));
  for (int i = 0; i < frames; ++i) bw::Stage::instance().advance(1.0 / fps);
}

TEST(RacingRoad, MovesFiveHundredPointsASecondAtThirtySixtyAndOneHundredTwentyFrames) {
  for (const double fps : {30.0, 60.0, 120.0}) {
    SCOPED_TRACE(fps);
    RacingRun run;
    runAt(fps, testing::kRunStart);
    EXPECT_EQ(run.trackY(), 0);
    runAt(fps, 1.0);
    EXPECT_NEAR(run.trackY(), -500, 1);
    runAt(fps, 2.0);
    EXPECT_NEAR(run.trackY(), -1500, 1);
  }
}

bw::Node* blast(const RacingRun& run) {
  for (bw::Node* node : run.driver.findByType("ParticleSystem"))
    if (static_cast<bw::ParticleSystem*>(node)->file() == "BombBlast.plist") return node;
  return nullptr;
}

// Runs until the run ends; false if it did not within `seconds`.
bool driveUntilOver(RacingRun& run, double seconds) {
  for (int i = 0; i < int(seconds * 60) && !run.screen().isRaceOver; ++i)
    run.driver.advanceFrames(1);
  return run.screen().isRaceOver;
}

TEST(RacingCrash, StayingInTheMiddleLaneHitsTheStepTwoObstacleAndTheGameOverComesLater) {
  RacingRun run;
  run.startRun();
  ASSERT_TRUE(driveUntilOver(run, 15));
  const RacingView& race = run.screen();
  const bw::Sprite* obstacle = race.crashObjects2[0].get();
  // Its centre has just entered the vehicle's box.
  EXPECT_NEAR(obstacle->positionY() + race.trackLayer->positionY(),
              race.vehicleSprite->boundingBox().maxY(), 1);
  EXPECT_GT(obstacle->runningActionCount(), 0u);
  EXPECT_EQ(run.effectCount("germ kill 1.mp3"), 1);
  bw::Node* effect = blast(run);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->position(), race.vehicleSprite->position());
  EXPECT_EQ(effect->parent(), &race);
  EXPECT_EQ(effect->localZOrder(), 2);
  EXPECT_FALSE(race.isScheduled("Layermovement"));
  EXPECT_EQ(race.fuelBar->runningActionCount(), 0u);

  // Stopped at once; the game-over picture and the restart button 1.5 s later.
  const float y = race.trackLayer->positionY();
  run.driver.wait(1.4);
  EXPECT_EQ(race.trackLayer->positionY(), y);
  EXPECT_FALSE(race.dimOverlay->isVisible());
  EXPECT_EQ(run.count("RacingView_Number_GameOver.png"), 0);
  EXPECT_FALSE(race.doneButton->isVisible());
  run.driver.wait(0.15);
  EXPECT_TRUE(race.dimOverlay->isVisible());
  ASSERT_EQ(run.count("RacingView_Number_GameOver.png"), 1);
  EXPECT_EQ(race.resultSprite->position(), bw::Vec2(650, 400));
  EXPECT_EQ(race.resultSprite->localZOrder(), 40);
  EXPECT_TRUE(race.doneButton->isVisible());
  EXPECT_FALSE(race.settingPanel->items[4]->isVisible());
}

TEST(RacingCrash, OnlyTheFirstContactEndsTheRun) {
  RacingRun run;
  run.startRun();
  RacingView& race = run.screen();
  // Two obstacles of both lists meet the vehicle in the same step.
  bw::Sprite* first = race.crashObjects2[1].get();
  bw::Sprite* second = race.crashObjects1[1].get();
  const float ahead = race.vehicleSprite->boundingBox().maxY() - race.trackLayer->positionY() + 20;
  first->setPosition(679, ahead);
  second->setPosition(679, ahead);
  ASSERT_TRUE(driveUntilOver(run, 1));
  EXPECT_GT(first->runningActionCount(), 0u);
  EXPECT_EQ(second->runningActionCount(), 0u);
  run.driver.wait(2);
  EXPECT_EQ(run.effectCount("germ kill 1.mp3"), 1);
  EXPECT_EQ(run.driver.findByType("ParticleSystem").size(), 1u);
  EXPECT_EQ(run.count("RacingView_Number_GameOver.png"), 1);
}

TEST(RacingFuel, DrainsAUnitEveryFourTenthsOfASecondAndAnEmptyTankEndsTheRunAtOnce) {
  RacingRun run;
  RacingView& race = run.screen();
  // No obstacle and no can on this road.
  for (auto* list : {&race.fuelCans, &race.crashObjects2, &race.crashObjects1})
    for (const bw::RefPtr<bw::Sprite>& object : *list) object->setPositionX(-1000);
  run.startRun();
  run.driver.wait(10.0);
  EXPECT_NEAR(race.fuelBar->percentage(), 75, 1);

  ASSERT_TRUE(driveUntilOver(run, 31));
  const double drove = run.driver.time() - testing::kRunStart;
  EXPECT_NEAR(drove, 40, 0.1);
  EXPECT_LT(race.trackLayer->positionY(), -19900);
  EXPECT_GT(race.trackLayer->positionY(), race.finishY());
  // In the same frame: the veil, the game-over picture and the restart button; no blast.
  EXPECT_TRUE(race.dimOverlay->isVisible());
  EXPECT_EQ(run.count("RacingView_Number_GameOver.png"), 1);
  EXPECT_TRUE(race.doneButton->isVisible());
  EXPECT_EQ(blast(run), nullptr);
  EXPECT_EQ(run.effectCount("germ kill 1.mp3"), 0);
  const float y = race.trackLayer->positionY();
  run.driver.wait(1);
  EXPECT_EQ(race.trackLayer->positionY(), y);
}

TEST(RacingFuel, ACanTakenWithANearlyEmptyTankFillsItOnce) {
  RacingRun run;
  run.startRun();
  RacingView& race = run.screen();
  race.fuel = 3;
  bw::Sprite* can = race.fuelCans[2].get();
  run.putUnderVehicle(can, 1);
  can->setPositionY(can->positionY() + race.vehicleSprite->contentSize().height / 2 + 5);
  run.driver.advanceFrames(3);
  EXPECT_EQ(race.fuel, 100);
  EXPECT_EQ(run.effectCount("PARTICLE 1.mp3"), 1);
  run.driver.wait(0.25);
  EXPECT_EQ(can->opacity(), 0);
  // The gauge shows the full tank at its next step, and the can is not taken again.
  run.driver.wait(0.4);
  EXPECT_GE(race.fuelBar->percentage(), 98);
  run.driver.wait(1.5);
  EXPECT_EQ(run.effectCount("PARTICLE 1.mp3"), 1);
}

TEST(RacingFinish, StopsAtTheEndOfTheRoadAndOpensTheSettingsPanel) {
  RacingRun run({false, 3});
  run.startRun();
  RacingView& race = run.screen();
  const float finish = race.finishY();
  race.vehicleSprite->setPositionX(442);  // the left lane is clear at the end
  race.trackLayer->setPositionY(finish + 100);
  ASSERT_TRUE(driveUntilOver(run, 1));
  EXPECT_EQ(race.trackLayer->positionY(), finish);
  EXPECT_FALSE(race.isScheduled("Layermovement"));
  EXPECT_TRUE(race.dimOverlay->isVisible());
  ASSERT_NE(race.resultSprite, nullptr);
  EXPECT_EQ(race.resultSprite->imageFile(), "RacingView_Number_Finish.png");
  EXPECT_EQ(race.resultSprite->position(), bw::Vec2(650, 250));
  EXPECT_EQ(run.effectCount("cheer.mp3"), 1);
  EXPECT_FALSE(run.driver.findByType("ParticleSystem").empty());
  run.driver.wait(1.6);
  EXPECT_TRUE(race.settingPanel->items[4]->isVisible());
  EXPECT_FALSE(race.doneButton->isVisible());
  EXPECT_EQ(run.count("RacingView_Number_GameOver.png"), 0);
  EXPECT_EQ(race.trackLayer->positionY(), finish);
}

}  // namespace
}  // namespace brimwash
