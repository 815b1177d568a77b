// The shape the three close-ups share: the overlay under everything, the hint layers, the
// downward shift with the overlay raised to match, the touch lock, and the log lines.
#include "activities/repair/battery_popup.h"
#include "activities/repair/bonet_popup.h"
#include "activities/repair/bulb_popup.h"
#include "tests/activities/repair_popups/popup_fixture.h"

namespace brimwash {
namespace {

template <typename Popup>
struct Shape;
template <>
struct Shape<BatteryPopup> {
  static constexpr const char* overlay = "R_BlackTransparent.png";
  static constexpr float shift = 100;
  // A point of the close-up that picks something up at the start.
  static constexpr bw::Vec2 pickUp{150, 228};
  static bool holds(const BatteryPopup& p) { return p.isWireHeld; }
  static const bw::Node* held(const BatteryPopup& p) { return p.wires[0]; }
};
template <>
struct Shape<BonetPopup> {
  static constexpr const char* overlay = "R_BonetBG.png";
  static constexpr float shift = 140;
  static constexpr bw::Vec2 pickUp{206, 306};
  static bool holds(const BonetPopup& p) { return p.isToolHeld; }
  static const bw::Node* held(const BonetPopup& p) { return p.dragTool.get(); }
};
template <>
struct Shape<BulbPopup> {
  static constexpr const char* overlay = "R_BlackTransparent.png";
  static constexpr float shift = 100;
  static constexpr bw::Vec2 pickUp{836, 278};
  static bool holds(const BulbPopup& p) { return p.isToolHeld; }
  static const bw::Node* held(const BulbPopup& p) { return p.dragTool.get(); }
};

template <typename Popup>
class PopupFrame : public ::testing::Test {};
using ThePopups = ::testing::Types<BatteryPopup, BonetPopup, BulbPopup>;
TYPED_TEST_SUITE(PopupFrame, ThePopups);

TYPED_TEST(PopupFrame, ShowsLowerWithTheOverlayStillCoveringTheScreen) {
  using S = Shape<TypeParam>;
  testing::PopupRun<TypeParam> run;
  run.open();
  TypeParam& popup = *run.popup;
  EXPECT_EQ(popup.positionY(), -S::shift);
  auto* overlay = dynamic_cast<bw::Sprite*>(popup.guardSprite);
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->imageFile(), S::overlay);
  EXPECT_EQ(popup.children().front().get(), overlay) << "the overlay lies under everything";
  // Raised by the shift: on the screen it is centred on the design area.
  EXPECT_EQ(overlay->position(), bw::Vec2(650, 384 + S::shift));
  EXPECT_EQ(popup.localToWorld(overlay->position()), bw::Vec2(650, 384));

  ASSERT_NE(popup.hint, nullptr);
  EXPECT_EQ(popup.hint->localZOrder(), 80);
  for (HintAnimation* arrow : popup.arrowHints) {
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->localZOrder(), 20);
  }
  ASSERT_NE(popup.touchListener, nullptr);
  EXPECT_FALSE(popup.touchListener->swallowsTouches());
}

TYPED_TEST(PopupFrame, LogsEveryTouchEndInItsOwnSpaceAndEveryCancel) {
  testing::PopupRun<TypeParam> run;
  run.open();
  // A touch that picks nothing up, at a point with fractions.
  run.down({1000.4f, 650.6f});
  run.up({1000.4f, 650.6f});
  EXPECT_TRUE(run.driver.hasLogLine("Vec2(1000,651)"));
  run.down({1000, 650});
  run.driver.touchCancel(run.world(bw::Vec2{1000, 650}));
  EXPECT_TRUE(run.driver.hasLogLine("touch cancelled"));
  EXPECT_EQ(run.countLogLines("Vec2(1000,650)"), 0);
}

TYPED_TEST(PopupFrame, TheLockRefusesNewTouchesAndIgnoresTheEndsOfOthers) {
  using S = Shape<TypeParam>;
  testing::PopupRun<TypeParam> run;
  run.driver.wait(1.2);
  TypeParam& popup = *run.popup;
  popup.Touch_Method(1.0f);
  run.down(S::pickUp);
  EXPECT_FALSE(S::holds(popup));
  run.up(S::pickUp);
  run.driver.wait(1.0);
  run.down(S::pickUp);
  EXPECT_TRUE(S::holds(popup)) << "a touch one frame after the lock is taken";
  // A lock that starts while a touch is held: the end of that touch does nothing.
  popup.Touch_Method(1.0f);
  run.up({1000, 650});
  EXPECT_TRUE(S::holds(popup));
  EXPECT_FALSE(run.driver.hasLogLine("Vec2(1000,650)"));
}

// What a finger picks up is that finger's: a second finger's touches neither move it nor drop
// it, though their ends are logged as always.
TYPED_TEST(PopupFrame, OnlyTheFingerThatPickedSomethingUpMovesOrDropsIt) {
  using S = Shape<TypeParam>;
  testing::PopupRun<TypeParam> run;
  run.driver.wait(1.2);
  TypeParam& popup = *run.popup;
  run.down(S::pickUp, 0);
  ASSERT_TRUE(S::holds(popup));
  const bw::Node* held = S::held(popup);
  const bw::Vec2 standing = held->position();

  run.down({1000, 650}, 1);
  run.move({1050, 600}, 1);
  EXPECT_EQ(held->position(), standing) << "the second finger's move";
  run.up({1050, 600}, 1);
  EXPECT_TRUE(S::holds(popup)) << "the second finger's end";
  EXPECT_TRUE(run.driver.hasLogLine("Vec2(1050,600)"));

  const bw::Vec2 step{-20, -20};
  run.move(S::pickUp + step, 0);
  EXPECT_EQ(held->position(), standing + step);
  run.up(S::pickUp + step, 0);
  EXPECT_FALSE(S::holds(popup));
}

// A cancelled touch leaves what it held held, for the next touch, whichever finger it is.
TYPED_TEST(PopupFrame, AHoldCancelledPassesToTheNextTouch) {
  using S = Shape<TypeParam>;
  testing::PopupRun<TypeParam> run;
  run.driver.wait(1.2);
  TypeParam& popup = *run.popup;
  run.down(S::pickUp, 0);
  const bw::Node* held = S::held(popup);
  const bw::Vec2 standing = held->position();
  run.driver.advanceFrames(1);
  run.driver.touchCancel(run.world(S::pickUp), 0);
  ASSERT_TRUE(S::holds(popup));

  const bw::Vec2 step{-20, -20};
  run.down(S::pickUp, 1);
  run.move(S::pickUp + step, 1);
  EXPECT_EQ(held->position(), standing + step);
  run.up(S::pickUp + step, 1);
  EXPECT_FALSE(S::holds(popup));
}

TYPED_TEST(PopupFrame, TheBackKeyChangesNothing) {
  testing::PopupRun<TypeParam> run;
  run.open();
  run.popup->Enable_Keyback();
  run.driver.pressBack();
  run.driver.advanceFrames(1);
  EXPECT_TRUE(run.isOpen());
  EXPECT_EQ(run.driver.sceneName(), "TestLayer");
}

}  // namespace
}  // namespace brimwash
