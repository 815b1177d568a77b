#include "app/router.h"

#include "app/globals.h"
#include "app/placeholder_screen.h"
#include "bridge/adbloom.h"
#include "engine/core/stage.h"
#include "engine/storage/settings_store.h"

#include "activities/jigsaw/jig_saw.h"
#include "activities/repair/repairing.h"
#include "activities/wash/cleaning.h"
#include "activities/racing/racing_view.h"
#include "menus/level_screen.h"

namespace brimwash {

bw::RefPtr<bw::Scene> sceneForChainIndex(int index) {
  switch (index) {
    case 0: return LevelScreen::createScene();
    case 1: return JIgSaw::createScene();
    case 2: return Repairing::createScene();
    case 3: return Cleaning::createScene();
    // Fuel and air and tracing: stand-ins until each is built.
    case 4: case 5: return PlaceholderScreen::createScene(index);
    case 6: return RacingView::createScene();
    default: return nullptr;
  }
}

void RedirectView(int index) {
  if (WhichLevel >= kChainLength) {  // past racing: back to the vehicle selection
    WhichLevel = 0;
    index = 0;
  }
  bw::Stage& stage = bw::Stage::instance();
  // Index 0's key is never written, so the vehicle selection is always reached from here.
  if (!bw::SettingsStore::shared().getBool(watchAdLevelKey(index))) {
    stage.replaceScene(sceneForChainIndex(0));
    return;
  }
  Adbloom::hideRectangleBanner();
  Adbloom::showBannerAdsTop();
  if (bw::RefPtr<bw::Scene> scene = sceneForChainIndex(index)) stage.replaceScene(scene);
}

}  // namespace brimwash
