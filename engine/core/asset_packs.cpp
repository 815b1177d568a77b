/*
 * Supplies the behaviour for platforms whose files are all present: requests do nothing and
 * queries answer true. current() returns this shared fallback whenever install() has left the
 * holder empty.
 */
#include "engine/core/asset_packs.h"

namespace bw {
namespace {

std::unique_ptr<AssetPacks>& installed() {
  static std::unique_ptr<AssetPacks> packs;
  return packs;
}

}  // namespace

void AssetPacks::fetch(const std::vector<std::string>&) {}

bool AssetPacks::here(const std::vector<std::string>&) { return true; }

void AssetPacks::keepEveryPack() {}

AssetPacks& AssetPacks::current() {
  static AssetPacks everythingHere;
  return installed() ? *installed() : everythingHere;
}

void AssetPacks::install(std::unique_ptr<AssetPacks> packs) { installed() = std::move(packs); }

}  // namespace bw
