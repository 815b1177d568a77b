#include "app/router.h"

#include "app/globals.h"
#include "app/placeholder_screen.h"
#include "bridge/adbloom.h"
#include "engine/core/asset_packs.h"
#include "engine/core/stage.h"
#include "engine/storage/settings_store.h"

#include "activities/fuel/petrol_view.h"
#include "activities/jigsaw/jig_saw.h"
#include "activities/racing/racing_view.h"
#include "activities/repair/repairing.h"
#include "activities/tracing/v1_tracing.h"
#include "activities/wash/cleaning.h"
#include "menus/level_screen.h"

namespace brimwash {
namespace {

struct ScreenFactory {
  const char* screen;  // a screen of the chain table
  bw::RefPtr<bw::Scene> (*createScene)();
  // The pictures its making loads for a vehicle, from its tables; null where none is listed.
  std::vector<std::string> (*pictureNames)(bool isCar, int number) = nullptr;
};

// The built screens of the chain. A built activity adds its line here; a screen of the chain
// without one opens its placeholder.
constexpr ScreenFactory kFactories[] = {
    {"LevelScreen", LevelScreen::createScene},
    {"JIgSaw", JIgSaw::createScene, JIgSaw::pictureNames},
    {"Repairing", Repairing::createScene, Repairing::pictureNames},
    {"Cleaning", Cleaning::createScene, Cleaning::pictureNames},
    {"PetrolView", PetrolView::createScene, PetrolView::pictureNames},
    {"V1Tracing", V1Tracing::createScene, V1Tracing::pictureNames},
    {"RacingView", RacingView::createScene, RacingView::pictureNames},
};

const ScreenFactory* factoryOf(std::string_view screen) {
  for (const ScreenFactory& factory : kFactories)
    if (screen == factory.screen) return &factory;
  return nullptr;
}

}  // namespace

bool isScreenBuilt(std::string_view screen) { return factoryOf(screen) != nullptr; }

std::vector<std::string> screenPicturesFromTables(std::string_view screen, VehicleKey vehicle) {
  const ScreenFactory* factory = factoryOf(screen);
  if (!factory || !factory->pictureNames) return {};
  return factory->pictureNames(vehicle.isCar, vehicle.number);
}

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

bw::RefPtr<bw::Scene> sceneForChainIndex(int index) {
  const ChainStep* step = chainStep(index);
  if (!step) return nullptr;
  if (const ScreenFactory* factory = factoryOf(step->screen)) return factory->createScene();
  return PlaceholderScreen::createScene(index);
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
