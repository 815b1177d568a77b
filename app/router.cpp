#include "app/router.h"

#include "app/globals.h"
#include "app/placeholder_screen.h"
#include "bridge/adbloom.h"
#include "engine/core/director.h"
#include "engine/storage/settings_store.h"

#include "app/screen_headers.h"
#ifdef BW_HAS_LEVEL_SCREEN
#include "menus/level_screen.h"
#endif
#ifdef BW_HAS_JIGSAW
#include "activities/jigsaw/jig_saw.h"
#endif
#ifdef BW_HAS_REPAIR
#include "activities/repair/repairing.h"
#endif
#ifdef BW_HAS_WASH
#include "activities/wash/cleaning.h"
#endif
#ifdef BW_HAS_FUEL
#include "activities/fuel/petrol_view.h"
#endif
#ifdef BW_HAS_TRACING
#include "activities/tracing/v1_tracing.h"
#endif
#ifdef BW_HAS_RACING
#include "activities/racing/racing_view.h"
#endif

namespace brimwash {

bw::RefPtr<bw::Scene> sceneForChainIndex(int index) {
  switch (index) {
#ifdef BW_HAS_LEVEL_SCREEN
    case 0: return LevelScreen::createScene();
#endif
#ifdef BW_HAS_JIGSAW
    case 1: return JIgSaw::createScene();
#endif
#ifdef BW_HAS_REPAIR
    case 2: return Repairing::createScene();
#endif
#ifdef BW_HAS_WASH
    case 3: return Cleaning::createScene();
#endif
#ifdef BW_HAS_FUEL
    case 4: return PetrolView::createScene();
#endif
#ifdef BW_HAS_TRACING
    case 5: return V1Tracing::createScene();
#endif
#ifdef BW_HAS_RACING
    case 6: return RacingView::createScene();
#endif
    default:
      if (index >= 0 && index < kChainLength) return PlaceholderScreen::createScene(index);
      return nullptr;
  }
}

void RedirectView(int index) {
  if (WhichLevel >= kChainLength) {  // past racing: back to the vehicle selection
    WhichLevel = 0;
    index = 0;
  }
  bw::Director& director = bw::Director::shared();
  // Index 0's key is never written, so the vehicle selection is always reached from here.
  if (!bw::SettingsStore::shared().getBool(watchAdLevelKey(index))) {
    director.replaceScene(sceneForChainIndex(0));
    return;
  }
  Adbloom::hideRectangleBanner();
  Adbloom::showBannerAdsTop();
  if (bw::RefPtr<bw::Scene> scene = sceneForChainIndex(index)) director.replaceScene(scene);
}

}  // namespace brimwash
