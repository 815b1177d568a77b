#pragma once
// Which pack each generated file goes in, for the browser, which starts with one pack and
// fetches the others as the game asks for their files (engine/core/asset_packs.h):
//   "title"         what the title shows and sounds (MainScreen::everyFile), the first pack;
//   "start"         the rest of the menus, fetched as soon as the title shows: the category,
//                   selection, loading screen, popups and settings panel (the shell's and menus'
//                   pictures), and every other sound and particle file (small);
//   "<screen>-<vehicle>"  the pictures an activity's own tables list for one vehicle only
//                   ("JIgSaw-car3", "RacingView-bike11"), in the first activity listing them;
//   "<screen>"      the rest of that activity's pictures, which its vehicle packs need.
// The native builds keep their asset folders; only the web build packs.
#include <set>
#include <string>
#include <vector>

namespace brimwash {

struct AssetPack {
  std::string name;
  std::vector<std::string> files;
  std::vector<std::string> needs;  // packs that must be here too before this one counts
};

// Every pack, "title" and "start" first, then each activity's shared pack and its vehicles'.
const std::vector<AssetPack>& assetPacks();
// The name of the pack that holds a generated file, "" for a file the generator does not make.
std::string packOf(const std::string& file);

// The packs that must be here for these files to be: the packs holding them and the packs
// those need, "title" or "start" among them when a file is in one.
std::set<std::string> packsFor(const std::vector<std::string>& files);

// The packs as JSON: {"packs": [{"name": …, "needs": […], "files": […]}, …]}.
std::string assetPacksJson();

}  // namespace brimwash
