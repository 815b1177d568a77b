#pragma once
// The activity router: the one place that maps a step of the activity chain (app/chain_table.h)
// to its scene. The vehicle selection starts the chain (1), the loading screen advances it, the
// exit popup leaves it (0); the activities never call the router.
//
// RedirectView is the shell's own (router.cpp). The scenes themselves stand above the shell (the
// menus and the activities are built on it), so the functions below it that make them are
// defined by the game's screen table, screens/screen_table.cpp, which knows every screen.
#include <string>
#include <string_view>
#include <vector>

#include "app/chain_table.h"
#include "app/screen_pictures.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace brimwash {

// Replaces the running scene, at once, with the scene of `index` and switches the banners:
// - WhichLevel at or past kChainLength (7) wraps WhichLevel and index to 0;
// - with the stored flag "WatchAdLevel<index>" true: hides the rectangle ad, shows the top
//   banner, then opens the scene of the index (nothing more for an index outside the chain);
// - with the flag false: opens the vehicle selection, ads unchanged.
void RedirectView(int index);

// A new scene for a chain index (0 to kChainLength - 1), or null for any other: the screen's own
// when it is built, else its placeholder.
bw::RefPtr<bw::Scene> sceneForChainIndex(int index);

// What the chain's screen of this class loads as it is made for the vehicle, as its own tables
// say (its pictureNames()); empty for a screen without such a list.
std::vector<std::string> screenPicturesFromTables(std::string_view screen, VehicleKey vehicle);

// Asks for every activity's pictures of the vehicle, fetched in the background where they come
// in packs (engine/core/asset_packs.h): the browser's, once a vehicle is picked.
void fetchChainPictures(VehicleKey vehicle);
// Whether what the screen loads for the vehicle is here (always, but in the browser until its
// pack has come).
bool screenPicturesHere(std::string_view screen, VehicleKey vehicle);

// Whether the chain's screen of this class is built (has a factory); false for a placeholder.
bool isScreenBuilt(std::string_view screen);

// The title screen, which the launch opens, and the pictures it shows.
bw::RefPtr<bw::Scene> titleScene();
std::vector<std::string> titleScreenPictures();
// The pictures of the buttons that lead from the title through the category screen.
std::vector<std::string> menuButtonPictures();

// The loading screen between two steps of the chain (the settings panel's next button opens it),
// and the pictures it shows, for the screen before it to ask ahead for.
bw::RefPtr<bw::Scene> loadingScene();
std::vector<std::string> loadingScreenPictures();

}  // namespace brimwash
