#pragma once
// Reading and writing the settings file in the XML shape of Android's shared preferences, so the
// same file can be shared with the Java host:
//   <?xml version='1.0' encoding='utf-8' standalone='yes' ?>
//   <map>
//       <boolean name="IsFirstTime" value="true" />
//       <string name="greeting">hello &amp; welcome</string>
//   </map>
// Besides the four kinds the game uses, <long>, <set> of strings and <null> entries written by the
// host are understood, so a rewrite never drops the host's own values.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace bw {

// A host string set (<set name="…"><string>…</string></set>), kept in file order.
using PrefStringSet = std::vector<std::string>;
using PrefValue = std::variant<bool, int32_t, int64_t, float, std::string, PrefStringSet>;
// Sorted by key, so the file comes out the same for the same contents.
using PrefMap = std::map<std::string, PrefValue, std::less<>>;

// The whole file for `values`.
std::string writePrefsXml(const PrefMap& values);
// The bytes writePrefsXml writes for one entry, and for a whole file whose entries take
// `entryBytes` together: a store can know its file's size without writing it.
size_t prefsEntryBytes(const std::string& key, const PrefValue& value);
size_t prefsFileBytes(size_t entryBytes);

// Parses a whole file. On failure returns nullopt and, when `error` is given, says why.
std::optional<PrefMap> readPrefsXml(std::string_view xml, std::string* error = nullptr);

// Why `text` cannot be kept in the file (invalid UTF-8, or a character XML 1.0 cannot carry such
// as NUL and most control characters), or nullopt when it can. Tab, newline and carriage return
// are fine: they are written as character references.
std::optional<std::string_view> unstorableTextReason(std::string_view text);

}  // namespace bw
