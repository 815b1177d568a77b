// The race as it is built: the road and its twelve objects, the vehicle, the layers and the
// gauge, the countdown, and how the tiles cover every screen shape from the start to the finish.
#include <algorithm>

#include "app/hint_animation.h"
#include "engine/render/draw_pass.h"
#include "engine/render/null_renderer.h"
#include "engine/widgets/progress_bar.h"
#include "app/setting_panel.h"
#include "tests/activities/racing/racing_fixture.h"

namespace brimwash {
namespace {

using testing::RacingRun;
using testing::Vehicle;

// Tile i has its centre at y = 384 + h × i: the start picture at 0, the repeated picture at 1 to
// 35, the finish picture at 36 and one more repeated tile at 37, 38 in total. The positions are
// derived from the height read off the sprite, so a new picture height shows up in the first check
// and not as 38 wrong positions.
TEST(RacingBuild, LaysTheRoadTilesEveryTileHeightUpToOneBeyondTheFinishTile) {
  RacingRun run;
  const RacingView& race = run.screen();
  ASSERT_NE(race.bgSprite, nullptr);
  const float h = race.bgSprite->contentSize().height;
  EXPECT_EQ(h, kRacingTileHeight);
  // Counts the repeated tiles between start and finish; the start tile, the finish tile and the
  // spare one above it are not in it.
  EXPECT_EQ(race.tileCount, 35);
  EXPECT_EQ(race.guardSprite, race.bgSprite);

  std::vector<std::pair<std::string, bw::Vec2>> tiles;
  // The track layer also holds the fuel cans and obstacles, so the tiles are picked out by their
  // picture name.
  for (const bw::RefPtr<bw::Node>& child : race.trackLayer->children())
    if (auto* s = dynamic_cast<bw::Sprite*>(child.get());
        s && s->imageFile().starts_with("RacingView_BG")) {
      EXPECT_EQ(s->localZOrder(), 1);
      tiles.push_back({s->imageFile(), s->position()});
    }
  // Fatal on purpose: the checks below index up to tiles[37].
  ASSERT_EQ(tiles.size(), 38u);
  EXPECT_EQ(tiles[0], std::make_pair(std::string("RacingView_BG1.png"), bw::Vec2(650, 384)));
  for (int i = 1; i <= 35; ++i)
    EXPECT_EQ(tiles[i],
              std::make_pair(std::string("RacingView_BG2.png"), bw::Vec2(650, h * i + 384)));
  EXPECT_EQ(tiles[36],
            std::make_pair(std::string("RacingView_BG3.png"), bw::Vec2(650, h * 36 + 384)));
  EXPECT_EQ(tiles[37],
            std::make_pair(std::string("RacingView_BG2.png"), bw::Vec2(650, h * 37 + 384)));
  // With the track layer here, the finish tile's centre lies at 384 + 36h - 400 - 36h = -16, near
  // the layer's bottom edge. The tile above it then fills whatever the finish tile's upper half
  // leaves bare.
  EXPECT_EQ(race.finishY(), -400 - h * 36);
}

// The road's twelve objects, row for row, in the order they are made.
TEST(RacingBuild, PutsTheTwelveRoadObjectsAtTheirSteps) {
  struct Row {
    float y;
    const char* picture;
    float x;
  };
  // The three tables follow the screen's three lists, not the order met on the road. Merged by y,
  // the twelve rows are evenly spaced, 2240 points apart from 3040 to 27680, with x being one of
  // the three lanes 442, 679 and 915.
  const Row fuel[] = {{9760, "RacingView_Object3.png", 442},
                      {16480, "RacingView_Object3.png", 679},
                      {20960, "RacingView_Object3.png", 915},
                      {25440, "RacingView_Object3.png", 442}};
  // The row at 5280 is the first obstacle in the middle lane, where the vehicle starts. The crash
  // test relies on that: a vehicle left alone must hit crashObjects2[0].
  const Row crash2[] = {{5280, "RacingView_Object2.png", 679},
                        {12000, "RacingView_Object2.png", 915},
                        {18720, "RacingView_Object2.png", 442},
                        {27680, "RacingView_Object2.png", 679}};
  const Row crash1[] = {{3040, "RacingView_Object1.png", 915},
                        {7520, "RacingView_Object1.png", 442},
                        {14240, "RacingView_Object1.png", 679},
                        {23200, "RacingView_Object1.png", 915}};
  RacingRun run;
  const RacingView& race = run.screen();
  // Taking the rows as a reference to an array of four lets the compiler refuse a table of another
  // length. A failed ASSERT leaves just this lambda, so the remaining lists are still checked.
  auto check = [&](const std::vector<bw::RefPtr<bw::Sprite>>& list, const Row(&rows)[4]) {
    ASSERT_EQ(list.size(), 4u);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(list[i]->imageFile(), rows[i].picture);
      EXPECT_EQ(list[i]->position(), bw::Vec2(rows[i].x, rows[i].y));
      EXPECT_EQ(list[i]->parent(), race.trackLayer);
      // The same z-order as the tiles, which leaves the order of the children to decide what is
      // drawn on top.
      EXPECT_EQ(list[i]->localZOrder(), 1);
    }
  };
  check(race.fuelCans, fuel);
  check(race.crashObjects2, crash2);
  check(race.crashObjects1, crash1);
  // Made after the tiles, so they lie on the road.
  const auto& children = race.trackLayer->children();
  EXPECT_EQ(children.back().get(), race.crashObjects1.back().get());
}

TEST(RacingBuild, PlacesTheCarAndTheMotorbikeInTheMiddleLane) {
  RacingRun car({true, 7});
  EXPECT_EQ(car.screen().vehicleSprite->imageFile(), "RacingView_Car7.png");
  EXPECT_EQ(car.screen().vehicleSprite->position(), bw::Vec2(679, 136));
  // The vehicle hangs on the screen and not on the track layer, so it stays put while the road
  // moves down beneath it. Comparing it with a road object therefore means adding the track
  // layer's y to the object's.
  EXPECT_EQ(car.screen().vehicleSprite->parent(), &car.screen());
  EXPECT_EQ(car.screen().vehicleSprite->localZOrder(), 2);
  RacingRun bike({false, 11});
  EXPECT_EQ(bike.screen().vehicleSprite->imageFile(), "RacingView_Bike11.png");
  EXPECT_EQ(bike.screen().vehicleSprite->position(), bw::Vec2(679, 123));
}

TEST(RacingBuild, CarriesThePanelTheHintsTheVeilTheGaugeAndAHiddenRestartButton) {
  RacingRun run;
  const RacingView& race = run.screen();
  ASSERT_NE(race.settingPanel, nullptr);
  EXPECT_EQ(race.settingPanel->localZOrder(), 1000);
  ASSERT_NE(race.hint, nullptr);
  EXPECT_EQ(race.hint->localZOrder(), 3);
  for (const HintAnimation* arrow : race.arrowHints) {
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->localZOrder(), 20);
  }
  EXPECT_EQ(race.dimOverlay->imageFile(), "R_BlackTransparent.png");
  EXPECT_EQ(race.dimOverlay->position(), bw::Vec2(650, 384));
  // The veil lies over the vehicle (2), the hints (3 and 20) and the gauge (10), but under the
  // restart button (100) and the settings panel (1000), which stay clear of it.
  EXPECT_EQ(race.dimOverlay->localZOrder(), 40);
  EXPECT_EQ(race.dimOverlay->opacity(), 150);
  EXPECT_TRUE(race.dimOverlay->isVisible());  // the countdown has begun

