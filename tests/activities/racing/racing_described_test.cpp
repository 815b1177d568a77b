// The race against the numbers it is described with: every vehicle's road and screen in the
// running tree, the run's moments (the countdown, the gauge, the start hint, the crash and its
// game over, a taken can, the restart's fade) a frame either side, and the finish at its step.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/particle_system.h"
#include "engine/widgets/progress_bar.h"
#include "tests/described.h"
#include "tests/activities/racing/racing_fixture.h"

namespace brimwash {
namespace {

using testing::RacingRun;
using testing::SampledRow;
using testing::SpriteRow;
using testing::Vehicle;

// --- Every vehicle's road and screen -------------------------------------------------------------

class RacingDescribedScreen : public ::testing::TestWithParam<Vehicle> {};

// On a wide screen, so the layer's WidthAdjust shift shows; the road's rows in the track layer.
TEST_P(RacingDescribedScreen, EveryPictureInItsPlace) {
  const Vehicle v = GetParam();
  RacingRun run(v, testing::activityOptions({1920, 1080}));
  run.driver.advanceFrames(2);  // the panel centres the layer
  const RacingView& race = run.screen();
  EXPECT_NEAR(race.positionX(), WidthAdjust, 1e-3);
  EXPECT_EQ(race.trackLayer->parent(), &race);
  EXPECT_EQ(race.trackLayer->position(), (bw::Vec2{0, 0}));

  // The road objects: step m at y = 35 × 64 × m + 800.
  std::vector<SpriteRow> road = {
      {"RacingView_Object3.png", {442, 9760}, 1},  {"RacingView_Object3.png", {679, 16480}, 1},
      {"RacingView_Object3.png", {915, 20960}, 1}, {"RacingView_Object3.png", {442, 25440}, 1},
      {"RacingView_Object2.png", {679, 5280}, 1},  {"RacingView_Object2.png", {915, 12000}, 1},
      {"RacingView_Object2.png", {442, 18720}, 1}, {"RacingView_Object2.png", {679, 27680}, 1},
      {"RacingView_Object1.png", {915, 3040}, 1},  {"RacingView_Object1.png", {442, 7520}, 1},
      {"RacingView_Object1.png", {679, 14240}, 1}, {"RacingView_Object1.png", {915, 23200}, 1},
  };
  // The tiles, every H points from the first, H its height.
  const float h = race.bgSprite->contentSize().height;
  road.push_back({"RacingView_BG1.png", {650, 384}, 1});
  for (int i = 1; i <= 35; ++i)
    road.push_back({"RacingView_BG2.png", {650, h * float(i) + 384}, 1});
  road.push_back({"RacingView_BG3.png", {650, h * 36 + 384}, 1});
  road.push_back({"RacingView_BG2.png", {650, h * 37 + 384}, 1});
  testing::expectRows(run.driver, race.trackLayer, road);
  for (const char* object :
       {"RacingView_Object1.png", "RacingView_Object2.png", "RacingView_Object3.png"})
    EXPECT_EQ(run.driver.findByImage(object).size(), 4u) << object;

  const std::string vehicle = (v.isCar ? "RacingView_Car" : "RacingView_Bike") +
                              std::to_string(v.number) + ".png";
  testing::expectRows(run.driver, &race,
                      {
                          {vehicle, {679, v.isCar ? 136.0f : 123.0f}, 2},
                          {"R_BlackTransparent.png", {650, 384}, 40},
                          {"RacingView_FuelProbressBack.png", {1190, 367}, 10},
                          {"RacingView_Number1.png", {650, 350}, 40},
                          {"Done.png", {650, 150}, 100},
                      });
}

INSTANTIATE_TEST_SUITE_P(EveryVehicle, RacingDescribedScreen,
                         ::testing::ValuesIn(testing::allVehicles()),
                         [](const auto& test) { return testing::vehicleName(test.param); });

// --- Moments -------------------------------------------------------------------------------------

using RacingMoment = SampledRow<RacingRun>;

// The countdown's numbers grow with back-out easing (overshoot 1.70158).
double backOut(double t) { return 1 + (t - 1) * (t - 1) * (2.70158 * (t - 1) + 1.70158); }

double numberScale(RacingRun& run) { return run.screen().countdownSprite->scale(); }

// Which countdown picture shows, 1 to 4.
double numberShown(RacingRun& run) {
  const std::string& file = run.screen().countdownSprite->imageFile();
  for (int k = 1; k <= 4; ++k)
    if (file == "RacingView_Number" + std::to_string(k) + ".png") return k;
  return 0;
}

double handAtTheRightLane(RacingRun& run) {
  const bw::Sprite* hand = run.screen().hint->tapHandSprite;
  return hand->isVisible() && hand->position() == bw::Vec2(915, 200) ? 1 : 0;
}

// The game over's three parts that show: the veil, the picture and the restart button.
double gameOverShown(RacingRun& run) {
  const RacingView& race = run.screen();
  return double(race.dimOverlay->isVisible()) + run.count("RacingView_Number_GameOver.png") +
         double(race.doneButton->isVisible());
}

// Puts `object` `ahead` points of road above the vehicle's box in the middle lane.
void putAhead(RacingRun& run, bw::Sprite* object, float ahead) {
  const RacingView& race = run.screen();
  object->setPosition(
      679, race.vehicleSprite->boundingBox().maxY() - race.trackLayer->positionY() + ahead);
}

void crashSoon(RacingRun& run) {
  run.startRun();
  putAhead(run, run.screen().crashObjects2[1].get(), 20);
  while (!run.screen().isRaceOver) run.driver.advanceFrames(1);
}

// A can under the vehicle, taken in the frame this returns.
void takeACan(RacingRun& run) {
  run.startRun();
  run.putUnderVehicle(run.screen().fuelCans[1].get(), 1);
  run.driver.advanceFrames(1);
}

TEST(RacingDescribed, Moments) {
  testing::expectSamples<RacingRun>(
      [] { return std::make_unique<RacingRun>(); },
      {
          RacingMoment{"each number grows in 0.4 s from 0.5 s, holds 0.5 s and shrinks in 0.2 s",
                       [](RacingRun&) {},
                       numberScale,
                       {{0.483, 0},
                        {0.517, backOut(1.0 / 24)},
                        {0.7, backOut(0.5)},
                        {0.883, backOut(23.0 / 24)},
                        {0.917, 1},
                        {1.383, 1},
                        {1.417, 1 - 1.0 / 12},
                        {1.5, 0.5},
                        {1.583, 1.0 / 12},
                        {1.617, backOut(1.0 / 24)}},
                       1e-3},
          {"the four numbers follow every 1.1 s",
           [](RacingRun&) {},
           numberShown,
           {{1.583, 1}, {1.617, 2}, {2.683, 2}, {2.717, 3}, {3.783, 3}, {3.817, 4}}},
          {"the run starts at 4.9 s: the veil goes and the road moves",
           [](RacingRun&) {},
           [](RacingRun& run) {
             return double(!run.screen().dimOverlay->isVisible() && run.trackY() < 0);
           },
           {{4.883, 0}, {4.917, 1}}},
          {"the hand taps the right lane from the run's start",
           [](RacingRun&) {},
           handAtTheRightLane,
           {{4.883, 0}, {4.917, 1}}},
          {"the gauge loses a unit every 0.4 s from the run's start",
           [](RacingRun&) {},
           [](RacingRun& run) { return double(run.screen().fuelBar->percentage()); },
           {{5.283, 100}, {5.317, 99}, {5.683, 99}, {5.717, 98}}},
          {"a crash hides the start hint at once",
           [](RacingRun& run) {
             run.startRun();
             putAhead(run, run.screen().crashObjects2[1].get(), 100);  // 0.2 s away
           },
           handAtTheRightLane,
           {{0.15, 1}, {0.25, 0}}},
          {"the game over shows 1.5 s after the crash",
           crashSoon,
           gameOverShown,
           {{1.483, 0}, {1.517, 3}}},
          {"a taken can fades out in 0.2 s",
           takeACan,
           [](RacingRun& run) { return double(run.screen().fuelCans[1]->opacity()); },
           {{0.1, 127.5}, {0.183, 255.0 / 12}, {0.217, 0}},
           1.5},
          {"a taken can is not taken again for 1 s",
           takeACan,
           [](RacingRun& run) {
             run.putUnderVehicle(run.screen().fuelCans[1].get(), 1);
             run.driver.advanceFrames(1);
             return double(run.effectCount("PARTICLE 1.mp3"));
           },
           {{0.95, 1}, {1.05, 2}}},
          {"the restart fades to the new run through black in 1 s",
           [](RacingRun& run) {
             crashSoon(run);
             run.driver.wait(1.6);
             run.down({650, 150});
           },
           [](RacingRun&) { return double(bw::Stage::instance().fadeVeilOpacity()); },
           {{0.25, 127.5}, {0.5, 255}, {0.75, 127.5}, {1.0, 0}},
           1},
      });
}

// --- The finish ----------------------------------------------------------------------------------

// The track stops at E = -400 - H × (35 + 1): the step that would take it below E finishes the
// run there, and the one before does not.
TEST(RacingDescribed, TheFinishComesWithTheStepBelowTheEndOfTheRoad) {
  RacingRun run({true, 6});
  run.startRun();
  RacingView& race = run.screen();
  race.unschedule("Layermovement");  // one step at a time from here
  const float e = -400 - race.bgSprite->contentSize().height * 36;
  race.vehicleSprite->setPositionX(442);  // the left lane is clear at the end
  race.trackLayer->setPositionY(e + 1);
  race.Layermovement();
  EXPECT_EQ(race.trackLayer->positionY(), e);
  EXPECT_FALSE(race.isRaceOver);
  EXPECT_FALSE(race.dimOverlay->isVisible());
  race.Layermovement();
  EXPECT_EQ(race.trackLayer->positionY(), e);
  EXPECT_TRUE(race.isRaceOver);
  EXPECT_TRUE(race.dimOverlay->isVisible());
  ASSERT_NE(race.resultSprite, nullptr);
  EXPECT_EQ(race.resultSprite->imageFile(), "RacingView_Number_Finish.png");
  EXPECT_EQ(race.resultSprite->position(), bw::Vec2(650, 250));
  EXPECT_EQ(race.resultSprite->localZOrder(), 40);
  // The completion burst, just below the screen's bottom edge, over everything but the panel.
  const std::vector<bw::Node*> bursts = run.driver.findByType("ParticleSystem");
  ASSERT_EQ(bursts.size(), 1u);
  EXPECT_EQ(static_cast<bw::ParticleSystem*>(bursts[0])->file(), "PhaseComplete1.plist");
  EXPECT_EQ(bursts[0]->parent(), &race);
  EXPECT_EQ(bursts[0]->localZOrder(), 100);
  EXPECT_EQ(race.fuelBar->runningActionCount(), 0u);
}

}  // namespace
}  // namespace brimwash
