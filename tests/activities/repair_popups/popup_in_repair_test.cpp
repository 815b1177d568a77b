// Each close-up, opened on a real repair and finished by its player, hands back to the repair
// with its own phase: the bulb starts tool 3, the bonnet opens the battery 1 s later, and the
// battery ends the repair with the settings panel's next button.
#include "activities/repair/battery_popup.h"
#include "activities/repair/bonet_popup.h"
#include "activities/repair/bulb_popup.h"
#include "activities/repair/popup_player.h"
#include "app/effects.h"
#include "engine/widgets/menu_item.h"
#include "app/setting_panel.h"
#include "tests/activities/repair/repair_fixture.h"

namespace brimwash {
namespace {

using testing::RepairRun;

// Opens a close-up on the repair as the repair itself does.
template <typename Popup>
void openOn(Repairing& repair) {
  bw::RefPtr<Popup> popup = makeLayer<Popup>();
  popup->setScale(0);
  repair.addChild(popup, Repairing::kPopupZOrder, Repairing::kPopupTag);
  PopupOpen(popup.get(), {0, 0}, 0);
}

TEST(PopupInRepair, TheBulbHandsBackWithTheLampRepairedAndToolThreeOffered) {
  RepairRun run({false, 4});
  run.waitForTouches();
  openOn<BulbPopup>(run.screen());
  const PlayResult played = playBulbPopup(run.driver);
  ASSERT_TRUE(played.finished) << played.failure;
  EXPECT_FALSE(run.screen().hasPopup());
  EXPECT_EQ(run.screen().lampPart()->opacity(), 0);
  EXPECT_EQ(run.tool(2).opacity(), 255);
}

TEST(PopupInRepair, TheBonnetHandsBackAndTheBatteryOpensASecondLater) {
  RepairRun run({true, 6});
  run.waitForTouches();
  openOn<BonetPopup>(run.screen());
  const PlayResult played = playBonetPopup(run.driver);
  ASSERT_TRUE(played.finished) << played.failure;
  EXPECT_EQ(run.driver.firstByClass("BatteryPopup"), nullptr);
  run.driver.wait(1.0);
  EXPECT_NE(run.driver.firstByClass("BatteryPopup"), nullptr);
}

TEST(PopupInRepair, TheBatteryEndsTheRepairWithTheNextButton) {
  RepairRun run({true, 9});
  run.waitForTouches();
  openOn<BatteryPopup>(run.screen());
  const PlayResult played = playBatteryPopup(run.driver);
  ASSERT_TRUE(played.finished) << played.failure;
  run.driver.wait(1.1);
  const SettingPanel* panel = run.screen().settingPanel;
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->items[4]->isVisible());
}

}  // namespace
}  // namespace brimwash