  EXPECT_EQ(race.fuel, 100);
  EXPECT_EQ(race.fuelBarBack->imageFile(), "RacingView_FuelProbressBack.png");
  EXPECT_EQ(race.fuelBarBack->position(), bw::Vec2(1190, 367));
  EXPECT_EQ(race.fuelBarBack->localZOrder(), 10);
  ASSERT_EQ(race.fuelBar->parent(), race.fuelBarBack);
  EXPECT_EQ(race.fuelBar->percentage(), 100);
  EXPECT_EQ(race.fuelBar->midpoint(), bw::Vec2(0.5f, 0));
  EXPECT_EQ(race.fuelBar->barChangeRate(), bw::Vec2(0, 1));
  const bw::Size frame = race.fuelBarBack->contentSize();
  // The gauge is a child of its frame, so its position is in the frame's own space and half the
  // frame's size is the middle.
  EXPECT_EQ(race.fuelBar->position(), bw::Vec2(frame.width / 2, frame.height / 2));

  EXPECT_EQ(race.doneButton->imageFile(), "Done.png");
  EXPECT_EQ(race.doneButton->position(), bw::Vec2(650, 150));
  EXPECT_EQ(race.doneButton->localZOrder(), 100);
  EXPECT_FALSE(race.doneButton->isVisible());
  EXPECT_GT(race.doneButton->runningActionCount(), 0u);  // it pulses, unseen
  EXPECT_FALSE(race.isRaceOver);
}

