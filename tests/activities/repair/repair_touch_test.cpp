// The repair's touches: the rubbing rule and its 76th contact, overlapping damage, the sound and
// touch gates, release and pick-up again, the dragged tools' offsets, the lamp and battery
// markers, the close-ups as child layers, the page turn and the end for cars and motorbikes.
#include "engine/core/log.h"
#include "engine/particles/particle_system.h"
#include "engine/widgets/menu_item.h"
#include "app/setting_panel.h"
#include "tests/activities/repair/repair_fixture.h"

namespace brimwash {
namespace {

using testing::count;
using testing::leaveOneContact;
using testing::RepairRun;

TEST(RepairTouchTest, RemovesTheOilOnItsSeventySixthContactAndOffersToolTwo) {
  RepairRun run({true, 1});
  run.waitForTouches();
  Repairing& r = run.screen();
  run.down(0);
  ASSERT_TRUE(r.isToolHeld);
  EXPECT_EQ(r.dragTool->imageFile(), "R_UseTools1.png");
  EXPECT_EQ(r.dragTool->localZOrder(), 100);
  EXPECT_FALSE(r.tools[0]->isVisible());
  EXPECT_EQ(r.tools[0]->tag(), Repairing::kUsedToolTag);

  const bw::Vec2 finger = fingerFor(0, r.oilPuddle->position());
  run.rub(finger, 75);
  EXPECT_EQ(r.oilPuddle->opacity(), 30);
  EXPECT_EQ(r.dragTool->position(), (finger + bw::Vec2{4, 0} + Repairing::kTowelOffset));
  EXPECT_FALSE(run.driver.hasLogLine("Done"));
  run.rub(finger, 1);
  EXPECT_EQ(r.oilPuddle->opacity(), 0);
  EXPECT_TRUE(run.driver.hasLogLine("Done"));
  EXPECT_FALSE(r.isToolHeld);
  EXPECT_FALSE(r.touchListener->isEnabled());

  // The towel slides out; tool 1 comes back dimmed after 1 s and tool 2 is offered after 2 s.
  bw::Sprite* towel = r.dragTool.get();
  run.driver.wait(0.6);
  EXPECT_EQ(towel->parent(), nullptr);
  run.driver.wait(0.45);
  EXPECT_TRUE(r.tools[0]->isVisible());
  EXPECT_EQ(r.tools[0]->opacity(), 150);
  EXPECT_EQ(r.tools[1]->opacity(), 150);
  run.driver.wait(1.0);
  EXPECT_EQ(r.tools[1]->opacity(), 255);
  EXPECT_TRUE(r.touchListener->isEnabled());
  run.driver.wait(0.75);
  EXPECT_TRUE(r.hint->tapHandSprite->isVisible());
  EXPECT_EQ(r.hint->tapHandSprite->position(), r.tools[1]->position());
  // Tool 1 is used for good.
  run.down(0);
  EXPECT_FALSE(r.isToolHeld);
}

TEST(RepairTouchTest, GatesTheSoundAndNewTouchesAndKeepsTheProgressOnRelease) {
  RepairRun run({true, 1});
  run.waitForTouches();
  Repairing& r = run.screen();
  const bw::Vec2 finger = fingerFor(0, r.oilPuddle->position());
  run.down(0);
  run.rub(finger, 11);
  EXPECT_EQ(count(run.driver.effectsStarted(), "towel.mp3"), 1);
  EXPECT_EQ(r.oilPuddle->opacity(), 255 - 33);
  // The splash plays under the towel, once per 0.8 s.
  EXPECT_EQ(r.mopParticle->runningActionCount(), 1u);
  const bw::Rect towel = r.dragTool->boundingBox();
  EXPECT_EQ(r.mopParticle->position(), (bw::Vec2{towel.midX() - 5, towel.minY() + 28}));

  // Released: the towel goes back to the panel, still offered, with the hand on it.
  bw::Sprite* dragged = r.dragTool.get();
  run.up();
  EXPECT_FALSE(r.isToolHeld);
  EXPECT_EQ(dragged->parent(), nullptr);
  EXPECT_TRUE(r.tools[0]->isVisible());
  EXPECT_EQ(r.tools[0]->tag(), 0);
  EXPECT_EQ(r.tools[0]->opacity(), 255);
  EXPECT_EQ(r.hint->tapHandSprite->position(), r.tools[0]->position());
  EXPECT_EQ(r.oilPuddle->opacity(), 255 - 33);

  // A touch while the 0.68 s sound gate runs picks nothing up.
  run.down(0);
  EXPECT_FALSE(r.isToolHeld);
  run.up();
  run.driver.wait(0.55);
  run.down(0);
  ASSERT_TRUE(r.isToolHeld);
  run.rub(finger, 1);
  EXPECT_EQ(r.oilPuddle->opacity(), 255 - 36);
  EXPECT_EQ(count(run.driver.effectsStarted(), "towel.mp3"), 2);
}

TEST(RepairTouchTest, WearsOverlappingScratchesDownWithTheSameMoves) {
  RepairRun run({true, 1});
  run.waitForTouches();
  Repairing& r = run.screen();
  run.offer(2);
  run.down(2);
  ASSERT_TRUE(r.isToolHeld);
  const bw::Vec2 between = (r.scratches[0]->position() + r.scratches[1]->position()) * 0.5f;
  run.rub(between, 10);
  ASSERT_TRUE(r.dragTool->boundingBox().intersects(r.scratches[0]->boundingBox()));
  ASSERT_TRUE(r.dragTool->boundingBox().intersects(r.scratches[1]->boundingBox()));
  EXPECT_EQ(r.scratches[0]->opacity(), 225);
  EXPECT_EQ(r.scratches[1]->opacity(), 225);
  EXPECT_EQ(r.scratches[2]->opacity(), 255);
  EXPECT_EQ(count(run.driver.effectsStarted(), "Classroom_brush rub (2).mp3"), 1);
  // The brush's two pictures take turns every 0.1 s.
  const std::string now = r.dragTool->imageFile();
  run.driver.wait(0.1);
  EXPECT_NE(r.dragTool->imageFile(), now);
}

// Each rubbing tool's arrows stand 50 above the items of its own list that are still there, and
// each arrow goes with its item.
TEST(RepairTouchTest, PointsOnlyAtTheDamageLeftAndParksEachArrowWithItsItem) {
  using List = std::vector<bw::RefPtr<bw::Sprite>> Repairing::*;
  const std::pair<int, List> rubbingTools[] = {{2, &Repairing::scratches},
                                               {3, &Repairing::welderDirt},
                                               {4, &Repairing::sprayStains},
                                               {5, &Repairing::metalDirt}};
  for (auto [tool, list] : rubbingTools) {
    RepairRun run({true, 1});
    run.waitForTouches();
    Repairing& r = run.screen();
    std::vector<bw::RefPtr<bw::Sprite>>& items = r.*list;
    run.offer(tool);
    items[0]->setOpacity(Repairing::kRemovedBelow);
    items[1]->setOpacity(0);
    run.down(tool);
    ASSERT_TRUE(r.isToolHeld) << tool;
    run.driver.advanceFrames(1);  // the arrows start bobbing down from 50 above their items
    auto expectArrowAt = [&](size_t k) {
      const bw::Sprite* arrow = r.arrowHints[k]->arrowSprite;
      EXPECT_EQ(arrow->positionX(), items[k]->positionX()) << tool << " " << k;
      EXPECT_NEAR(arrow->positionY(), items[k]->positionY() + 50, 1) << tool << " " << k;
    };
    for (size_t k = 0; k < items.size(); ++k) {
      if (k == 1)
        EXPECT_EQ(r.arrowHints[k]->arrowSprite->position(), HintAnimation::kArrowPark) << tool;
      else
        expectArrowAt(k);
    }
    EXPECT_EQ(r.arrowHints[items.size()]->arrowSprite->position(), HintAnimation::kArrowPark);

    run.move(fingerFor(tool, items[0]->position()));
    ASSERT_EQ(items[0]->opacity(), 0) << tool;
    EXPECT_EQ(r.arrowHints[0]->arrowSprite->position(), HintAnimation::kArrowPark) << tool;
    expectArrowAt(2);
  }
}

// Each rubbing tool's first contact starts its own sound, which gates the next one (and new
// touches) for that tool's time; only the towel, the brush and the grinder splash.
TEST(RepairTouchTest, EachRubbingToolHasItsSoundItsGateAndItsSplash) {
  struct Case {
    int tool;
    const char* sound;
    double gate;
    bool splash;
  };
  const Case cases[] = {{0, "towel.mp3", 0.68, true},
                        {2, "Classroom_brush rub (2).mp3", 0.5, true},
                        {3, "water spray.mp3", 1.08, false},
                        {4, "Classroom_brush rub (2).mp3", 0.5, false},
                        {5, "Classroom_brush rub (2).mp3", 0.5, true}};
  for (const Case& c : cases) {
    RepairRun run({true, 1});
    run.waitForTouches();
    Repairing& r = run.screen();
    const bw::Sprite* first = c.tool == 0   ? r.oilPuddle
                              : c.tool == 2 ? r.scratches[0].get()
                              : c.tool == 3 ? r.welderDirt[0].get()
                              : c.tool == 4 ? r.sprayStains[0].get()
                                            : r.metalDirt[0].get();
    run.offer(c.tool);
    run.down(c.tool);
    ASSERT_TRUE(r.isToolHeld) << c.tool;
    run.move(fingerFor(c.tool, first->position()));
    EXPECT_EQ(first->opacity(), 252) << c.tool;
    EXPECT_EQ(run.driver.effectsStarted(), (std::vector<std::string>{"TapSound.mp3", c.sound}))
        << c.tool;
    EXPECT_EQ(r.mopParticle->runningActionCount(), c.splash ? 1u : 0u) << c.tool;
    run.up();
    run.driver.wait(c.gate - 0.05);
    EXPECT_GT(r.bgSprite->runningActionCount(), 0u) << c.tool;
    run.driver.wait(0.1);
    EXPECT_EQ(r.bgSprite->runningActionCount(), 0u) << c.tool;
  }
}

TEST(RepairTouchTest, HoldsToolsFourAndFiveAwayFromTheFinger) {
  RepairRun run({true, 1});
  run.waitForTouches();
  Repairing& r = run.screen();
  const bw::Vec2 at{700, 600};  // above all damage

  run.offer(3);
  run.down(3);
  ASSERT_TRUE(r.isToolHeld);
  auto* spray = dynamic_cast<bw::ParticleSystem*>(r.dragTool->children().front().get());
  ASSERT_NE(spray, nullptr);
  EXPECT_EQ(spray->file(), "iceSpray.plist");
  EXPECT_EQ(spray->position(), (bw::Vec2{24, 127}));
  EXPECT_EQ(spray->duration(), bw::kEndless);
  EXPECT_EQ(spray->localZOrder(), 100);
  run.move(at);
  EXPECT_EQ(r.dragTool->position(), at);
  EXPECT_EQ(r.hitBrush->position(), (at + bw::Vec2{-40, 0}));
  run.up();

  run.offer(4);
  run.down(4);
  ASSERT_TRUE(r.isToolHeld);
  EXPECT_EQ(r.dragTool->position(), run.toolCentre(4) + Repairing::kTorchOffset);
  auto* sparks = dynamic_cast<bw::ParticleSystem*>(r.dragTool->children().front().get());
  ASSERT_NE(sparks, nullptr);
  EXPECT_EQ(sparks->file(), "firework_02_yellow.plist");
  EXPECT_EQ(sparks->position(), (bw::Vec2{0, 720}));
  EXPECT_EQ(sparks->scale(), 0.1f);
  EXPECT_EQ(sparks->localZOrder(), -100);
  run.move(at);
  EXPECT_EQ(r.dragTool->position(), (at + bw::Vec2{400, -270}));
  EXPECT_EQ(r.hitBrush->position(), (at + bw::Vec2{-70, 50}));
  // The picture holds the torch's tip on the contact patch, next to the sparks.
  const bw::Size torch = r.dragTool->contentSize();
  EXPECT_NEAR(torch.width / 2 - 470, 0, 30);
  EXPECT_NEAR(torch.height / 2 + 320, 720, 30);
}

TEST(RepairTouchTest, ASecondFingerNeitherMovesNorDropsTheTool) {
  RepairRun run({true, 1});
  run.waitForTouches();
  Repairing& r = run.screen();
  run.down(0, 0);
  run.move({700, 600}, 0);
  run.driver.touchDown(run.world({900, 600}), 1);
  run.move({900, 650}, 1);
  run.driver.touchUp(run.world({900, 650}), 1);
  EXPECT_TRUE(r.isToolHeld);
  EXPECT_EQ(r.dragTool->position(), (bw::Vec2{700, 600} + Repairing::kTowelOffset));
}

TEST(RepairTouchTest, TakesToolTwoToTheLampOnceAndOpensTheBulbCloseUp) {
  RepairRun run({true, 6});
  run.waitForTouches();
  Repairing& r = run.screen();
  run.offer(1);
  run.down(1);
  ASSERT_TRUE(r.isToolHeld);
  EXPECT_EQ(r.dragTool->imageFile(), "R_UseTools2.png");
  bw::Sprite* lamp = r.lampPart();
  run.move(lamp->position() + bw::Vec2{20, 10});
  EXPECT_EQ(lamp->opacity(), 254);
  EXPECT_FALSE(r.isToolHeld);
  EXPECT_EQ(r.dragTool->position(), lamp->position());
  run.move({700, 600});
  EXPECT_EQ(r.dragTool->position(), lamp->position());
  run.up();

  // Nothing is picked up during the 0.5 s before the close-up.
  r.tools[2]->setOpacity(255);
  run.driver.wait(0.3);
  run.down(2);
  EXPECT_FALSE(r.isToolHeld);
  run.up();
  EXPECT_FALSE(r.hasPopup());
  run.driver.wait(0.25);
  ASSERT_TRUE(r.hasPopup());
  bw::Node* popup = r.childByTag(Repairing::kPopupTag);
  EXPECT_EQ(popup->localZOrder(), 100);
  EXPECT_LT(popup->scale(), 1.0f);
  EXPECT_EQ(r.dragTool->parent(), nullptr);
  run.driver.wait(0.6);
  EXPECT_EQ(popup->scale(), 1.0f);
  // Under the close-up the repair takes no touch.
  run.down(2);
  EXPECT_FALSE(r.isToolHeld);
  run.up();

  // The close-up reports back: the lamp part goes, tool 3 is offered, tool 2 stays used.
  popup->removeFromParent();
  r.PanelCome(2);
  EXPECT_EQ(lamp->opacity(), 0);
  for (int i = 0; i < Repairing::kToolCount; ++i) {
    EXPECT_TRUE(r.tools[i]->isVisible()) << i;
    EXPECT_EQ(r.tools[i]->opacity(), i == 2 ? 255 : 150) << i;
  }
  EXPECT_EQ(r.tools[1]->tag(), Repairing::kUsedToolTag);
  EXPECT_EQ(r.hint->tapHandSprite->position(), r.tools[2]->position());
  run.driver.advanceFrames(1);
  run.down(2);
  EXPECT_TRUE(r.isToolHeld);
}

TEST(RepairTouchTest, TurnsThePageOneAndAHalfSecondsAfterTheLastWeldingMark) {
  RepairRun run({true, 1});
  run.waitForTouches();
  Repairing& r = run.screen();
  run.offer(3);
  leaveOneContact(r.welderDirt);
  run.down(3);
  run.move(fingerFor(3, r.welderDirt[2]->position()));
  ASSERT_EQ(r.welderDirt[2]->opacity(), 0);
  EXPECT_TRUE(run.driver.hasLogLine("Done"));
  EXPECT_EQ(count(run.driver.effectsStarted(), "water spray.mp3"), 1);

  run.driver.wait(0.55);
  EXPECT_TRUE(r.tools[3]->isVisible());
  EXPECT_EQ(r.tools[3]->opacity(), 150);
  EXPECT_EQ(r.tools[4]->scaleX(), 0.0f);
  run.driver.wait(1.0);
  EXPECT_EQ(r.tools[4]->opacity(), 255);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(r.tools[i]->scaleX(), 0.0f) << i;
  EXPECT_GT(r.tools[4]->scaleX(), 0.0f);
  EXPECT_LT(r.tools[4]->scaleX(), 1.0f);
  run.driver.wait(0.2);
  for (int i = 4; i < 7; ++i) EXPECT_EQ(r.tools[i]->scaleX(), 1.0f) << i;
}

TEST(RepairTouchTest, AMotorbikeEndsAfterItsMetalDirtWithoutToolSeven) {
  RepairRun run({false, 1});
  run.waitForTouches();
  Repairing& r = run.screen();
  run.offer(5);
  leaveOneContact(r.metalDirt);
  run.down(5);
  run.move(fingerFor(5, r.metalDirt[2]->position()));
  ASSERT_EQ(r.metalDirt[2]->opacity(), 0);

  run.driver.wait(1.45);
  EXPECT_NE(r.tools[5]->opacity(), 0);
  run.driver.wait(0.1);
  // The panel leaves and no tool is offered; the settings panel follows 1 s later.
  for (const bw::Sprite* tool : r.tools) EXPECT_EQ(tool->opacity(), 0);
  EXPECT_GT(r.bgSprite->runningActionCount(), 0u);
  EXPECT_FALSE(repairNextShows(r));
  run.driver.wait(1.0);
  EXPECT_TRUE(repairNextShows(r));
  EXPECT_EQ(r.panelLayer->position(), (bw::Vec2{-800, 0}));
  EXPECT_FALSE(r.hasPopup());
  EXPECT_EQ(r.tools[6]->position(), Repairing::kOutOfSight);
}

TEST(RepairTouchTest, ACarTakesToolSevenToTheBatteryAndThenTheBatteryCloseUp) {
  RepairRun run({true, 2});
  run.waitForTouches();
  Repairing& r = run.screen();
  run.offer(6);
  run.down(6);
  ASSERT_TRUE(r.isToolHeld);
  EXPECT_EQ(r.dragTool->texture(), r.tools[6]->texture());
  run.move(r.batterySprite->position());
  EXPECT_EQ(r.batterySprite->opacity(), 0);
  EXPECT_FALSE(r.isToolHeld);
  ASSERT_TRUE(r.hasPopup());  // the bonnet close-up, at once
  EXPECT_EQ(r.dragTool->parent(), nullptr);
  run.up();

  r.childByTag(Repairing::kPopupTag)->removeFromParent();
  r.PanelCome(6);
  run.driver.wait(0.9);
  EXPECT_FALSE(r.hasPopup());
  run.driver.wait(0.15);
  ASSERT_TRUE(r.hasPopup());  // the battery close-up, 1 s later

  r.childByTag(Repairing::kPopupTag)->removeFromParent();
  r.PanelCome(7);
  run.driver.wait(0.9);
  EXPECT_FALSE(repairNextShows(r));
  // A touch while the settings panel waits picks nothing up.
  r.tools[0]->setOpacity(255);
  r.tools[0]->setTag(0);
  run.down(0);
  EXPECT_FALSE(r.isToolHeld);
  run.up();
  run.driver.wait(0.15);
  EXPECT_TRUE(repairNextShows(r));
}

// A close-up that reports a step the repair does not have changes nothing (and reads no tool
// outside the panel).
TEST(RepairTouchTest, PanelComeOffersOnlyToolsThereAre) {
  RepairRun run({true, 1});
  Repairing& r = run.screen();
  for (int index : {-1, 8, 100}) {
    r.PanelCome(index);
    for (int i = 0; i < Repairing::kToolCount; ++i)
      EXPECT_EQ(r.tools[i]->opacity(), i == 0 ? 255 : 150) << index << " " << i;
  }
}

}  // namespace
}  // namespace brimwash
