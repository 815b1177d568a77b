#pragma once
// Where the game's files live: the assets search path (set by the platform), and the writable
// directory for settings and the screenshot.
#include <cstdint>
#include <string>
#include <vector>

namespace bw {

// Replaces the list of asset directories, searched in order.
void setAssetDirs(std::vector<std::string> dirs);
// Adds one directory at the end of the search path.
void addAssetDir(std::string dir);
const std::vector<std::string>& assetDirs();

// The full path of an asset: an absolute path that exists is returned as is, otherwise the
// first asset directory holding the name. Empty when the file is nowhere.
std::string fullPathForAsset(const std::string& name);

// Whether a regular file exists, by full path or (for a relative name) in the asset directories.
bool fileExists(const std::string& pathOrAsset);

// Reads a whole file by full path or asset name; false (and `out` empty) when it cannot.
bool readFile(const std::string& pathOrAsset, std::vector<uint8_t>& out);

// The directory the game may write to, with a trailing '/', created if missing. Defaults to
// $XDG_DATA_HOME/brimwash/ or ~/.local/share/brimwash/.
std::string writableDir();
// Overrides the writable directory (the platform on Android, tests anywhere); empty restores
// the default.
void setWritableDir(std::string dir);

}  // namespace bw
