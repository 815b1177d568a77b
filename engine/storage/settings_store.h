#pragma once
// The persistent key-value settings store shared with the Java host. One file in the writable
// directory, in the XML shape of Android's shared preferences:
//   <map><boolean name="IsFirstTime" value="true" /><int name="n" value="3" />…</map>
// All calls are thread-safe: the host's callbacks write from their own threads while the game
// reads on its main thread. A key never written reads false, 0, 0.0 or "".
//
// Keys and string values may come from outside (the host names a key to reward); they are
// escaped in the file, so no key can add, change or remove another entry. Text the file cannot
// carry (not UTF-8, NUL or other control characters) and keys longer than kMaxKeyBytes are
// refused with a log line, and so is a change that would make the file larger than
// kMaxFileBytes: the store never writes a file it would not read back. A key of the file that a
// setter would refuse is dropped when the file is read, so reading and writing keep the same
// limits. Every set and flush is a "store" event in the script trace.
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/storage/prefs_xml.h"

namespace bw {

class SettingsStore {
 public:
  // The settings file's name inside the writable directory.
  static constexpr const char* kFileName = "settings.xml";
  // Longer keys are refused: no real key comes near, and every flush rewrites every key.
  static constexpr size_t kMaxKeyBytes = 1024;
  // A larger file is not read: it is handled as a corrupt one. The game and the host store a
  // few dozen short keys (about 2 KB); 1 MB leaves room for any host's extras many times over
  // while a hostile file (a link to an endless device) costs at most 1 MB of memory.
  static constexpr size_t kMaxFileBytes = 1 << 20;

  // The store of the running app (opened by the platform at launch).
  static SettingsStore& shared();

  // Opens (or re-opens) the store kept in `path`. A missing file gives an empty store. A corrupt
  // one (not settings, not a regular file, larger than kMaxFileBytes) is logged and kept aside
  // under the first free name of "<path>.corrupt", "<path>.corrupt.2", ..., and the store
  // starts empty. A file that is there but cannot be read (permission, I/O error), or a corrupt
  // one that cannot be moved aside, is logged and left in place: the store starts empty and,
  // until the next open, keeps its values in memory only (flush writes nothing and returns
  // false), so no file we could not rescue is ever written over. So is a file that would come
  // out larger than kMaxFileBytes when written back in our shape (a host's file with little
  // room to spare). The temporary files of flushes cut short are removed.
  void open(const std::string& path);
  // Forgets every value and the file path (tests start from here).
  void reset();
  // The file the store flushes to ("" before open).
  std::string path() const;

  // A value of another type under the key reads as absent too.
  bool getBool(std::string_view key) const;
  int getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  std::string getString(std::string_view key) const;
  bool contains(std::string_view key) const;
  // Every stored key, sorted (for dumps of the stored settings).
  std::vector<std::string> keys() const;

  // Setters return false (and log) when the key or text is refused (empty or too long a key,
  // not UTF-8, control characters) or when the file would grow past kMaxFileBytes; the stored
  // values are then unchanged.
  bool setBool(std::string_view key, bool value);
  bool setInt(std::string_view key, int value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);

  // Writes the file atomically: temporary file, fsync, rename, fsync of the folder.
  bool flush();
  // Runs after every flush that reached the file (the web platform then copies the file into
  // the browser's storage). Kept across reset().
  void setAfterFlush(std::function<void()> afterFlush);

 private:
  template <typename T>
  T get(std::string_view key) const;
  bool set(std::string_view key, PrefValue value);

  mutable std::mutex mutex_;  // guards path_ and values_
  std::mutex flushMutex_;     // one flush or open at a time, so an older snapshot never lands last
  std::string path_;
  PrefMap values_;
  size_t entryBytes_ = 0;             // what values_ take in the file
  std::function<void()> afterFlush_;  // guarded by flushMutex_
  bool mayReplace_ = true;            // false while the file at path_ could not be read
};

}  // namespace bw
