// The page's asset packs (web/packs.js) behind the engine's AssetPacks: the game asks for files,
// the page fetches the packs holding them, and says once they are in the asset folder.
#include "web/page_packs.h"

#include <emscripten.h>

#include <string>

#include "engine/core/log.h"

namespace {

std::string joined(const std::vector<std::string>& files) {
  std::string text;
  for (const std::string& file : files) text += (text.empty() ? "" : "\n") + file;
  return text;
}

// clang-format off
EM_JS(void, pageFetchPacks, (const char* files), {
  Module.bwPacks.fetch(UTF8ToString(files).split("\n"));
});
// clang-format on

// clang-format off
EM_JS(bool, pagePacksHere, (const char* files), {
  return Module.bwPacks.here(UTF8ToString(files).split("\n"));
});
// clang-format on

// clang-format off
EM_JS(void, pageKeepEveryPack, (), { Module.bwPacks.keepEveryPack(); });
// clang-format on

class PagePacks : public bw::AssetPacks {
 public:
  void fetch(const std::vector<std::string>& files) override {
    if (!files.empty()) pageFetchPacks(joined(files).c_str());
  }
  bool here(const std::vector<std::string>& files) override {
    return files.empty() || pagePacksHere(joined(files).c_str());
  }
  void keepEveryPack() override { pageKeepEveryPack(); }
};

}  // namespace

void installPagePacks() { bw::AssetPacks::install(std::make_unique<PagePacks>()); }

// The page has put a pack's files in the asset folder.
extern "C" EMSCRIPTEN_KEEPALIVE void bwWebPackArrived(const char* pack) {
  bw::log(std::string("web: pack ") + pack + " is here");
}
