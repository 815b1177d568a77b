#pragma once
// The persistent key-value settings store shared with the Java host. One file in the writable
// directory, in the XML shape of Android's shared preferences:
//   <map><boolean name="IsFirstTime" value="true" /><int name="n" value="3" />…</map>
// All calls are thread-safe: the host's callbacks write from their own threads while the game
// reads on its main thread. A key never written reads false, 0, 0.0 or "".
#include <string>
#include <string_view>

namespace bw {

class SettingsStore {
 public:
  // The store of the running app (opened by the platform at launch).
  static SettingsStore& shared();

  // Opens (or re-opens) the store kept in `path`. A missing file gives an empty store; a corrupt
  // or unreadable one is logged, kept aside as "<path>.corrupt", and the store starts empty.
  void open(const std::string& path);
  // Forgets every value and the file path (tests start from here).
  void reset();

  bool getBool(std::string_view key) const;
  int getInt(std::string_view key) const;
  float getFloat(std::string_view key) const;
  std::string getString(std::string_view key) const;
  bool contains(std::string_view key) const;

  // Setters return false (and log) when the key is refused (empty, too long or not UTF-8).
  bool setBool(std::string_view key, bool value);
  bool setInt(std::string_view key, int value);
  bool setFloat(std::string_view key, float value);
  bool setString(std::string_view key, std::string_view value);

  // Writes the file atomically: temporary file, fsync, rename, fsync of the folder.
  bool flush();
};

}  // namespace bw
