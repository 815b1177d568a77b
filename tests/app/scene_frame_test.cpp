// The scene frame: the touch lock at its edges, hit tests in the parent's space, the scene
// factory's failure path, the listener switches and the menu screens' log lines.
#include "app/scene_frame.h"
#include "engine/core/actions.h"
#include "engine/core/log.h"
#include "tests/app/game_fixture.h"

namespace brimwash {
namespace {

using testing::boxSprite;
using testing::sceneApp;

// A menu-style screen: a 200 x 100 button at (650, 384) on a guard sprite, a small button
// inside a scaled parent sprite, and log lines for what the frame delivers.
class FrameScreen : public GameLayer {
 public:
  bool init() override {
    if (!GameLayer::init()) return false;
    setClassName("FrameScreen");
    auto guard = boxSprite(10, 10);
    guardSprite = guard.get();
    addChild(guard);

    auto button = boxSprite(200, 100);
    button->setPosition(650, 384);
    button_ = button.get();
    addChild(button);

    // The parent covers (200..400, 200..400) of the layer; the child its first 40 x 40.
    auto parent = boxSprite(100, 100);
    parent->setPosition(300, 300);
    parent->setScale(2);
    parent_ = parent.get();
    addChild(parent);
    auto child = boxSprite(20, 20);
    child->setPosition(10, 10);
    child_ = child.get();
    parent_->addChild(child);

    addTouchHandlers();
    addBackKeyHandler();
    centreOnScreen();
    return true;
  }

  bool touchBegan(const bw::Touch&) override {
    if (isTouchLocked()) {
      bw::log("refused");
      return false;
    }
    if (hitTest(button_)) {
      bw::log("button");
      Touch_Method(0.5f);
    } else if (hitTest(child_)) {
      bw::log("child");
    }
    return true;
  }
  void touchEnded(const bw::Touch&) override { logTouchEnd(touchPoint); }
  void touchCancelled(const bw::Touch&) override { logTouchCancelled(); }

  bw::Node* button_ = nullptr;
  bw::Node* parent_ = nullptr;
  bw::Node* child_ = nullptr;
};

FrameScreen* frameScreen(bw::TestDriver& driver) {
  return dynamic_cast<FrameScreen*>(driver.mainLayer());
}

std::vector<std::string> lines(bw::TestDriver& driver) {
  std::vector<std::string> out = driver.logLines();
  driver.clearLog();
  return out;
}

using Lines = std::vector<std::string>;

TEST(TouchLock, RefusesEveryTouchUntilTheFrameAfterTheDelayEnds) {
  bw::TestDriver driver(sceneApp(makeScene<FrameScreen>));
  driver.launch();
  driver.clearLog();
  const bw::Vec2 button{650, 384};

  driver.touchDown(button);  // starts the 0.5 s lock
  EXPECT_EQ(lines(driver), Lines{"button"});
  driver.advanceFrames(29);  // the lock still runs in its 29th frame
  driver.touchDown(button, 1);
  driver.touchUp(button, 1);  // a refused touch gets no end
  EXPECT_EQ(lines(driver), Lines{"refused"});

  driver.advanceFrames(1);  // the 30th frame ends the delay
  driver.touchDown(button, 2);
  EXPECT_EQ(lines(driver), Lines{"button"});
}

TEST(TouchLock, ALaterLockStartsAgainAndAnyGuardActionLocks) {
  bw::TestDriver driver(sceneApp(makeScene<FrameScreen>));
  driver.launch();
  FrameScreen* screen = frameScreen(driver);
  ASSERT_NE(screen, nullptr);

  screen->Touch_Method(0.5f);
  driver.wait(0.4);
  screen->Touch_Method(0.2f);  // replaces the first lock, which had 0.1 s left
  EXPECT_EQ(screen->guardSprite->runningActionCount(), 1u);
  driver.wait(0.25);
  EXPECT_FALSE(screen->isTouchLocked());

  // Any animation of the guard holds touches back, not only a lock.
  screen->guardSprite->runAction(bw::rotateBy(1, 90));
  EXPECT_TRUE(screen->isTouchLocked());
  EXPECT_FALSE(isTouchLocked(nullptr));
}

TEST(HitTest, UsesTheButtonsParentSpace) {
  bw::TestDriver driver(sceneApp(makeScene<FrameScreen>),
                        {.surfaceWidth = 1920, .surfaceHeight = 1080});
  driver.launch();
  FrameScreen* screen = frameScreen(driver);
  ASSERT_NE(screen, nullptr);
  ASSERT_GT(WidthAdjust, 32);

  struct Case {
    bw::Vec2 layerPoint;
    bool hitsChild;
  } cases[] = {
      {{230, 230}, true},  // inside the child, as the scaled parent draws it
      {{201, 239}, true},
      {{250, 250}, false},  // inside the parent only
      {{10, 10}, false},    // where the child's own box numbers would be, on the layer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.layerPoint.x << "," << c.layerPoint.y);
    EXPECT_EQ(hitTest(screen->child_, screen, c.layerPoint), c.hitsChild);
    // The same through a real touch: world x = layer x + WidthAdjust.
    driver.clearLog();
    driver.tap({c.layerPoint.x + WidthAdjust, c.layerPoint.y});
    EXPECT_EQ(driver.hasLogLine("child"), c.hitsChild);
  }

  screen->child_->setScale(0);
  EXPECT_FALSE(hitTest(screen->child_, screen, {201, 201}));
  EXPECT_FALSE(hitTest(nullptr, screen, {201, 201}));
  // A child of a parent scaled to 0 (a popup before it grows in) cannot be hit either.
  // (The point is where the child's own box numbers lie in world space: the place a tap would
  // hit if the flattened parent were taken as no transform at all.)
  screen->child_->setScale(1);
  screen->child_->parent()->setScale(0);
  const bw::Rect box = screen->child_->boundingBox();
  EXPECT_FALSE(hitTest(screen->child_, screen, {box.midX() - WidthAdjust, box.midY()}));
  // Nor a button straight on a layer scaled to 0 (the popup itself as it is made).
  screen->setScale(0);
  EXPECT_FALSE(hitTest(screen->button_, screen, screen->button_->position()));
}

TEST(MenuScreen, LogsTheTouchEndInLayerPointsAndACancel) {
  bw::TestDriver driver(sceneApp(makeScene<FrameScreen>),
                        {.surfaceWidth = 1920, .surfaceHeight = 1080});
  driver.launch();
  driver.clearLog();
  driver.touchDown({100 + WidthAdjust, 700});
  driver.touchMove({120 + WidthAdjust, 650});
  driver.touchUp({140 + WidthAdjust, 600});
  driver.touchDown({100, 700});
  driver.touchCancel({100, 700});
  EXPECT_EQ(lines(driver), (Lines{"Vec2(140,600)", "touch cancelled"}));
}

TEST(SceneFactory, AFailedCreationStepLeavesAnEmptySceneAndNoLayer) {
  static int alive = 0;
  struct Failing : bw::Layer {
    Failing() { ++alive; }
    ~Failing() override { --alive; }
    bool init() override { return false; }
  };
  bw::TestDriver driver(sceneApp(makeScene<Failing>));
  driver.launch();
  EXPECT_EQ(driver.sceneName(), "Scene");
  EXPECT_EQ(driver.runningScene()->childCount(), 0u);
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(makeLayer<Failing>(), nullptr);
  EXPECT_EQ(alive, 0);
}

TEST(ListenerSwitches, HoldOffRestartsItsSwitchOn) {
  struct Switch {
    const char* name;
    void (GameLayer::*hold)(float);
    void (GameLayer::*disable)();
    bool (*enabled)(GameLayer&);
  } switches[] = {
      {"touch", &GameLayer::HoldTouchOFF, &GameLayer::DisableTouch,
       [](GameLayer& l) { return l.touchListener->isEnabled(); }},
      {"back key", &GameLayer::HoldKeyBackOFF, &GameLayer::DisableBackKey,
       [](GameLayer& l) { return l.keyListener->isEnabled(); }},
  };
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.name);
    bw::TestDriver driver(sceneApp(makeScene<FrameScreen>));
    driver.launch();
    GameLayer& screen = *frameScreen(driver);