TEST(RacingCountdown, ShowsFourNumbersAndStartsTheRunAtFourPointNineSeconds) {
  RacingRun run;
  const RacingView& race = run.screen();
  const bw::Sprite* number = race.countdownSprite;
  ASSERT_NE(number, nullptr);
  EXPECT_EQ(number->position(), bw::Vec2(650, 350));
  EXPECT_EQ(number->localZOrder(), 40);
  EXPECT_EQ(number->scale(), 0);
  // Above the veil of the same z-order: it is made after it.
  const auto& children = race.children();
  // Gives a node's place among the screen's children, which settles the drawing order between
  // nodes of equal z-order.
  auto drawIndex = [&](const bw::Node* node) {
    return std::find_if(children.begin(), children.end(),
                        [&](const auto& c) { return c.get() == node; }) -
           children.begin();
  };
  EXPECT_LT(drawIndex(race.dimOverlay), drawIndex(number));
  // Each number grows in 0.4 s, holds 0.5 s and shrinks in 0.2 s; the next one follows.
  const struct {
    double at;
    const char* picture;
    float scale;
  } kSteps[] = {{0.45, "RacingView_Number1.png", 0}, {1.0, "RacingView_Number1.png", 1},
                {2.1, "RacingView_Number2.png", 1},  {3.2, "RacingView_Number3.png", 1},
                {4.3, "RacingView_Number4.png", 1},  {4.75, "RacingView_Number4.png", 0.75f}};
  for (const auto& step : kSteps) {
    SCOPED_TRACE(step.at);
    // The table holds times on the driver's clock, so the wait is the difference; the rows must
    // stay in rising order.
    run.driver.wait(step.at - run.driver.time());
    EXPECT_EQ(number->imageFile(), step.picture);
    EXPECT_NEAR(number->scale(), step.scale, 1e-4);
    EXPECT_TRUE(race.dimOverlay->isVisible());
    EXPECT_EQ(race.trackLayer->positionY(), 0);
    EXPECT_EQ(race.fuel, 100);
  }
  // The two waits bracket the start at 4.9 s by 0.02 s on either side, a little more than one
  // frame at 60 per second.
  run.driver.wait(4.88 - run.driver.time());
  EXPECT_FALSE(race.isScheduled("Layermovement"));
  run.driver.wait(4.92 - run.driver.time());
  EXPECT_FALSE(race.dimOverlay->isVisible());
  EXPECT_TRUE(race.isScheduled("Layermovement"));
  EXPECT_EQ(race.fuel, 99);  // the first unit goes at once, the gauge shows it 0.4 s later
  EXPECT_EQ(race.fuelBar->percentage(), 100);
  const bw::Sprite* hand = race.hint->tapHandSprite;
  EXPECT_EQ(hand->position(), bw::Vec2(915, 200));
  EXPECT_EQ(hand->rotation(), 30);
  EXPECT_TRUE(hand->isVisible());
}

TEST(RacingBuild, TheBackKeyChangesNothing) {
  RacingRun run;
  run.startRun();
  const float y = run.trackY();
  run.driver.pressBack();
  run.driver.advanceFrames(1);
  EXPECT_EQ(run.driver.sceneName(), "RacingView");
  // The track layer's y falls as the road advances, so a lower value after one frame shows that
  // the key did not pause the run either.
  EXPECT_LT(run.trackY(), y);
}

