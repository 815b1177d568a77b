// The watch-video popup on its own: its close and watch buttons and their locks.
#include <gtest/gtest.h>

#include "engine/core/sprite.h"
#include "menus/watch_ad_popup.h"
#include "tests/menus/menus_fixture.h"

namespace brimwash::testing {
namespace {

WatchAdPopup* popupOf(bw::TestDriver& driver) {
  return static_cast<WatchAdPopup*>(driver.mainLayer());
}

TEST(WatchAdPopup, CloseActsOnceThenShrinksTheBoardAway) {
  auto driver = sceneDriver(WatchAdPopup::createScene);
  driver->launch();
  WatchAdPopup* popup = popupOf(*driver);
  tapOn(*driver, popup->closeButton);
  driver->wait(0.3);
  tapOn(*driver, popup->closeButton);  // inside the 1 s lock
  EXPECT_EQ(countOf(driver->effectsStarted(), "popup out.mp3"), 1);
  EXPECT_EQ(countOf(driver->effectsStarted(), "TapSound.mp3"), 1);
  driver->wait(0.3);
  EXPECT_EQ(driver->mainLayer(), nullptr);  // removed from its scene
}

TEST(WatchAdPopup, WatchRequestsOneVideoPerLock) {
  auto driver = sceneDriver(WatchAdPopup::createScene);
  driver->launch();
  WatchAdPopup* popup = popupOf(*driver);
  tapOn(*driver, popup->watchButton);
  driver->wait(0.3);
  tapOn(*driver, popup->watchButton);
  EXPECT_EQ(countOf(hostCalls(*driver), "RewardVideoAD []"), 1);

  // The host holds the game clock while its video plays, so the lock runs out after it.
  driver->wait(2.5);
  tapOn(*driver, popup->watchButton);
  EXPECT_EQ(countOf(hostCalls(*driver), "RewardVideoAD []"), 2);
}

}  // namespace
}  // namespace brimwash::testing
