/*
 * Sends touches to a menu of two items and checks who is called back, which picture shows and
 * whether the touch goes on to the layer below. A touch that begins on a visible, enabled item is
 * claimed and stays with that item until it ends or is cancelled; the callback comes only if it
 * ends there. `senders` records the callbacks and the fixture's `touchesBelow` the touches the
 * menu let through, so together they tell a swallowed touch from an unclaimed one.
 */
#include "engine/widgets/menu.h"

#include "tests/engine/widgets/widget_fixture.h"

namespace bw {
namespace {

// Two 100 x 50 items of a menu at (0, 0): tag 1000 at (200, 600), tag 1001 at (200, 500).
class MenuTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    // Keeps raw pointers; the fixture's own references to both items keep them valid, even when
    // the menu leaves the tree.
    auto record = [this](MenuItem* sender) { senders.push_back(sender); };
    first = MenuItem::create("normal.png", "pressed.png", record);
    first->setTag(1000);
    first->setPosition(200, 600);
    second = MenuItem::create("normal.png", "pressed.png", record);
    second->setTag(1001);
    // The items are 50 high and 100 apart, so no point lies on both.
    second->setPosition(200, 500);
    menu = Menu::create({first, second});
    scene->addChild(menu);
  }

  RefPtr<MenuItem> first, second;
  RefPtr<Menu> menu;
  std::vector<MenuItem*> senders;
};

TEST_F(MenuTest, ATapOnAnEnabledItemCallsBackWithThatItemAsSender) {
  tap({210, 590});
  tap({200, 500});
  ASSERT_EQ(senders.size(), 2u);
  EXPECT_EQ(senders[0], first.get());
  EXPECT_EQ(senders[0]->tag(), 1000);
  EXPECT_EQ(senders[1], second.get());
  EXPECT_EQ(touchesBelow, 0);  // the menu swallowed both
}

// Touches the menu does not claim reach the layer below.
enum class Unclaimed {
  OffEveryItem,
  DisabledItem,
  HiddenItem,
  HiddenMenu,
  DisabledMenu,
  ShrunkMenu
};

// Each value runs as a test of its own with a newly built menu, so one case's hidden or disabled
// state does not carry into the next.
class MenuUnclaimedTest : public MenuTest, public ::testing::WithParamInterface<Unclaimed> {};

TEST_P(MenuUnclaimedTest, ATouchItDoesNotClaimReachesTheLayerBelow) {
  // A point on the first item, which would claim it; in every case but OffEveryItem, only the
  // changed state makes the touch pass through.
  Vec2 at{200, 600};
  switch (GetParam()) {
    case Unclaimed::OffEveryItem: at = {600, 300}; break;
    case Unclaimed::DisabledItem: first->setEnabled(false); break;
    case Unclaimed::HiddenItem: first->setVisible(false); break;
    case Unclaimed::HiddenMenu: menu->setVisible(false); break;
    case Unclaimed::DisabledMenu: menu->setEnabled(false); break;
    case Unclaimed::ShrunkMenu: menu->setScale(0); break;  // a popup about to grow in
  }
  tap(at);
  EXPECT_TRUE(senders.empty());
  EXPECT_EQ(first->imageFile(), "normal.png");
  EXPECT_EQ(touchesBelow, 1);
}

INSTANTIATE_TEST_SUITE_P(Touches, MenuUnclaimedTest,
                         ::testing::Values(Unclaimed::OffEveryItem, Unclaimed::DisabledItem,
                                           Unclaimed::HiddenItem, Unclaimed::HiddenMenu,
                                           Unclaimed::DisabledMenu, Unclaimed::ShrunkMenu));

TEST_F(MenuTest, TheItemShowsItsPressedPictureOnlyWhileTheFingerIsOnIt) {
  touch(TouchPhase::Began, {200, 600});
  EXPECT_EQ(first->imageFile(), "pressed.png");
  // The item is tracked from the moment the touch begins; the moves below change its picture but
  // not whose touch it is.
  EXPECT_EQ(menu->trackedItem(), first.get());
  touch(TouchPhase::Moved, {200, 700});
  EXPECT_EQ(first->imageFile(), "normal.png");
  touch(TouchPhase::Moved, {200, 500});  // onto the other item: neither is pressed
  EXPECT_EQ(first->imageFile(), "normal.png");
  EXPECT_EQ(second->imageFile(), "normal.png");
  // Coming back presses the item again, so leaving it does not end the touch.
  touch(TouchPhase::Moved, {220, 610});
  EXPECT_EQ(first->imageFile(), "pressed.png");
  touch(TouchPhase::Ended, {220, 610});
  EXPECT_EQ(first->imageFile(), "normal.png");
  EXPECT_EQ(senders.size(), 1u);
}

TEST_F(MenuTest, ATouchEndedElsewhereOrCancelledDoesNothing) {
  touch(TouchPhase::Began, {200, 600});
  touch(TouchPhase::Ended, {200, 500});  // lifted over the other item
  touch(TouchPhase::Began, {200, 600});
  touch(TouchPhase::Cancelled, {200, 600});
  EXPECT_TRUE(senders.empty());
  EXPECT_EQ(first->imageFile(), "normal.png");
  // An item disabled while the finger is on it does not call back either.
  touch(TouchPhase::Began, {200, 600});
  // The touch was claimed while the item was enabled, so this shows that its state counts again
  // when the finger lifts.
  first->setEnabled(false);
  touch(TouchPhase::Ended, {200, 600});
  EXPECT_TRUE(senders.empty());
  // All three touches began on an item and were swallowed, though none led to a callback.
  EXPECT_EQ(touchesBelow, 0);
}

TEST_F(MenuTest, TheNormalPictureCanChangeWhileThePressedOneStays) {
  // The settings panel's sound switch.
  first->setNormalImage("other.png");
  EXPECT_EQ(first->imageFile(), "other.png");
  touch(TouchPhase::Began, {200, 600});
  EXPECT_EQ(first->imageFile(), "pressed.png");
  touch(TouchPhase::Ended, {200, 600});
  EXPECT_EQ(first->imageFile(), "other.png");
}

TEST_F(MenuTest, ACallbackMayTakeTheMenuOutOfTheTree) {
  first->setCallback([this](MenuItem* sender) {
    // Runs while the menu is still handling the touch. The fixture's references keep menu and item
    // alive, so `sender` can still be used after the removal.
    menu->removeFromParent();
    senders.push_back(sender);
  });
  tap({200, 600});
  EXPECT_EQ(senders.size(), 1u);
  EXPECT_EQ(menu->parent(), nullptr);
  tap({200, 600});  // nothing is listening there any more
  EXPECT_EQ(senders.size(), 1u);
  // Only the second tap gets here; the first was swallowed before the menu went.
  EXPECT_EQ(touchesBelow, 1);
}

TEST_F(MenuTest, AMenuRemovedWithCleanupTakesTouchesAgainWhenAddedBack) {
  // The fixture's reference keeps the menu alive between removal and return.
  menu->removeFromParent();
  scene->addChild(menu);
  tap({200, 600});
  EXPECT_EQ(senders.size(), 1u);
}

}  // namespace
}  // namespace bw