// The road covers the whole visible area, in the race layer's space, with the track layer at y.
bool tilesCover(const RacingRun& run, float trackY) {
  const RacingView& race = run.screen();
  // On screens of another shape the layer is shifted against the visible area, so the corner is
  // converted into the layer's space before tiles are compared with it.
  const bw::Vec2 bottomLeft = race.worldToLocal(bw::Stage::instance().visibleBottomLeft());
  const bw::Size visible = bw::Stage::instance().visibleSize();
  float covered = bottomLeft.y;
  std::vector<bw::Rect> boxes;
  for (const bw::RefPtr<bw::Node>& child : race.trackLayer->children())
    if (auto* s = dynamic_cast<bw::Sprite*>(child.get());
        s && s->imageFile().starts_with("RacingView_BG")) {
      bw::Rect box = s->boundingBox();
      // A tile's box is in the track layer's space. Adding the given y instead of the layer's
      // present one lets a caller ask about the finish without driving there.
      box.y += trackY;
      // Tiles are stacked in one column, so a single one too narrow for the screen already leaves
      // a bare strip at the side.
      if (box.minX() > bottomLeft.x || box.maxX() < bottomLeft.x + visible.width) return false;
      boxes.push_back(box);
    }
  std::sort(boxes.begin(), boxes.end(),
            [](const bw::Rect& a, const bw::Rect& b) { return a.y < b.y; });
  // Climbs from the bottom edge, raising the covered height while the next tile starts at or below
  // it. Boxes 0 to 100 and 100 to 200 reach 200; if the second began at 101, the height would stay
  // at 100 and the gap would fail the check. This needs the boxes sorted by y.
  for (const bw::Rect& box : boxes)
    if (box.minY() <= covered) covered = std::max(covered, box.maxY());
  return covered >= bottomLeft.y + visible.height;
}

TEST(RacingBuild, TheTilesCoverEveryScreenShapeAtTheStartAndAtTheFinish) {
  for (const testing::Screen s : {testing::Screen{1300, 768}, testing::Screen{1920, 1080},
                                  testing::Screen{2048, 1536}, testing::Screen{2960, 1440}}) {
    SCOPED_TRACE(testing::screenName(s));
    RacingRun run({true, 1}, testing::activityOptions(s));
    run.driver.advanceFrames(2);  // the panel centres the layer
    EXPECT_TRUE(tilesCover(run, 0));
    EXPECT_TRUE(tilesCover(run, run.screen().finishY()));
  }
}

// H is ours; these are the reasons it was chosen.
TEST(RacingBuild, TheTileHeightPutsEveryObjectBeforeTheFinishAndTheFinishBeyondOneTank) {
  RacingRun run;
  const RacingView& race = run.screen();
  // The road y that is level with the vehicle's centre when the run stops: for a vehicle at 136 it
  // is 536 + 36h. The last object at 27680 lies before it when h is above 754.
  const float finishRoad = race.vehicleSprite->positionY() - race.finishY();  // road under the nose
  for (const RacingObjectRow& row : kRacingObjects) EXPECT_LT(racingObjectY(row.step), finishRoad);
  // The road moves one point a step. At 500 points a second a tank of 100 units, 0.4 s each, lasts
  // 40 s or 20000 points, and 400 + 36h exceeds that once h is above about 544. A player must
  // therefore take a can to finish.
  const double runSeconds = -race.finishY() * RacingView::kStepSeconds;
  EXPECT_GT(runSeconds, RacingView::kFullTank * RacingView::kFuelStepSeconds);
}

// 38 tiles make the road, two or three of them on screen: the others reach no renderer.
TEST(RacingBuild, DrawsNoTileOffTheScreen) {
  RacingRun run({true, 1}, testing::activityOptions({1920, 1080}));
  run.startRun();
  // About 1550 points into the road, well short of the first middle-lane obstacle at 5280, so the
  // run is still going.
  run.driver.wait(3);
  bw::NullRenderer renderer;
  bw::DrawPass pass(renderer);
  pass.drawFrame();
  // Copied before the second draw, because the same renderer is read again afterwards.
  const int quads = renderer.stats().quads;

  RacingView& race = run.screen();
  const float visibleTop = bw::Stage::instance().visibleSize().height;
  std::vector<bw::Node*> offScreen;
  for (const bw::RefPtr<bw::Node>& child : race.trackLayer->children()) {
    const bw::Rect box = child->boundingBox();
    // A box that merely touches the screen's edge counts as outside. Road objects are gathered
    // here as well as tiles.
    if (box.maxY() + race.trackLayer->positionY() <= 0 ||
        box.minY() + race.trackLayer->positionY() >= visibleTop)
      offScreen.push_back(child.get());
  }
  EXPECT_GE(offScreen.size(), 35u);
  // No frame is advanced between the two draws, so visibility is the one thing that differs. An
  // equal quad count means these nodes were already being skipped while visible.
  for (bw::Node* node : offScreen) node->setVisible(false);
  pass.drawFrame();
  EXPECT_EQ(renderer.stats().quads, quads);
}

}  // namespace
}  // namespace brimwash