    (screen.*s.hold)(1.0f);
    EXPECT_FALSE(s.enabled(screen));
    driver.wait(0.5);
    (screen.*s.hold)(1.0f);  // the first switch-on, due at 1 s, is cancelled
    driver.wait(0.7);
    EXPECT_FALSE(s.enabled(screen));
    driver.wait(0.35);
    EXPECT_TRUE(s.enabled(screen));

    (screen.*s.disable)();
    driver.wait(2);
    EXPECT_FALSE(s.enabled(screen));  // a plain switch-off stays off
  }
}

// An activity switches its listeners off in its creation step, before the one-shot schedule
// that makes them: the switches hold for the listeners made later. And unless asked, the frame's
// listener lets the touches it claims through to the listeners below.
TEST(ListenerSwitches, ASwitchOffMadeBeforeTheListenersExistHoldsForThem) {
  struct Activity : GameLayer {
    bool init() override {
      if (!GameLayer::init()) return false;
      setClassName("Activity");
      HoldTouchOFF(1.0f);
      DisableBackKey();
      runAfterDelay(
          "registerTouch",
          [this](float) {
            addTouchHandlers();
            addBackKeyHandler();
          },
          0);
      return true;
    }
  };
  bw::TestDriver driver(sceneApp(makeScene<Activity>));
  driver.launch();
  driver.advanceFrames(1);
  auto& screen = *static_cast<GameLayer*>(driver.mainLayer());
  ASSERT_NE(screen.touchListener, nullptr);
  EXPECT_FALSE(screen.touchListener->isEnabled());
  EXPECT_FALSE(screen.touchListener->swallowsTouches());
  driver.wait(1);
  EXPECT_TRUE(screen.touchListener->isEnabled());
  EXPECT_FALSE(screen.keyListener->isEnabled());
}

TEST(ListenerSwitches, ADisabledTouchListenerHearsNothing) {
  bw::TestDriver driver(sceneApp(makeScene<FrameScreen>));
  driver.launch();
  frameScreen(driver)->DisableTouch();
  driver.clearLog();
  driver.tap({650, 384});
  EXPECT_TRUE(driver.logLines().empty());
  frameScreen(driver)->EnableTouch();
  driver.tap({650, 384});
  EXPECT_TRUE(driver.hasLogLine("button"));
}

}  // namespace
}  // namespace brimwash
