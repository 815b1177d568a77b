// Playing the station by touch: the cap before the pumps, the fuel given once, the three
// inflations, letting go early, a second finger, a touch begun during a lock, a cancelled touch,
// and the touch log lines.
#include <cstdio>

#include "engine/widgets/progress_bar.h"
#include "tests/activities/fuel/fuel_fixture.h"

namespace brimwash {
namespace {

using testing::count;
using testing::FuelRun;
using testing::Vehicle;

constexpr int kPetrol = PetrolView::kPetrolPump;
constexpr int kAir = PetrolView::kAirPump;

bool nextButtonShows(const PetrolView& station) {
  return station.settingPanel->items[4]->isVisible();
}

TEST(FuelTouch, ThePumpsAreRefusedUntilTheCapIsOpen) {
  FuelRun run({true, 2});
  PetrolView& station = run.screen();
  for (int pump : {kPetrol, kAir}) {
    run.tap(run.grip(pump));
    EXPECT_FALSE(station.isDragging);
    EXPECT_EQ(station.pipeSprite, nullptr);
  }
  EXPECT_TRUE(run.driver.effectsStarted().empty());

  run.openCap();
  EXPECT_EQ(station.tankSprite->imageFile(), "PetrolView_Car_2_3.png");
  EXPECT_EQ(run.pump(kPetrol).opacity(), PetrolView::kOffered);
  EXPECT_EQ(run.pump(kAir).opacity(), PetrolView::kNotOffered);
  EXPECT_EQ(run.hint().tapHandSprite->position(), run.pump(kPetrol).position());
  EXPECT_EQ(run.driver.effectsStarted(), std::vector<std::string>{"TapSound.mp3"});
  // The air pump still waits; the petrol pump gives its nozzle, with the arrow over the cap.
  run.tap(run.grip(kAir));
  EXPECT_FALSE(station.isDragging);
  run.down(run.grip(kPetrol));
  ASSERT_TRUE(station.isDragging);
  EXPECT_EQ(station.pipeSprite->imageFile(), "PetrolView_PetrolPipe1.png");
  EXPECT_EQ(station.pipeSprite->tag(), kPetrol);
  EXPECT_EQ(station.pipeSprite->position(), run.grip(kPetrol) + PetrolView::kNozzleFromFinger);
  EXPECT_EQ(run.pump(kPetrol).imageFile(), "PetrolView_Petrol1.png");
  EXPECT_EQ(run.pump(kPetrol).tag(), PetrolView::kUsedTag);
  run.driver.advanceFrames(1);
  EXPECT_LE(station.arrowHints[0]->arrowSprite->position().distance(run.cap() + bw::Vec2{0, 50}),
            15.01f);
}

TEST(FuelTouch, TheNozzleOnTheCapFillsTheGaugeOnceAndOffersTheAirPump) {
  FuelRun run({false, 4});
  PetrolView& station = run.screen();
  run.openCap();
  run.down(run.grip(kPetrol));
  // Just short of the cap the nozzle follows the finger.
  const bw::Size nozzle = station.pipeSprite->contentSize();
  run.move(run.cap() - PetrolView::kNozzleFromFinger + bw::Vec2{1, 0});
  ASSERT_TRUE(station.isDragging);
  run.move(run.nozzleHome());
  ASSERT_FALSE(station.isDragging) << "nozzle " << nozzle.width << "x" << nozzle.height;
  bw::RefPtr<bw::Sprite> pipe = station.pipeSprite;
  run.up(run.nozzleHome());
  EXPECT_TRUE(station.isTouchLocked());
  EXPECT_EQ(run.pump(kPetrol).opacity(), PetrolView::kNotOffered);

  run.driver.wait(0.35);  // the nozzle has settled in the cap and the fuel pours
  EXPECT_EQ(pipe->position(), run.cap() + bw::Vec2(-5, -15));
  EXPECT_EQ(count(run.driver.effectsStarted(), "water pour.mp3"), 1);
  run.driver.wait(0.2);
  EXPECT_EQ(station.gaugeFrame->position(), PetrolView::kGaugeShown);
  EXPECT_NEAR(station.gaugeBar->percentage(), 0, 3);
  run.driver.wait(1.75);  // halfway through the fill
  EXPECT_NEAR(station.gaugeBar->percentage(), 50, 3);
  EXPECT_EQ(count(run.driver.effectsStarted(), "PARTICLE.mp3"), 0);
  run.driver.wait(1.8);  // 4.1 s: full, and the burst at the cap
  EXPECT_EQ(station.gaugeBar->percentage(), 100);
  EXPECT_EQ(count(run.driver.effectsStarted(), "PARTICLE.mp3"), 1);
  EXPECT_FALSE(run.driver.findByType("ParticleSystem").empty());
  run.driver.wait(1.0);  // 5.1 s: the nozzle leaves and the gauge is hidden
  EXPECT_FALSE(station.gaugeFrame->isVisible());
  EXPECT_EQ(run.pump(kPetrol).imageFile(), "PetrolView_Petrol2.png");
  EXPECT_EQ(run.pump(kAir).opacity(), PetrolView::kNotOffered);
  run.driver.wait(0.5);  // 5.6 s: the air pump is offered and the cap closes
  EXPECT_NEAR(pipe->positionX(), run.cap().x - 5 + 2000, 0.01);
  EXPECT_EQ(run.pump(kAir).opacity(), PetrolView::kOffered);
  EXPECT_EQ(run.hint().tapHandSprite->position(), run.pump(kAir).position());
  EXPECT_EQ(station.tankSprite->imageFile(), "PetrolView_BikePetrolTank1.png");
  EXPECT_TRUE(station.isTouchLocked());
  run.driver.wait(0.5);
  EXPECT_FALSE(station.isTouchLocked());

  // The cap opens again and offers the petrol pump, but the fuel was given.
  run.openCap();
  EXPECT_EQ(station.tankSprite->imageFile(), "PetrolView_BikePetrolTank2.png");
  EXPECT_EQ(run.pump(kPetrol).opacity(), PetrolView::kOffered);
  EXPECT_EQ(run.hint().tapHandSprite->position(), run.pump(kPetrol).position());
  run.down(run.grip(kPetrol));
  EXPECT_FALSE(station.isDragging);
  EXPECT_EQ(station.pipeSprite, pipe);
  EXPECT_EQ(run.pump(kPetrol).tag(), PetrolView::kUsedTag);
}

class FuelInflation : public ::testing::TestWithParam<Vehicle> {};

// Each step: the hose settles on the valve, the tyre picture changes after 1 s and the praise
// comes at 1.6 s; the pump is offered again after steps 1 and 2; after step 3 the tyre is full
// and the settings panel opens 2.5 s after the last praise.
TEST_P(FuelInflation, ThreeStepsFillTheTyreAndOpenTheSettingsPanel) {
  const Vehicle vehicle = GetParam();
  FuelRun run(vehicle);
  PetrolView& station = run.screen();
  const std::string tyre = vehicle.isCar ? "PetrolView_WheelAirCar" : "PetrolView_WheelAirBike";
  run.fuel();
  for (int step = 1; step <= 3; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    const std::string before = tyre + std::to_string(step) + ".png";
    EXPECT_EQ(station.wheelAirSprite->imageFile(), before);
    run.inflateOnce();
    ASSERT_FALSE(station.isDragging);
    EXPECT_EQ(station.wheelStep, step + 1);
    EXPECT_EQ(station.pipeSprite->imageFile(), "PetrolView_AirpumpPipe1.png");
    EXPECT_EQ(run.pump(kAir).opacity(), PetrolView::kNotOffered);
    const int sprays = count(run.driver.effectsStarted(), "water spray.mp3");
    const int bursts = count(run.driver.effectsStarted(), "PARTICLE.mp3");

    run.driver.wait(0.55);
    const bw::Vec2 rest{run.valve().x - station.wheelAirSprite->contentSize().width / 2 + 21,
                        run.valve().y + 15};
    EXPECT_EQ(station.pipeSprite->position(), rest);
    run.driver.wait(0.5);  // 1.05 s
    if (step < 3) {
      EXPECT_EQ(station.wheelAirSprite->imageFile(), tyre + std::to_string(step + 1) + ".png");
      EXPECT_TRUE(station.wheelAirSprite->isVisible());
    } else {
      EXPECT_FALSE(station.wheelAirSprite->isVisible());
    }
    EXPECT_EQ(count(run.driver.effectsStarted(), "water spray.mp3"), sprays + 1);
    EXPECT_EQ(count(run.driver.effectsStarted(), "PARTICLE.mp3"), bursts);
    run.driver.wait(0.6);  // 1.65 s: the praise, and the hose goes
    EXPECT_EQ(count(run.driver.effectsStarted(), "PARTICLE.mp3"), bursts + 1);
    EXPECT_EQ(run.pump(kAir).imageFile(), "PetrolView_Airpump1.png");
    EXPECT_EQ(run.pump(kAir).opacity(), step < 3 ? PetrolView::kOffered : PetrolView::kNotOffered);
    EXPECT_EQ(run.pump(kAir).tag(), step < 3 ? 0 : PetrolView::kUsedTag);
    // The pump is offered, but the lock lasts 4 s: a touch now is refused.
    run.down(run.grip(kAir));
    EXPECT_FALSE(station.isDragging);
    run.up(run.grip(kAir));
    EXPECT_FALSE(nextButtonShows(station));
  }
  run.driver.wait(2.45);  // 4.1 s after the last hose reached the valve
  EXPECT_TRUE(nextButtonShows(station));
  EXPECT_EQ(count(run.driver.effectsStarted(), "cheer.mp3"), 1);
  // The tyre is full: the air pump takes no more touches.
  run.driver.wait(1);
  run.down(run.grip(kAir));
  EXPECT_FALSE(station.isDragging);
}

INSTANTIATE_TEST_SUITE_P(CarAndBike, FuelInflation,
                         ::testing::Values(Vehicle{true, 9}, Vehicle{false, 7}),
                         [](const auto& test) { return testing::vehicleName(test.param); });

class FuelEarlyRelease : public ::testing::TestWithParam<int> {};

// Letting go before the target puts the nozzle or hose back: its pump can be taken again (a new
// sprite each time, the old one gone) and the hand shows on it.
TEST_P(FuelEarlyRelease, ReturnsThePumpWithTheHandOnIt) {
  const int pump = GetParam();
  FuelRun run({true, 5});
  PetrolView& station = run.screen();
  if (pump == kAir) {
    run.fuel();
    run.driver.wait(6.1);
  } else {
    run.openCap();
  }
  run.down(run.grip(pump));
  ASSERT_TRUE(station.isDragging);
  bw::RefPtr<bw::Sprite> first = station.pipeSprite;
  const bw::Vec2 halfway = (run.grip(pump) + (pump == kAir ? run.hoseHome() : run.nozzleHome())) *
                           0.5f;
  run.move(halfway);
  ASSERT_TRUE(station.isDragging);
  run.up(halfway);

  EXPECT_FALSE(station.isDragging);
  EXPECT_EQ(run.pump(pump).tag(), 0);
  EXPECT_TRUE(run.pump(pump).isVisible());
  EXPECT_EQ(run.pump(pump).opacity(), PetrolView::kOffered);
  EXPECT_EQ(run.pump(kPetrol).imageFile(), "PetrolView_Petrol2.png");
  EXPECT_EQ(run.pump(kAir).imageFile(), "PetrolView_Airpump1.png");
  EXPECT_EQ(run.hint().tapHandSprite->position(), run.pump(pump).position());
  EXPECT_EQ(station.arrowHints[0]->arrowSprite->position(), HintAnimation::kArrowPark);
  run.driver.advanceFrames(1);
  EXPECT_EQ(first->parent(), nullptr);

  run.down(run.grip(pump));
  ASSERT_TRUE(station.isDragging);
  EXPECT_NE(station.pipeSprite, first);
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(run.driver.findByImage(first->imageFile()).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(PetrolAndAir, FuelEarlyRelease, ::testing::Values(kPetrol, kAir),
                         [](const auto& test) {
                           return test.param == kPetrol ? "Nozzle" : "Hose";
                         });

// While one finger holds the nozzle, another takes no pump, moves nothing and lets nothing go.
TEST(FuelTouch, ASecondFingerNeitherTakesAPumpNorMovesTheHeldNozzle) {
  FuelRun run({true, 1});
  PetrolView& station = run.screen();
  run.openCap();
  run.down(run.grip(kPetrol), 0);
  ASSERT_TRUE(station.isDragging);
  bw::RefPtr<bw::Sprite> nozzle = station.pipeSprite;
  const bw::Vec2 held = nozzle->position();

  for (int pump : {kPetrol, kAir}) run.down(run.grip(pump), 1), run.up(run.grip(pump), 1);
  run.down({650, 600}, 1);
  run.move(run.nozzleHome(), 1);
  EXPECT_EQ(station.pipeSprite, nozzle);
  EXPECT_EQ(nozzle->position(), held);
  run.up(run.nozzleHome(), 1);
  EXPECT_TRUE(station.isDragging);
  EXPECT_EQ(run.driver.findByImage("PetrolView_PetrolPipe1.png").size(), 1u);

  run.move(run.nozzleHome(), 0);
  EXPECT_FALSE(station.isDragging);
  EXPECT_TRUE(station.isTouchLocked());
}

// A touch begun during the fuel's 6 s lock stays ignored until the finger lifts, even once the
// lock has ended; the next touch is heard.
TEST(FuelTouch, ATouchBegunDuringTheLockIsIgnoredUntilItEnds) {
  FuelRun run({false, 9});
  PetrolView& station = run.screen();
  run.fuel();
  run.driver.wait(5.7);  // the air pump is offered, the lock still runs
  ASSERT_EQ(run.pump(kAir).opacity(), PetrolView::kOffered);
  ASSERT_TRUE(station.isTouchLocked());
  run.down(run.grip(kAir));
  EXPECT_FALSE(station.isDragging);
  run.driver.wait(0.6);
  ASSERT_FALSE(station.isTouchLocked());
  run.move(run.hoseHome());
  run.driver.clearLog();
  run.up(run.hoseHome());
  EXPECT_FALSE(station.isDragging);
  EXPECT_EQ(station.wheelStep, 1);
  EXPECT_TRUE(run.driver.logLines().empty());

  run.down(run.grip(kAir));
  EXPECT_TRUE(station.isDragging);
}

// A cancel keeps the held nozzle; the next finger down carries on the drag to the cap.
TEST(FuelTouch, ACancelKeepsTheHeldNozzleForTheNextTouch) {
  FuelRun run({true, 6});
  PetrolView& station = run.screen();
  run.openCap();
  run.down(run.grip(kPetrol), 0);
  run.move(run.grip(kPetrol) + bw::Vec2{-40, 0}, 0);
  const bw::Vec2 held = station.pipeSprite->position();
  run.driver.touchCancel(run.world(run.grip(kPetrol) + bw::Vec2{-40, 0}), 0);
  EXPECT_TRUE(run.driver.hasLogLine("touch cancelled"));
  EXPECT_TRUE(station.isDragging);
  EXPECT_EQ(station.pipeSprite->position(), held);
  EXPECT_EQ(run.pump(kPetrol).tag(), PetrolView::kUsedTag);

  run.down({650, 600}, 3);
  run.move(run.nozzleHome(), 3);
  EXPECT_FALSE(station.isDragging);
  EXPECT_TRUE(station.isTouchLocked());
}

// Every touch end outside a lock writes where it lifted, in the layer's own points (which the
// wide screen's centring shifts).
TEST(FuelTouch, EveryTouchEndLogsItsPointInTheLayer) {
  FuelRun run({true, 4}, testing::activityOptions({1920, 1080}));
  const bw::Vec2 world{700, 300};
  run.driver.tap(world);
  const bw::Vec2 layer = run.screen().worldToLocal(world);
  ASSERT_GT(WidthAdjust, 1);
  char line[64];
  std::snprintf(line, sizeof line, "Vec2(%.0f,%.0f)", layer.x, layer.y);
  EXPECT_TRUE(run.driver.hasLogLine(line)) << line;
}

}  // namespace
}  // namespace brimwash
