/*
 * Sorts the names of the generated files into packs and answers questions about the result. The
 * plan is built once, on first use, by walking the picture sets and file lists and giving each
 * name to a pack by who uses it. Lookups by file, the packs a set of files requires and the JSON
 * text all read that one plan, so they agree with each other. Pack order matters: a lookup takes
 * the first pack that holds a name.
 */
#include "tools/packs/pack_plan.h"

#include <map>
#include <set>

#include "app/chain_table.h"
#include "app/router.h"
#include "menus/level_screen.h"
#include "menus/main_screen.h"
#include "tools/artgen/particles/particle_files.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/sound/sounds.h"

namespace brimwash {
namespace {

constexpr const char* kTitlePack = "title";
constexpr const char* kStartPack = "start";

// Forms the second half of a vehicle pack's name: {true, 3} gives "car3", {false, 11} gives
// "bike11".
std::string vehicleName(VehicleKey v) {
  return (v.isCar ? "car" : "bike") + std::to_string(v.number);
}

std::vector<VehicleKey> everyVehicle() {
  std::vector<VehicleKey> vehicles;
  for (int n = 1; n <= LevelScreen::kCarCount; ++n) vehicles.push_back({true, n});
  for (int n = 1; n <= LevelScreen::kBikeCount; ++n) vehicles.push_back({false, n});
  return vehicles;
}

// For each file an activity's tables list: the vehicles listing it, and the first activity
// (in the chain's order) that lists it for each.
struct Listing {
  std::set<std::string> vehicles;
  std::string firstScreen;
};

// The chain is the outer loop, so the first step to reach a file is the earliest activity listing
// it, whichever vehicle it was listed for.
std::map<std::string, Listing> listings() {
  std::map<std::string, Listing> out;
  for (const ChainStep& step : kChain)
    for (VehicleKey vehicle : everyVehicle())
      for (const std::string& file : screenPicturesFromTables(step.screen, vehicle)) {
        Listing& listing = out[file];
        // Must run before the insert below: an empty set is what marks the file as not seen yet.
        if (listing.vehicles.empty()) listing.firstScreen = step.screen;
        listing.vehicles.insert(vehicleName(vehicle));
      }
  return out;
}

std::vector<AssetPack> makePacks() {
  const std::vector<std::string> title = MainScreen::everyFile();
  std::vector<AssetPack> packs{{kTitlePack, title, {}}, {kStartPack, {}, {}}};
  std::map<std::string, size_t> index{{kTitlePack, 0}, {kStartPack, 1}};
  const std::set<std::string> inTitle(title.begin(), title.end());
  // Files already in the title pack are dropped here, so callers need not check. A pack is created
  // by its first file, and `needs` counts only then; later calls for the same pack ignore it. The
  // index holds positions, not pointers, because push_back may move the packs.
  auto add = [&](const std::string& pack, const std::string& file, const std::string& needs) {
    if (inTitle.count(file)) return;
    auto [at, added] = index.try_emplace(pack, packs.size());
    if (added)
      packs.push_back({pack, {}, needs.empty() ? std::vector<std::string>{} : std::vector{needs}});
    packs[at->second].files.push_back(file);
  };
  std::vector<artgen::Picture> shell;
  artgen::addShellPictures(shell);
  for (const artgen::Picture& p : shell) add(kStartPack, p.name, "");
  const std::map<std::string, Listing> listed = listings();
  for (const artgen::ScreenPictures& set : artgen::screenPictureSets()) {
    std::vector<artgen::Picture> pictures;
    set.add(pictures);
    const bool menus = std::string(set.screen) == chainSceneName(0);
    for (const artgen::Picture& p : pictures) {
      const auto found = listed.find(p.name);
      if (menus) {
        // A picture listed for car3 alone, first by "JIgSaw", goes in "JIgSaw-car3", which needs
        // "JIgSaw". Listed for two vehicles, or in no table, it goes in the pack of the set being
        // walked.
        add(kStartPack, p.name, "");
      } else if (found != listed.end() && found->second.vehicles.size() == 1) {
        const std::string& screen = found->second.firstScreen;
        add(screen + "-" + *found->second.vehicles.begin(), p.name, screen);
      } else {
        add(set.screen, p.name, "");
      }
    }
  }
  // Activities without a picture set still show a placeholder picture, which travels with the
  // start pack.
  for (const brimwash::ChainStep& step : kChain)
    if (!artgen::picturesOf(step.screen)) add(kStartPack, placeholderPictureName(step.screen), "");
  for (const auto* list : {&artgen::soundFileNames(), &artgen::particleFileNames(),
                           &artgen::particleTextureFileNames()})
    for (const std::string& file : *list) add(kStartPack, file, "");
  return packs;
}

std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

std::string jsonList(const std::vector<std::string>& items) {
  std::string out = "[";
  for (size_t i = 0; i < items.size(); ++i) out += (i ? ", " : "") + quoted(items[i]);
  return out + "]";
}

}  // namespace

const std::vector<AssetPack>& assetPacks() {
  static const std::vector<AssetPack> packs = makePacks();
  return packs;
}

// emplace keeps the first owner of a repeated name, so earlier packs win.
std::string packOf(const std::string& file) {
  static const std::map<std::string, std::string> owner = [] {
    std::map<std::string, std::string> out;
    for (const AssetPack& pack : assetPacks())
      for (const std::string& f : pack.files) out.emplace(f, pack.name);
    return out;
  }();
  const auto found = owner.find(file);
  return found == owner.end() ? "" : found->second;
}

// One pass over the needs is enough, because the packs named as needs have none themselves:
// "JIgSaw-car3" brings in "JIgSaw" and stops there.
std::set<std::string> packsFor(const std::vector<std::string>& files) {
  std::set<std::string> packs;
  for (const std::string& file : files) packs.insert(packOf(file));
  for (const AssetPack& pack : assetPacks())
    if (packs.count(pack.name)) packs.insert(pack.needs.begin(), pack.needs.end());
  return packs;
}

std::string assetPacksJson() {
  std::string out = "{\"packs\": [\n";
  const std::vector<AssetPack>& packs = assetPacks();
  for (size_t i = 0; i < packs.size(); ++i) {
    // The last pack gets no comma, since JSON allows none before the closing bracket.
    out += "  {\"name\": " + quoted(packs[i].name) + ", \"needs\": " + jsonList(packs[i].needs) +
           ", \"files\": " + jsonList(packs[i].files) + "}" + (i + 1 < packs.size() ? ",\n" : "\n");
  }
  return out + "]}\n";
}

}  // namespace brimwash
