/*
 * Turns names into file contents and picks the folder for saved data. An absolute path goes
 * straight to disk, while a relative name goes through the current AssetSource, which starts as
 * the folder search over dirs(). The directory list, the source and the writable override are
 * function-local statics, created on first use and shared by all callers.
 */
#include "engine/core/files.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/log.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

std::vector<std::string>& dirs() {
  static std::vector<std::string> d;
  return d;
}

std::string& writableOverride() {
  static std::string dir;
  return dir;
}

bool isRegularFile(const std::string& path) {
  // The error_code overload reports a failed lookup as false instead of throwing.
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir += '/';
  return dir;
}

std::string defaultWritableDir() {
  // A relative XDG_DATA_HOME is ignored and HOME is tried next; with neither usable, the data
  // lands under the current directory.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
    return withSlash(xdg) + "brimwash/";
  if (const char* home = std::getenv("HOME"); home && *home)
    return withSlash(home) + ".local/share/brimwash/";
  return "./brimwash/";
}

bool readWholeFile(const std::string& path, std::vector<uint8_t>& out) {
  out.clear();
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  uint8_t buffer[64 * 1024];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    out.insert(out.end(), buffer, buffer + n);
  // fread returns 0 both at the end and on an error, so ferror decides whether the bytes gathered
  // so far are the whole file.
  bool ok = !std::ferror(f);
  std::fclose(f);
  if (!ok) out.clear();
  return ok;
}

class FolderAssets : public AssetSource {
 public:
  bool exists(const std::string& name) const override { return !fullPathForAsset(name).empty(); }
  bool read(const std::string& name, std::vector<uint8_t>& out) const override {
    const std::string path = fullPathForAsset(name);
    out.clear();
    return !path.empty() && readWholeFile(path, out);
  }
  std::string where() const override {
    if (dirs().empty()) return "no asset folder";
    std::string places;
    for (const std::string& dir : dirs()) places += (places.empty() ? "" : ", ") + withSlash(dir);
    return "the asset folders " + places;
  }
};

// Whether something that is not a regular file (a folder, a FIFO, a device) stands at `path`.
bool holdsSomethingElse(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  return !ec && fs::exists(status) && !fs::is_regular_file(status);
}

// Never holds null, since setAssetSource() swaps null for the folder source, so callers
// dereference it unchecked.
std::shared_ptr<AssetSource>& source() {
  static std::shared_ptr<AssetSource> s = folderAssets();
  return s;
}

bool isAbsolute(const std::string& path) { return !path.empty() && path.front() == '/'; }

}  // namespace

// Hands out one shared instance, which lets whyAssetIsMissing() recognise the folder source by
// comparing pointers.
std::shared_ptr<AssetSource> folderAssets() {
  static const std::shared_ptr<AssetSource> folders = std::make_shared<FolderAssets>();
  return folders;
}

void setAssetSource(std::shared_ptr<AssetSource> newSource) {
  source() = newSource ? std::move(newSource) : folderAssets();
}

void setAssetDirs(std::vector<std::string> newDirs) { dirs() = std::move(newDirs); }

void addAssetDir(std::string dir) { dirs().push_back(std::move(dir)); }

const std::vector<std::string>& assetDirs() { return dirs(); }

std::string fullPathForAsset(const std::string& name) {
  if (name.empty()) return {};
  if (name.front() == '/') return isRegularFile(name) ? name : std::string();
  for (const std::string& dir : dirs()) {
    std::string path = withSlash(dir) + name;
    if (isRegularFile(path)) return path;
  }
  return {};
}

bool isNameInsideAssets(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  for (size_t start = 0; start <= name.size();) {
    // The last part has no slash after it: npos is clamped to the size, start becomes size + 1 and
    // the loop ends. "a/../b" splits into "a", ".." and "b" and is refused, while "a..b" is a
    // single part and passes.
    const size_t end = std::min(name.find('/', start), name.size());
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string assetPlaces() { return source()->where(); }

std::string whyAssetIsMissing(const std::string& name) {
  // Stays empty for a relative name under another source, which has no disk paths to probe.
  std::vector<std::string> candidates;
  if (isAbsolute(name)) {
    candidates.push_back(name);
  } else if (source() == folderAssets()) {
    for (const std::string& dir : dirs()) candidates.push_back(withSlash(dir) + name);
  }
  for (const std::string& path : candidates) {
    if (holdsSomethingElse(path)) return path + " is not a regular file";
  }
  return isAbsolute(name) ? "missing" : "missing (looked in " + assetPlaces() + ")";
}

bool fileExists(const std::string& pathOrAsset) {
  if (pathOrAsset.empty()) return false;
  if (isAbsolute(pathOrAsset)) return isRegularFile(pathOrAsset);
  return source()->exists(pathOrAsset);
}

bool readFile(const std::string& pathOrAsset, std::vector<uint8_t>& out) {
  out.clear();
  if (pathOrAsset.empty()) return false;
  // Checking the type first keeps fopen from blocking on a FIFO that has no writer.
  if (isAbsolute(pathOrAsset)) return isRegularFile(pathOrAsset) && readWholeFile(pathOrAsset, out);
  return source()->read(pathOrAsset, out);
}

std::string writableDir() {
  std::string dir = writableOverride().empty() ? defaultWritableDir() : writableOverride();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    // The directory is part of the key, so each failing directory is logged once; its path is
    // still returned.
    logOnce("writable:" + dir, "cannot create the writable directory " + dir + ": " + ec.message());
  }
  return dir;
}

// withSlash() leaves an empty string empty, which writableDir() reads as no override.
void setWritableDir(std::string dir) { writableOverride() = withSlash(std::move(dir)); }

}  // namespace bw
