#pragma once
// The game in the page, as both web programs launch it (web_main.cpp, the page that is served,
// and web_test_main.cpp, its test build).
namespace brimwash {

// Where the page puts the packs' files (web/packs.js).
constexpr const char* kPageAssetsDir = "/assets";

// Mounts the browser's storage at the writable folder, reads it in, and then launches the game
// on the web platform with the start pack's files in the asset folder.
void launchPage();

}  // namespace brimwash
