// The colouring screen's rules, headless without a GPU: its build, the tools and their order,
// the colour lists and thumbs, the paint sound, the sparkle's gate and the back key.
#include <algorithm>
#include <filesystem>
#include <vector>

#include <unistd.h>

#include "engine/core/random.h"
#include "engine/particles/particle_system.h"
#include "engine/render/render_texture.h"
#include "engine/widgets/button.h"
#include "engine/widgets/menu_item.h"
#include "engine/widgets/scroll_view.h"
#include "app/setting_panel.h"
#include "tests/activities/tracing/tracing_fixture.h"

namespace brimwash {
namespace {

namespace fs = std::filesystem;
using testing::count;
using testing::TracingRun;

constexpr const char* kPaintSound = "color paint.mp3";

bool nextButtonShows(const V1Tracing& screen) { return screen.settingPanel->items[4]->isVisible(); }

std::vector<bw::ParticleSystem*> sparkles(const V1Tracing& screen) {
  std::vector<bw::ParticleSystem*> found;
  for (const bw::RefPtr<bw::Node>& child : screen.children())
    if (auto* system = dynamic_cast<bw::ParticleSystem*>(child.get())) found.push_back(system);
  return found;
}

TEST(TracingBuild, DrawsThePageInItsOrderWithTheFillOverTheOutline) {
  TracingRun run({true, 3});
  const V1Tracing& s = run.screen();
  const struct {
    const bw::Node* node;
    int z;
    bw::Vec2 position;
  } expected[] = {
      {s.bgSprite, 0, {650, 384}},
      {s.paperSprite, 0, {650, 304}},
      {s.outlineSprite, 1, {650, 304}},
      {s.fillSprite, 1, {650, 304}},
      {s.canvas, 3, {650, 384}},
      {s.colourPanel, 5, {2199, 293}},
      {s.lineArtSprite, 10, {650, 304}},
      {s.toolPanel, 14, {121, 289}},
      {s.toolItems[0], 14, {120, 470}},
      {s.toolItems[3], 14, {120, 110}},
      {s.brushIcon, 15, s.brushIcon->position()},
      {s.settingPanel, 1000, s.settingPanel->position()},
      {s.brushSprite, -100, {100000, 100000}},
  };
  for (const auto& e : expected) {
    ASSERT_NE(e.node, nullptr);
    EXPECT_EQ(e.node->parent(), &s);
    EXPECT_EQ(e.node->localZOrder(), e.z);
    EXPECT_EQ(e.node->position(), e.position);
  }
  const auto& children = s.children();
  auto indexOf = [&](const bw::Node* n) {
    return std::find_if(children.begin(), children.end(),
                        [n](const auto& c) { return c.get() == n; }) -
           children.begin();
  };
  EXPECT_LT(indexOf(s.outlineSprite), indexOf(s.fillSprite));
  EXPECT_EQ(s.outlineSprite->imageFile(), "T_Car3White.png");
  EXPECT_EQ(s.fillSprite->imageFile(), "T_Car3White.png");
  EXPECT_EQ(s.lineArtSprite->imageFile(), "T_Car3.png");
  EXPECT_EQ(s.canvas->pixelWidth(), 1300);
  EXPECT_EQ(s.canvas->pixelHeight(), 768);
  for (const bw::Sprite* item : s.toolItems) {
    const bw::Node* backing = item->children().front().get();
    EXPECT_EQ(static_cast<const bw::Sprite*>(backing)->imageFile(), "V1_Icon.png");
    EXPECT_EQ(backing->localZOrder(), -1);
  }
  // The stamp's template, ready to paint with the thin brush in colour 0.
  EXPECT_EQ(s.brushSprite->blendFunc(),
            (bw::BlendFunc{bw::BlendFactor::Zero, bw::BlendFactor::OneMinusSrcColor}));
  EXPECT_FLOAT_EQ(s.brushSprite->scale(), 0.3f);
  EXPECT_EQ(s.brushSprite->opacity(), 0);
  EXPECT_EQ(s.brushIcon->opacity(), 0);
  // Above the top edge of the tallest screen shape, 4:3 (975 points high).
  EXPECT_EQ(s.brushIcon->positionX(), 630);
  EXPECT_GT(s.brushIcon->boundingBox().minY(), 975);
  EXPECT_EQ(s.fillSprite->color(), (bw::Color3{242, 54, 255}));
  EXPECT_EQ(s.fillSprite->opacity(), 255);
  EXPECT_TRUE(s.canPaint);
  EXPECT_EQ(s.toolIndex, 1);
  EXPECT_EQ(s.palette[10], bw::Color3::white());
}

TEST(TracingBuild, MotorbikesTakeTheirOwnPictures) {
  TracingRun run({false, 11});
  EXPECT_EQ(run.screen().outlineSprite->imageFile(), "T_Bike11White.png");
  EXPECT_EQ(run.screen().lineArtSprite->imageFile(), "T_Bike11.png");
  EXPECT_TRUE(run.driver.logLines().end() ==
              std::find_if(run.driver.logLines().begin(), run.driver.logLines().end(),
                           [](const std::string& l) { return l.starts_with("cannot load"); }));
}

// Nine thumbs a list, numbered from 1 like their pictures: thumb k carries tag k - 1 and stands
// 88 points above the one before, from 59; the container ends 29 below the next free height.
TEST(TracingThumbs, EachListHoldsNineThumbsInThePalettesOrder) {
  TracingRun run({true, 1});
  const V1Tracing& s = run.screen();
  ASSERT_EQ(s.thumbLists.size(), 2u);
  for (int p = 1; p <= 2; ++p) {
    SCOPED_TRACE(p);
    const std::vector<bw::Button*>& buttons = s.thumbButtons[size_t(p - 1)];
    ASSERT_EQ(buttons.size(), 9u);
    for (int k = 1; k <= 9; ++k) {
      const bw::Button* b = buttons[size_t(k - 1)];
      EXPECT_EQ(b->tag(), k - 1);
      EXPECT_EQ(b->normalImage(),
                "V1_Panel" + std::to_string(p) + "_Thumb" + std::to_string(k) + ".png");
      EXPECT_EQ(b->position(), (bw::Vec2{90, 59.0f + 88.0f * float(k - 1)}));
    }
    const bw::ScrollView* list = s.thumbLists[size_t(p - 1)];
    EXPECT_EQ(list->parent(), s.colourPanel);
    const bw::Size panel = s.colourPanel->contentSize();
    EXPECT_EQ(list->contentSize(), (bw::Size{panel.width, panel.height - 148}));
    EXPECT_EQ(list->innerContainerSize(), (bw::Size{180, 59 + 9 * 88 - 29}));
    EXPECT_TRUE(list->isBounceEnabled());
    EXPECT_FALSE(list->isScrollBarEnabled());
    EXPECT_EQ(list->position(), V1Tracing::kPark);
  }
  EXPECT_EQ(s.thumbLists[0]->name(), "isFirst");
  EXPECT_EQ(s.thumbLists[1]->name(), "");
}

// The existence test looks at the button's own picture: a missing one leaves out that colour
// alone, and the thumbs above it close up.
TEST(TracingThumbs, AMissingThumbPictureLeavesOutItsColourOnly) {
  // One folder per process: the suite may run in several trees at once.
  const fs::path dir = fs::temp_directory_path() /
                       ("tracing_missing_thumb-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const fs::directory_entry& entry : fs::directory_iterator(BW_TEST_ASSETS))
    if (entry.path().filename() != "V1_Panel2_Thumb4.png")
      fs::create_symlink(entry.path(), dir / entry.path().filename());
  {
    TracingRun run({true, 1}, testing::activityOptions({1300, 768}, 1, dir.string()));
    std::vector<int> tags;
    std::vector<float> heights;
    for (const bw::Button* b : run.screen().thumbButtons[1]) {
      tags.push_back(b->tag());
      heights.push_back(b->positionY());
    }
    EXPECT_EQ(tags, (std::vector<int>{0, 1, 2, 4, 5, 6, 7, 8}));
    EXPECT_EQ(heights[3], 59 + 3 * 88);
    EXPECT_EQ(run.screen().thumbButtons[0].size(), 9u);
  }
  fs::remove_all(dir);
}

// List 1 shows its hint at creation; list 2 the first time the thick brush is chosen, only then.
TEST(TracingThumbs, EachListShowsItsScrollingHintOnce) {
  TracingRun run({true, 1});
  V1Tracing& s = run.screen();
  bw::ScrollView* first = s.thumbLists[0];
  run.driver.advanceFrames(13);  // 0.2 s down
  EXPECT_FLOAT_EQ(first->scrollOffset(), first->bottomOffset());
  run.driver.wait(0.4);  // back up from 0.5 s
  EXPECT_TRUE(first->isScrolling());
  run.driver.wait(1.2);
  EXPECT_FLOAT_EQ(first->scrollOffset(), first->topOffset());

  run.driver.wait(0.5);
  run.tool(V1Tracing::kThickBrush);  // 0.3 s: down in 0.1 s, up from 0.1 s
  bw::ScrollView* second = s.thumbLists[1];
  EXPECT_EQ(second->name(), "isFirst");
  EXPECT_TRUE(second->isScrolling());
  run.driver.wait(1.0);
  EXPECT_FLOAT_EQ(second->scrollOffset(), second->topOffset());
  run.tool(V1Tracing::kThickBrush);
  EXPECT_FALSE(second->isScrolling());
  run.tool(V1Tracing::kThinBrush);
  EXPECT_FALSE(first->isScrolling());
}

// The hint's way back up scrolls the list of the tool chosen by then: the other list after a
// quick change of brush, and none after a change to the eraser (it has no list).
TEST(TracingThumbs, TheHintsWayBackUpFollowsTheToolChosenMeanwhile) {
  for (int then : {V1Tracing::kThinBrush, V1Tracing::kEraser}) {
    SCOPED_TRACE(then);
    TracingRun run({true, 1});
    run.waitForTouches();
    V1Tracing& s = run.screen();
    s.thumbLists[0]->scrollToBottom(0, false);
    run.driver.tap(run.centreOf(s.toolItems[V1Tracing::kThickBrush]));
    run.driver.tap(run.centreOf(s.toolItems[size_t(then)]));  // within the hint's 0.1 s
    run.driver.wait(1.5);
    EXPECT_FLOAT_EQ(s.thumbLists[1]->scrollOffset(), s.thumbLists[1]->bottomOffset());
    const bw::ScrollView* first = s.thumbLists[0];
    EXPECT_FLOAT_EQ(first->scrollOffset(),
                    then == V1Tracing::kThinBrush ? first->topOffset() : first->bottomOffset());
  }
}

TEST(TracingTools, TakeNoTouchBeforeTwoSeconds) {
  TracingRun run({true, 1});
  run.driver.wait(1.8);
  run.tool(V1Tracing::kEraser);
  EXPECT_EQ(run.screen().toolIndex, 1);
  EXPECT_NE(run.screen().toolItems[2]->tag(), V1Tracing::kTriedTag);
  run.tool(V1Tracing::kEraser);  // 2.1 s
  EXPECT_EQ(run.screen().toolIndex, 3);
}

// Each tool's effect on the colour panel, its lists and the stamp's size.
TEST(TracingTools, BrushesBringTheirListAndTheOthersParkThePanel) {
  TracingRun run({true, 1});
  run.waitForTouches();
  V1Tracing& s = run.screen();
  const bw::Vec2 panelCentre{s.colourPanel->contentSize().width / 2,
                             s.colourPanel->contentSize().height / 2};
  const struct {
    int tool;
    bw::Vec2 panel;
    int shownList;  // -1: none
    float scale;
    bool canPaint;
  } cases[] = {
      {V1Tracing::kThickBrush, {1199, 293}, 1, 1.0f, true},
      {V1Tracing::kThinBrush, {1199, 293}, 0, 0.3f, true},
      {V1Tracing::kEraser, V1Tracing::kPark, -1, 0.5f, true},
      {V1Tracing::kThickBrush, {1199, 293}, 1, 1.0f, true},
      {V1Tracing::kReset, V1Tracing::kPark, -1, 1.0f, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    run.tool(c.tool);
    EXPECT_EQ(s.toolIndex, c.tool + 1);
    EXPECT_EQ(s.colourPanel->position(), c.panel);
    EXPECT_FLOAT_EQ(s.brushSprite->scale(), c.scale);
    EXPECT_EQ(s.canPaint, c.canPaint);
    for (int list = 0; list < 2 && c.shownList >= 0; ++list) {
      EXPECT_EQ(s.thumbLists[size_t(list)]->position(),
                c.shownList == list ? panelCentre : V1Tracing::kPark);
    }
  }
}

// The fourth distinct tool completes the activity in any order; repeats count once, and tools
// still work afterwards without changing a tag.
TEST(TracingTools, TheFourToolsInAnyOrderCompleteTheActivity) {
  const std::vector<std::vector<int>> orders = {
      {0, 1, 2, 3}, {3, 2, 1, 0}, {2, 0, 3, 1}, {1, 1, 3, 3, 0, 2}, {0, 2, 0, 2, 1, 3}};
  for (const std::vector<int>& order : orders) {
    SCOPED_TRACE(::testing::PrintToString(order));
    TracingRun run({false, 2});
    run.waitForTouches();
    V1Tracing& s = run.screen();
    std::vector<bool> tried(4, false);
    for (size_t i = 0; i < order.size(); ++i) {
      EXPECT_NE(s.tag(), V1Tracing::kTriedTag);
      EXPECT_FALSE(nextButtonShows(s));
      run.tool(order[i]);
      tried[size_t(order[i])] = true;
      EXPECT_EQ(s.toolItems[size_t(order[i])]->tag(), V1Tracing::kTriedTag);
    }
    EXPECT_EQ(s.tag(), V1Tracing::kTriedTag);
    EXPECT_TRUE(nextButtonShows(s));
    if (order.back() == V1Tracing::kReset) {
      EXPECT_FALSE(s.canPaint);  // cleared as the panel opens
    }
    run.tool(V1Tracing::kThinBrush);
    EXPECT_EQ(s.toolIndex, 1);
    EXPECT_EQ(s.tag(), V1Tracing::kTriedTag);
  }
  TracingRun three({true, 1});
  three.waitForTouches();
  for (int k : {0, 1, 2, 0, 1, 2}) three.tool(k);
  EXPECT_NE(three.screen().tag(), V1Tracing::kTriedTag);
  EXPECT_FALSE(nextButtonShows(three.screen()));
}

TEST(TracingThumbs, ActOnTheTouchsEndAndBakeOnlyForANewColour) {
  TracingRun run({true, 1});
  run.waitForTouches();
  V1Tracing& s = run.screen();
  run.tool(V1Tracing::kThinBrush);
  run.driver.wait(1.5);  // the list at rest at its top: tags 8 to 5 in view
  const bw::Button* thumb = s.thumbButtons[0][7];  // tag 7
  const int bakes = s.bakeCount;

  run.driver.touchDown(run.centreOf(thumb));
  run.driver.advanceFrames(3);
  EXPECT_EQ(s.colourIndex, 0);
  run.driver.touchMove(run.centreOf(thumb) + bw::Vec2{60, 0});  // off the thumb, not a drag
  run.driver.touchUp(run.centreOf(thumb) + bw::Vec2{60, 0});
  EXPECT_EQ(s.colourIndex, 0);
  EXPECT_EQ(s.bakeCount, bakes);

  run.driver.tap(run.centreOf(thumb));
  EXPECT_EQ(s.colourIndex, 7);
  EXPECT_EQ(s.lastColourTag, 7);
  EXPECT_EQ(s.bakeCount, bakes + 1);
  EXPECT_EQ(s.fillSprite->color(), (bw::Color3{188, 69, 255}));
  run.driver.wait(0.5);
  run.driver.tap(run.centreOf(thumb));  // the colour in use: no bake
  EXPECT_EQ(s.bakeCount, bakes + 1);
  EXPECT_TRUE(s.canPaint);
}

// Reset stops painting (no paint sound, nothing drawn) until a thumb is touched.
TEST(TracingPaint, SoundsAtMostEvery073sAndNotAfterAResetUntilAThumb) {
  TracingRun run({true, 1});
  run.waitForTouches();
  run.driver.clearLog();
  const bw::Vec2 from = run.world({300, 300});
  run.driver.drag(from, from + bw::Vec2{600, 0}, 2.0);
  EXPECT_EQ(count(run.driver.effectsStarted(), kPaintSound), 3);  // at 0, 0.73 and 1.46 s
  EXPECT_EQ(run.screen().brushIcon->opacity(), 255);

  run.driver.wait(1);
  run.tool(V1Tracing::kReset);
  run.tool(V1Tracing::kThinBrush);
  const int before = count(run.driver.effectsStarted(), kPaintSound);
  run.driver.drag(from, from + bw::Vec2{300, 0}, 0.5);
  EXPECT_EQ(count(run.driver.effectsStarted(), kPaintSound), before);

  run.driver.wait(1.5);
  paintStroke(run.driver, {{300, 300}, {500, 300}});
  EXPECT_EQ(count(run.driver.effectsStarted(), kPaintSound), before);
  ASSERT_EQ(tapThumb(run.driver, 6), "");
  paintStroke(run.driver, {{300, 300}, {500, 300}});
  EXPECT_EQ(count(run.driver.effectsStarted(), kPaintSound), before + 1);
}

TEST(TracingSparkle, ALiftOverTheVehicleSparklesAtMostEveryFifthOfASecond) {
  TracingRun run({true, 1});
  run.waitForTouches();
  V1Tracing& s = run.screen();
  run.liftOverVehicle();
  std::vector<bw::ParticleSystem*> now = sparkles(s);
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0]->localZOrder(), 20);
  EXPECT_EQ(now[0]->position(), (bw::Vec2{650, 304}));
  run.driver.advanceFrames(6);  // 0.1 s
  run.liftOverVehicle();
  EXPECT_EQ(sparkles(s).size(), 1u);
  run.driver.wait(0.2);
  run.liftOverVehicle();
  EXPECT_EQ(sparkles(s).size(), 2u);
  run.driver.wait(0.3);
  run.driver.tap(run.world({150, 700}));  // outside the vehicle's box
  EXPECT_EQ(sparkles(s).size(), 2u);
  run.driver.wait(3);  // bursts that are over leave the layer
  EXPECT_TRUE(sparkles(s).empty());
}

// The effect is drawn from the shared generator: the same seed sparkles the same way, and both
// effects come up.
TEST(TracingSparkle, TakesItsEffectFromTheSeededGenerator) {
  auto effectsOf = [](uint64_t seed) {
    TracingRun run({true, 1}, testing::activityOptions({1300, 768}, seed));
    run.waitForTouches();
    std::vector<std::string> files;
    for (int i = 0; i < 12; ++i) {
      run.liftOverVehicle();
      bw::ParticleSystem* last = sparkles(run.screen()).back();
      files.push_back(last->file());
      const bool small = last->file() == "ToolFinish_phase1.plist";
      EXPECT_FLOAT_EQ(last->scale(), small ? 0.2f : 0.5f);
      if (!small) {
        EXPECT_EQ(last->emitter().config().startColorVariance, (bw::ParticleColor{1, 1, 1, 1}));
      }
      run.driver.wait(0.25);
    }
    return files;
  };
  const std::vector<std::string> a = effectsOf(7), b = effectsOf(7);
  EXPECT_EQ(a, b);
  EXPECT_NE(std::count(a.begin(), a.end(), "ToolFinish_phase1.plist"), 0);
  EXPECT_NE(std::count(a.begin(), a.end(), "ToolCompletion.plist"), 0);
}

TEST(TracingBackKey, OnlyHoldsTheSparkleBackForTwoSeconds) {
  TracingRun run({true, 1});
  run.waitForTouches();
  V1Tracing& s = run.screen();
  run.driver.pressBack();
  EXPECT_EQ(run.driver.sceneName(), "V1Tracing");
  run.driver.wait(1.0);
  run.driver.pressBack();  // held back already: does not start again
  run.driver.wait(0.8);
  run.liftOverVehicle();
  EXPECT_TRUE(sparkles(s).empty());
  run.tool(V1Tracing::kThickBrush);  // touches still work meanwhile
  EXPECT_EQ(s.toolIndex, 2);
  run.liftOverVehicle();
  EXPECT_EQ(sparkles(s).size(), 1u);
  EXPECT_EQ(run.driver.sceneName(), "V1Tracing");
}

// The brush icon waits above the top edge of every screen shape, the tallest (4:3, 975 points
// high) included: once painting has shown it, it is neither seen nor touched, and a touch along
// the top edge over it holds no touch off.
TEST(TracingBrushIcon, StaysOutOfSightAndOutOfReachOnEveryScreenShape) {
  for (const testing::Screen shape : {testing::Screen{1300, 768}, testing::Screen{1920, 1080},
                                      testing::Screen{2048, 1536}, testing::Screen{2560, 1080}}) {
    SCOPED_TRACE(testing::screenName(shape));
    TracingRun run({true, 1}, testing::activityOptions(shape));
    run.waitForTouches();
    V1Tracing& s = run.screen();
    paintStroke(run.driver, {{300, 300}, {400, 300}});
    ASSERT_EQ(s.brushIcon->opacity(), 255);
    const bw::Stage& stage = bw::Stage::instance();
    const float top =
        s.worldToLocal(stage.visibleBottomLeft() + bw::Vec2{0, stage.visibleSize().height}).y;
    EXPECT_GT(s.brushIcon->boundingBox().minY(), top);

    run.driver.wait(0.5);
    const int taps = count(run.driver.effectsStarted(), "TapSound.mp3");
    run.tap({630, top - 0.5f});
    EXPECT_EQ(count(run.driver.effectsStarted(), "TapSound.mp3"), taps);
    EXPECT_TRUE(s.touchListener->isEnabled());
    run.tool(V1Tracing::kEraser);
    EXPECT_EQ(s.toolIndex, 3);
  }
}

}  // namespace
}  // namespace brimwash
