// The game's screen table: the one file that knows every screen, above the menus and the
// activities. It defines what app/router.h declares for the shell (the scene of each step of the
// chain, the title, the loading screen), as the game defines makeAndroidApplication for the
// engine's Android platform.
#include <string>
#include <string_view>
#include <vector>

#include "activities/fuel/petrol_view.h"
#include "activities/jigsaw/jig_saw.h"
#include "activities/racing/racing_view.h"
#include "activities/repair/repairing.h"
#include "activities/tracing/v1_tracing.h"
#include "activities/wash/cleaning.h"
#include "app/chain_table.h"
#include "app/placeholder_screen.h"
#include "app/router.h"
#include "menus/level_screen.h"
#include "menus/main_level_screen.h"
#include "menus/loading_screen.h"
#include "menus/main_screen.h"

namespace brimwash {
namespace {

struct ScreenFactory {
  const char* screen;  // its step of the chain table
  // Makes the screen; null for a screen not built yet, which opens its placeholder.
  bw::RefPtr<bw::Scene> (*createScene)();
  // The pictures its making loads for a vehicle, from its tables; null where none is listed.
  std::vector<std::string> (*pictureNames)(bool isCar, int number) = nullptr;
};

// One row for each step of the chain, in its order.
constexpr ScreenFactory kFactories[] = {
    {"LevelScreen", LevelScreen::createScene},
    {"JIgSaw", JIgSaw::createScene, JIgSaw::pictureNames},
    {"Repairing", Repairing::createScene, Repairing::pictureNames},
    {"Cleaning", Cleaning::createScene, Cleaning::pictureNames},
    {"PetrolView", PetrolView::createScene, PetrolView::pictureNames},
    {"V1Tracing", V1Tracing::createScene, V1Tracing::pictureNames},
    {"RacingView", RacingView::createScene, RacingView::pictureNames},
};
static_assert(followsChain(kFactories), "one factory row for each step of the chain, in order");

// The factory of a screen of the chain, or null for any other.
const ScreenFactory* factoryOf(std::string_view screen) {
  const ChainStep* step = chainStepOf(screen);
  return step ? &kFactories[step->index] : nullptr;
}

}  // namespace

bool isScreenBuilt(std::string_view screen) {
  const ScreenFactory* factory = factoryOf(screen);
  return factory && factory->createScene;
}

std::vector<std::string> screenPicturesFromTables(std::string_view screen, VehicleKey vehicle) {
  const ScreenFactory* factory = factoryOf(screen);
  if (!factory || !factory->pictureNames) return {};
  return factory->pictureNames(vehicle.isCar, vehicle.number);
}

bw::RefPtr<bw::Scene> sceneForChainIndex(int index) {
  if (!chainStep(index)) return nullptr;
  if (bw::RefPtr<bw::Scene>(*create)() = kFactories[index].createScene) return create();
  return PlaceholderScreen::createScene(index);
}

bw::RefPtr<bw::Scene> titleScene() { return MainScreen::createScene(); }
std::vector<std::string> titleScreenPictures() { return MainScreen::pictureNames(); }
std::vector<std::string> menuButtonPictures() {
  std::vector<std::string> names = MainScreen::buttonPictures();
  for (std::string& name : MainLevelScreen::buttonPictures()) names.push_back(std::move(name));
  return names;
}

bw::RefPtr<bw::Scene> loadingScene() { return Loading_Screen::createScene(); }
std::vector<std::string> loadingScreenPictures() { return Loading_Screen::pictureNames(); }

}  // namespace brimwash
