#include "app/router.h"

#include "app/globals.h"
#include "bridge/adbloom.h"
#include "engine/core/asset_packs.h"
#include "engine/core/stage.h"
#include "engine/storage/settings_store.h"

namespace brimwash {

void fetchChainPictures(VehicleKey vehicle) {
  std::vector<std::string> files;
  for (const ChainStep& step : kChain) {
    const std::vector<std::string> screen = screenPicturesFromTables(step.screen, vehicle);
    files.insert(files.end(), screen.begin(), screen.end());
  }
  bw::AssetPacks::current().fetch(files);
}

bool screenPicturesHere(std::string_view screen, VehicleKey vehicle) {
  return bw::AssetPacks::current().here(screenPicturesFromTables(screen, vehicle));
}

void RedirectView(int index) {
  if (WhichLevel >= kChainLength) {  // past the last step: back to the vehicle selection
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
