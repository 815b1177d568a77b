#pragma once
// Where the game's files live: the assets search path (set by the platform), and the writable
// directory for settings and the screenshot.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace bw {

// Where the game's assets are read from: the asset folders below on the desktop, the app's
// packaged assets on Android (an asset manager there is one more implementation).
class AssetSource {
 public:
  virtual ~AssetSource() = default;
  // Whether the named asset (a relative name, as the game gives it) exists.
  virtual bool exists(const std::string& name) const = 0;
  // Reads it whole; false (and `out` empty) when it cannot.
  virtual bool read(const std::string& name, std::vector<uint8_t>& out) const = 0;
  // Where it looks, for the log line of a missing asset ("the app's packaged assets").
  virtual std::string where() const { return "the platform's assets"; }
};

// The asset folders as a source (the default one).
std::shared_ptr<AssetSource> folderAssets();
// Replaces the source of relative asset names; null goes back to the asset folders.
void setAssetSource(std::shared_ptr<AssetSource> source);

// Replaces the list of asset directories, searched in order.
void setAssetDirs(std::vector<std::string> dirs);
// Adds one directory at the end of the search path.
void addAssetDir(std::string dir);
const std::vector<std::string>& assetDirs();

// The full path of an asset: an absolute path that exists is returned as is, otherwise the
// first asset directory holding the name. Empty when the file is nowhere on disk (an asset of
// another source has no path: read it with readFile).
std::string fullPathForAsset(const std::string& name);

// Whether a name read from an asset file (a particle file's picture) stays inside the asset
// folders: relative, and without a ".." part.
bool isNameInsideAssets(std::string_view name);

// Where relative asset names are looked for, for log lines: "the asset folders /a/, /b/", "no
// asset folder" or the source's own words.
std::string assetPlaces();
// Why an asset that is not there as a file is not, for its log line: "missing (looked in …)", or
// "<path> is not a regular file" when something else stands at its name (a folder, a FIFO).
std::string whyAssetIsMissing(const std::string& name);

// Whether a regular file exists by full path, or (for a relative name) an asset of the source.
bool fileExists(const std::string& pathOrAsset);

// Reads a whole file by full path or an asset of the source by name; false (and `out` empty)
// when it cannot.
bool readFile(const std::string& pathOrAsset, std::vector<uint8_t>& out);

// The directory the game may write to, with a trailing '/', created if missing. Defaults to
// $XDG_DATA_HOME/brimwash/ or ~/.local/share/brimwash/.
std::string writableDir();
// Overrides the writable directory (the platform on Android, tests anywhere); empty restores
// the default.
void setWritableDir(std::string dir);

}  // namespace bw
