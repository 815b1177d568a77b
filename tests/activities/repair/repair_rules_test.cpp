// The rules a child's touch meets in the repair, as tables probed on both sides of each edge:
// which tool a touch picks up, where each tool's contact area starts to work on its target, the
// opacity below which an item is gone and the last item that ends a phase, the markers that
// trigger once, where the arrows stand, and the burst and praise of each removal, of the
// repaired lamp and of the end.
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/effects.h"
#include "engine/core/actions.h"
#include "engine/particles/particle_system.h"
#include "tests/activities/repair/repair_fixture.h"

namespace brimwash {
namespace {

using testing::count;
using testing::RepairRun;

// Whether tool i is in the finger now: hidden in the panel, used, its copy dragged.
bool isPickedUp(const RepairRun& run, int i) {
  const Repairing& r = run.screen();
  return r.isToolHeld && !run.tool(i).isVisible() && run.tool(i).tag() == Repairing::kUsedToolTag &&
         r.dragTool && r.dragTool->tag() == i;
}

// Whether a burst of `file` stands on the repair layer at `position`, at z-order `z`.
bool hasBurst(const RepairRun& run, const char* file, bw::Vec2 position, int z) {
  const std::vector<bw::Node*> effects = run.driver.findByType("ParticleSystem");
  return std::any_of(effects.begin(), effects.end(), [&](const bw::Node* node) {
    return static_cast<const bw::ParticleSystem*>(node)->file() == file &&
           node->parent() == &run.screen() && node->position() == position &&
           node->localZOrder() == z;
  });
}

TEST(RepairRules, ATouchPicksUpOnlyTheToolOnOffer) {
  struct Case {
    const char* what;
    std::function<void(RepairRun&)> prepare;
    bool picked;
    bw::Vec2 fromCentre{};
  };
  auto toolThree = [](std::function<void(bw::Sprite&)> change) {
    return [change](RepairRun& run) { change(run.tool(2)); };
  };
  const Case cases[] = {
      {"offered at opacity 255", toolThree([](bw::Sprite&) {}), true},
      {"at 254, a shade below offered", toolThree([](bw::Sprite& t) { t.setOpacity(254); }), false},
      {"dimmed to 150", toolThree([](bw::Sprite& t) { t.setOpacity(150); }), false},
      {"hidden", toolThree([](bw::Sprite& t) { t.setVisible(false); }), false},
      {"used (tag 10)", toolThree([](bw::Sprite& t) { t.setTag(Repairing::kUsedToolTag); }), false},
      {"put back (tag 0)", toolThree([](bw::Sprite& t) { t.setTag(0); }), true},
      {"while a close-up is open",
       [](RepairRun& run) {
         run.screen().addChild(bw::Layer::create(), Repairing::kPopupZOrder, Repairing::kPopupTag);
       },
       false},
      {"while a gate runs on the background",
       [](RepairRun& run) { run.screen().bgSprite->runAction(bw::delay(1)); }, false},
      {"while another finger holds a tool",
       [](RepairRun& run) {
         run.tool(0).setOpacity(255);
         run.down(0, 1);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RepairRun run({true, 1});
    run.waitForTouches();
    run.offer(2);
    c.prepare(run);
    const int taps = count(run.driver.effectsStarted(), "TapSound.mp3");
    const bw::Vec2 hand = run.screen().hint->tapHandSprite->position();
    run.down(2);
    EXPECT_EQ(isPickedUp(run, 2), c.picked);
    // Picking up taps and parks the tapping hand; a refused touch leaves both alone.
    EXPECT_EQ(count(run.driver.effectsStarted(), "TapSound.mp3") - taps, c.picked ? 1 : 0);
    EXPECT_EQ(run.screen().hint->tapHandSprite->position(), c.picked ? HintAnimation::kPark : hand);
  }

  // The box's edge, one point either side, and a tool of the second page still at scale 0.
  RepairRun run({true, 1});
  run.waitForTouches();
  run.offer(2);
  const bw::Rect box = run.tool(2).boundingBox();
  const float right = box.maxX() - box.midX();
  run.ActivityRun::down(run.toolCentre(2) + bw::Vec2{right + 1, 0});
  EXPECT_FALSE(isPickedUp(run, 2)) << "one point right of the box";
  run.ActivityRun::down(run.toolCentre(2) + bw::Vec2{right - 1, 0});
  EXPECT_TRUE(isPickedUp(run, 2)) << "one point inside the box";
  run.up();

  RepairRun secondPage({true, 1});
  secondPage.waitForTouches();
  secondPage.tool(0).setOpacity(150);
  secondPage.tool(4).setOpacity(255);  // offered, but the page has not turned
  secondPage.down(4);
  EXPECT_FALSE(secondPage.screen().isToolHeld);
}

// Each tool's contact area, placed from the finger by its offset, against its target's box: one
// point short of the box's left edge and of its top edge nothing happens, one point over it the
// tool works.
TEST(RepairRules, EachToolWorksWhereItsContactAreaMeetsItsTarget) {
  struct Case {
    int tool;
    bw::Vec2 offset;  // of the contact area's centre from the finger
    bool byHitBrush;  // the contact area is the hidden brush, not the dragged tool
  };
  const Case cases[] = {
      {0, {-30, 50}, false}, {1, {0, 0}, false},  {2, {0, 0}, false}, {3, {-40, 0}, true},
      {4, {-70, 50}, true},  {5, {-40, 0}, true}, {6, {0, 0}, false},
  };
  for (const Case& c : cases) {
    for (bool alongX : {true, false}) {
      SCOPED_TRACE("tool " + std::to_string(c.tool + 1) +
                   (alongX ? " from the left" : " from above"));
      RepairRun run({true, 1});
      run.waitForTouches();
      run.offer(c.tool);
      run.down(c.tool);
      ASSERT_TRUE(run.screen().isToolHeld);
      Repairing& r = run.screen();
      const bw::Sprite* target = c.tool == 1   ? r.lampPart()
                                 : c.tool == 6 ? r.batterySprite
                                               : run.damage(c.tool).front().get();
      const bw::Rect item = target->boundingBox();
      const bw::Rect area =
          (c.byHitBrush ? static_cast<bw::Node*>(r.hitBrush) : r.dragTool.get())->boundingBox();
      // The finger where the area's edge lies `overlap` points over the target's edge.
      auto fingerAt = [&](float overlap) {
        const bw::Vec2 centre = alongX
                                    ? bw::Vec2{item.minX() - area.width / 2 + overlap, item.midY()}
                                    : bw::Vec2{item.midX(),
                                               item.maxY() + area.height / 2 - overlap};
        return centre - c.offset;
      };
      const uint8_t untouched = target->opacity();
      run.move(fingerAt(-1));
      EXPECT_EQ(target->opacity(), untouched) << "one point short";
      run.move(fingerAt(1));
      EXPECT_NE(target->opacity(), untouched) << "one point over";
    }
  }
}

// One contact lowers an item by 3; an item below 30 after it is gone, with its arrow, a burst at
// its place and the praise; the last item of the list ends the phase.
TEST(RepairRules, AnItemGoesBelowThirtyAndTheLastOneEndsThePhase) {
  struct Case {
    int tool, item;
    int from, to;
    bool endsPhase = false;
  };
  const Case cases[] = {
      {0, 0, 255, 252}, {0, 0, 33, 30},      {0, 0, 32, 0, true}, {2, 0, 33, 30},
      {2, 2, 32, 0},    {2, 3, 32, 0, true}, {5, 2, 32, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("tool " + std::to_string(c.tool + 1) + " item " + std::to_string(c.item + 1) +
                 " from " + std::to_string(c.from));
    RepairRun run({true, 1});
    run.waitForTouches();
    Repairing& r = run.screen();
    run.offer(c.tool);
    const std::vector<bw::RefPtr<bw::Sprite>> items = run.damage(c.tool);
    // The others are gone when this one is to end the phase, and untouched otherwise.
    for (const auto& other : items) other->setOpacity(c.endsPhase ? 0 : 255);
    bw::Sprite& item = *items[size_t(c.item)];
    item.setOpacity(uint8_t(c.from));
    run.down(c.tool);
    run.move(fingerFor(c.tool, item.position()));
    EXPECT_EQ(item.opacity(), c.to);
    run.driver.advanceFrames(1);  // an arrow still shown has left its park by now

    const bool gone = c.to == 0;
    const bool burst = hasBurst(run, "ToolCompleteParti1.plist", item.position(), 1000);
    EXPECT_EQ(burst, gone);
    EXPECT_EQ(count(run.driver.effectsStarted(), "PARTICLE.mp3"), gone ? 1 : 0);
    // The praise's cool-down runs on the layer, with the closing sequence when the phase ends.
    EXPECT_EQ(r.runningActionCount(), gone ? (c.endsPhase ? 2u : 1u) : 0u);
    // Only the removed item's arrow goes; the end of the phase takes them all.
    for (size_t k = 0; k < items.size(); ++k)
      EXPECT_EQ(r.arrowHints[k]->arrowSprite->position() == HintAnimation::kArrowPark,
                c.endsPhase || items[k]->opacity() == 0)
          << "arrow " << k;
    EXPECT_EQ(run.driver.hasLogLine("Done"), c.endsPhase);
    EXPECT_EQ(r.isToolHeld, !c.endsPhase);
  }
}

// Tool 2 opens the bulb close-up only at a lamp still at 255 (it marks it 254), tool 7 the bonnet
// close-up at a battery marker whose opacity is not 0.
TEST(RepairRules, TheMarkersTriggerOnce) {
  struct Case {
    int tool;
    uint8_t opacity;
    bool opens;
  };
  const Case cases[] = {{1, 255, true}, {1, 254, false}, {6, 1, true}, {6, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("tool " + std::to_string(c.tool + 1) + " at " + std::to_string(c.opacity));
    RepairRun run({true, 1});
    run.waitForTouches();
    Repairing& r = run.screen();
    bw::Sprite* marker = c.tool == 1 ? r.lampPart() : r.batterySprite;
    marker->setOpacity(c.opacity);
    run.offer(c.tool);
    run.down(c.tool);
    run.move(marker->position());
    EXPECT_EQ(r.isToolHeld, !c.opens);
    EXPECT_EQ(marker->opacity(), c.opens ? (c.tool == 1 ? 254 : 0) : c.opacity);
    run.driver.wait(0.6);
    EXPECT_EQ(r.hasPopup(), c.opens);
  }
}

// Half a second into its bob (15 points down) each arrow stands 70 above a marker or 50 above an
// item of damage that is left; an item already gone has none.
TEST(RepairRules, TheArrowsStandAboveWhatIsLeft) {
  for (int tool = 0; tool < Repairing::kToolCount; ++tool) {
    SCOPED_TRACE("tool " + std::to_string(tool + 1));
    RepairRun run({true, 1});
    run.waitForTouches();
    Repairing& r = run.screen();
    std::vector<const bw::Sprite*> marked;
    float rise = 70;
    if (tool == 1) {
      marked = {r.lampPart()};
    } else if (tool == 6) {
      marked = {r.batterySprite};
    } else {
      for (const auto& item : run.damage(tool)) marked.push_back(item.get());
      if (tool != 0) {
        rise = 50;
        const_cast<bw::Sprite*>(marked[1])->setOpacity(0);
      }
    }
    run.offer(tool);
    run.down(tool);
    run.driver.wait(0.5);
    for (size_t k = 0; k < marked.size(); ++k) {
      const bw::Vec2 at = r.arrowHints[k]->arrowSprite->position();
      if (marked[k]->opacity() == 0) {
        EXPECT_EQ(at, HintAnimation::kArrowPark) << k;
        continue;
      }
      EXPECT_NEAR(at.x, marked[k]->positionX(), 1e-3) << k;
      EXPECT_NEAR(at.y, marked[k]->positionY() + rise - 15, 1e-3) << k;
    }
    EXPECT_EQ(r.arrowHints[marked.size()]->arrowSprite->position(), HintAnimation::kArrowPark);
  }
}

// The repaired lamp and the end have their own burst and praise.
TEST(RepairRules, TheLampAndTheEndAreCelebrated) {
  RepairRun lamp({true, 4});
  Repairing& r = lamp.screen();
  r.PanelCome(2);
  EXPECT_TRUE(hasBurst(lamp, "ToolCompleteParti1.plist", r.lampPart()->position(), 10));
  EXPECT_EQ(count(lamp.driver.effectsStarted(), "PARTICLE.mp3"), 1);
  EXPECT_EQ(r.runningActionCount(), 1u) << "the praise's cool-down";

  RepairRun end({false, 7});
  Repairing& e = end.screen();
  e.PanelCome(7);
  EXPECT_EQ(e.runningActionCount(), 1u) << "the praise's cool-down";
  end.driver.wait(1.0 + 1.0 / 60);
  EXPECT_TRUE(hasBurst(end, "PhaseComplete1.plist", phaseParticlePosition(), 10));
}

// Lifted or cancelled before its job is done, the tool goes back to the panel still offered; a
// held tool under an open close-up works nothing.
TEST(RepairRules, ALiftedOrCancelledToolGoesBackAndACloseUpHoldsItStill) {
  for (bool cancelled : {false, true}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "lifted");
    RepairRun run({true, 1});
    run.waitForTouches();
    Repairing& r = run.screen();
    run.down(0);
    const bw::Vec2 on = fingerFor(0, r.oilPuddle->position());
    run.move(on);
    if (cancelled)
      run.driver.touchCancel(run.world(on));
    else
      run.ActivityRun::up(on);
    EXPECT_FALSE(r.isToolHeld);
    EXPECT_TRUE(run.tool(0).isVisible());
    EXPECT_EQ(run.tool(0).tag(), 0);
    EXPECT_EQ(run.tool(0).opacity(), 255);
    EXPECT_EQ(r.dragTool->parent(), nullptr);
    EXPECT_EQ(r.oilPuddle->opacity(), 252);
  }

  RepairRun run({true, 1});
  run.waitForTouches();
  Repairing& r = run.screen();
  run.down(0);
  r.addChild(bw::Layer::create(), Repairing::kPopupZOrder, Repairing::kPopupTag);
  const bw::Vec2 before = r.dragTool->position();
  run.move(fingerFor(0, r.oilPuddle->position()));
  EXPECT_EQ(r.oilPuddle->opacity(), 255);
  EXPECT_EQ(r.dragTool->position(), before);
}

}  // namespace
}  // namespace brimwash
