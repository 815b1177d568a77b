#pragma once
// Asset files that arrive while the game runs. The browser's page starts with the files of the
// first screens and fetches the others in packs as the game asks for them (web/README.md); every
// other platform has all its files from the start and keeps the default, for which every file
// is here. A screen asks for the files it will load ahead, and waits until they are here before
// it starts anything that loads them: a file asked of the texture store before it arrives would
// be known as missing for the rest of the run.
#include <memory>
#include <string>
#include <vector>

namespace bw {

class AssetPacks {
 public:
  virtual ~AssetPacks() = default;

  // Asks for the packs that hold these asset files, fetched in the background. A pack here or
  // on its way is not asked for again.
  virtual void fetch(const std::vector<std::string>& files);
  // Whether every one of these files is here (its pack fetched and in the asset folder).
  virtual bool here(const std::vector<std::string>& files);
  // Asks for every pack to be kept for a later visit without the network (the browser's service
  // worker stores those it does not hold yet in the background), not put in the asset folder.
  virtual void keepEveryPack();

  // The platform's packs (the default until one is installed).
  static AssetPacks& current();
  // Installs the platform's packs; null puts the default back.
  static void install(std::unique_ptr<AssetPacks> packs);
};

}  // namespace bw
