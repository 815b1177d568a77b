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
// refused with a log line. Every set and flush is a "store" event in the script trace.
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

  // The store of the running app (opened by the platform at launch).
  static SettingsStore& shared();

  // Opens (or re-opens) the store kept in `path`. A missing file gives an empty store; a corrupt
  // or unreadable one is logged, kept aside as "<path>.corrupt", and the store starts empty.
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
  // not UTF-8, control characters); the stored values are then unchanged.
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
  std::function<void()> afterFlush_;  // guarded by flushMutex_
};

}  // namespace bw
