// Lane changes by the three bands, on the finger's lift, with the log line; touches refused
// during the countdown and after the run; the restart button and the new run it begins.
#include "engine/widgets/menu_item.h"
#include "app/setting_panel.h"
#include "tests/activities/racing/racing_fixture.h"

namespace brimwash {
namespace {

using testing::RacingRun;

std::string logLine(float x, float y) {
  char line[64];
  std::snprintf(line, sizeof line, "Vec2(%.0f,%.0f)", x, y);
  return line;
}

TEST(RacingLanes, TheBandsPickTheLaneOnTheFingersLift) {
  // Every band's edges and a point either side: 318 to 558, 543 to 783 (its part below 558 is
  // the left band's) and 785 to 1025.
  const struct {
    float x;
    float laneX;  // 0: the vehicle stays where it was (the middle lane)
  } kCases[] = {{300, 0},   {317, 0},   {318, 442},  {319, 442},  {442, 442},
                {542, 442}, {543, 442}, {544, 442},  {550, 442},  {557, 442},
                {558, 442}, {559, 679}, {782, 679},  {783, 679},  {784, 0},
                {785, 915}, {786, 915}, {1024, 915}, {1025, 915}, {1026, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.x);
    RacingRun run;
    run.startRun();
    const bw::Vec2 point{c.x, 500};
    run.driver.touchDown(run.world(point));
    run.driver.advanceFrames(1);
    EXPECT_EQ(run.vehicleX(), 679);  // not on the touch
    run.driver.touchUp(run.world(point));
    EXPECT_EQ(run.vehicleX(), c.laneX == 0 ? 679 : c.laneX);
    EXPECT_EQ(run.effectCount("TapSound.mp3"), c.laneX == 0 ? 0 : 1);
    EXPECT_TRUE(run.driver.hasLogLine(logLine(c.x, 500)));
  }
}

TEST(RacingLanes, TheBandsKeepToTheDesignHeight) {
  // A 4:3 screen shows 207 points above the design area: a touch there picks no lane.
  for (const float y : {768.0f, 769.0f}) {
    SCOPED_TRACE(y);
    RacingRun run({true, 1}, testing::activityOptions({2048, 1536}));
    run.startRun();
    run.tap({915, y});
    EXPECT_EQ(run.vehicleX(), y <= 768 ? 915 : 679);
  }
  EXPECT_EQ(RacingView::laneForTouch({915, 0}), 2);
  EXPECT_EQ(RacingView::laneForTouch({915, 768}), 2);
  EXPECT_EQ(RacingView::laneForTouch({915, 800}), -1);
  EXPECT_EQ(RacingView::laneForTouch({915, -1}), -1);
}

TEST(RacingLanes, TheFirstTouchHidesTheStartHint) {
  RacingRun run;
  run.startRun();
  const bw::Sprite* hand = run.screen().hint->tapHandSprite;
  EXPECT_EQ(hand->position(), bw::Vec2(915, 200));
  run.tap({442, 300});
  EXPECT_NE(hand->position(), bw::Vec2(915, 200));
}

TEST(RacingLanes, NoLaneChangeDuringTheCountdown) {
  RacingRun run;
  for (double at : {0.2, 2.0, 4.8}) {
    run.driver.wait(at - run.driver.time());
    run.tap({442, 400});
    EXPECT_EQ(run.vehicleX(), 679);
  }
  // A touch refused at its start hears no end: no log line either.
  EXPECT_FALSE(run.driver.hasLogLine(logLine(442, 400)));
  EXPECT_EQ(run.effectCount("TapSound.mp3"), 0);
}

TEST(RacingLanes, NoLaneChangeAfterACrashAndAfterTheFinish) {
  RacingRun crashed;
  crashed.startRun();
  while (!crashed.screen().isRaceOver) crashed.driver.advanceFrames(1);
  crashed.tap({915, 400});  // before the game-over picture
  EXPECT_EQ(crashed.vehicleX(), 679);
  crashed.driver.wait(2);
  crashed.tap({915, 400});
  EXPECT_EQ(crashed.vehicleX(), 679);

  RacingRun finished;
  finished.startRun();
  RacingView& race = finished.screen();
  race.vehicleSprite->setPositionX(442);
  race.trackLayer->setPositionY(race.finishY() + 20);
  // A finger down before the finish and lifted after it changes nothing either.
  finished.driver.touchDown(finished.world({915, 400}));
  finished.driver.advanceFrames(5);
  ASSERT_TRUE(race.isRaceOver);
  finished.driver.touchUp(finished.world({915, 400}));
  finished.driver.wait(2);
  finished.tap({915, 400});
  finished.tap({650, 150});  // where the restart button would be
  EXPECT_EQ(finished.vehicleX(), 442);
  EXPECT_FALSE(race.doneButton->isVisible());
  EXPECT_EQ(finished.driver.sceneName(), "RacingView");
  EXPECT_EQ(finished.driver.runningScene(), race.scene());
}

TEST(RacingRestart, BeginsANewRunFromTheCountdownWithNothingCarriedOver) {
  RacingRun run({false, 5});
  run.startRun();
  run.tap({915, 400});
  while (!run.screen().isRaceOver) run.driver.advanceFrames(1);
  run.driver.wait(0.5);
  RacingView* old = &run.screen();
  // The button is not there until the game-over picture is.
  run.tap({650, 150});
  EXPECT_FALSE(bw::Stage::instance().isInTransition());
  run.driver.wait(1.1);
  ASSERT_TRUE(old->doneButton->isVisible());

  run.driver.clearLog();
  const size_t tapsBefore = size_t(run.effectCount("TapSound.mp3"));
  run.tap({650, 150});
  EXPECT_EQ(size_t(run.effectCount("TapSound.mp3")), tapsBefore + 1);
  EXPECT_TRUE(bw::Stage::instance().isInTransition());
  EXPECT_GT(old->bgSprite->runningActionCount(), 0u);
  run.driver.wait(1.05);
  EXPECT_FALSE(bw::Stage::instance().isInTransition());
  RacingView& fresh = run.screen();
  ASSERT_NE(&fresh, old);
  EXPECT_FALSE(fresh.isRaceOver);
  EXPECT_EQ(fresh.fuel, 100);
  EXPECT_EQ(fresh.vehicleSprite->position(), bw::Vec2(679, 123));
  EXPECT_EQ(fresh.vehicleSprite->imageFile(), "RacingView_Bike5.png");
  EXPECT_TRUE(fresh.dimOverlay->isVisible());
  EXPECT_FALSE(fresh.doneButton->isVisible());
  EXPECT_EQ(fresh.resultSprite, nullptr);
  for (const auto& object : fresh.crashObjects2) EXPECT_EQ(object->runningActionCount(), 0u);
  // The new run's countdown began at the half of the fade; its road starts 4.9 s later.
  run.driver.wait(3.5);
  EXPECT_EQ(fresh.trackLayer->positionY(), 0);
  run.driver.wait(1.0);
  EXPECT_LT(fresh.trackLayer->positionY(), 0);
  EXPECT_FALSE(fresh.dimOverlay->isVisible());
}

}  // namespace
}  // namespace brimwash
