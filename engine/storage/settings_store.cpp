#include "engine/storage/settings_store.h"

#include <sys/stat.h>

#include <cstdio>
#include <type_traits>

#include "engine/core/log.h"
#include "engine/core/trace.h"
#include "engine/storage/atomic_file.h"

namespace bw {
namespace {

// Why `key` is refused, or nullopt when it may be stored.
std::optional<std::string> refusedKeyReason(std::string_view key) {
  if (key.empty()) return "empty";
  if (key.size() > SettingsStore::kMaxKeyBytes) return "longer than the limit";
  if (auto why = unstorableTextReason(key)) return std::string(*why);
  return std::nullopt;
}

// The log names the key only by its size: a refused key may be huge or unprintable.
void logRefused(std::string_view what, std::string_view key, const std::string& why) {
  logf("settings: refused a %.*s of %zu bytes (%s)", static_cast<int>(what.size()), what.data(),
       key.size(), why.c_str());
}

void traceSet(std::string_view key, const PrefValue& value) {
  traceEvent("store", [&](JsonWriter& w) {
    w.field("op", "set").field("key", key).key("value");
    std::visit(
        [&](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, float>) {
            w.value(static_cast<double>(v), 6);
          } else if constexpr (std::is_same_v<T, PrefStringSet>) {
            w.beginArray();
            for (const std::string& item : v) w.value(item);
            w.endArray();
          } else {
            w.value(v);
          }
        },
        value);
  });
}

// The first free name of "<path>.corrupt", "<path>.corrupt.2", "<path>.corrupt.3", ...: every
// copy kept aside stays, however often the file is found broken.
std::string freeAsideName(const std::string& path) {
  const std::string base = path + ".corrupt";
  std::string name = base;
  struct stat st;
  for (int n = 2; ::lstat(name.c_str(), &st) == 0; ++n) name = base + "." + std::to_string(n);
  return name;
}

// Moves a corrupt file out of the way, so the next flush does not destroy what may still be
// rescued by hand. False when it could not be moved: it must then not be written over either.
bool keepAside(const std::string& path, const std::string& why) {
  const std::string aside = freeAsideName(path);
  if (std::rename(path.c_str(), aside.c_str()) == 0) {
    logf("settings: %s is corrupt (%s); kept aside as %s, starting empty", path.c_str(),
         why.c_str(), aside.c_str());
    return true;
  }
  logf(
      "settings: %s is corrupt (%s) and could not be moved aside; left as it is, playing from "
      "memory",
      path.c_str(), why.c_str());
  return false;
}

struct Loaded {
  PrefMap values;
  // False when the file is there but could not be read: it may hold the player's progress
  // intact, so it must never be replaced.
  bool mayReplace = true;
};

size_t entryBytesOf(const PrefMap& values) {
  size_t bytes = 0;
  for (const auto& [key, value] : values) bytes += prefsEntryBytes(key, value);
  return bytes;
}

// The file's keys that no setter would take (an empty or a huge key) are dropped, so that the
// store never carries, and rewrites on every flush, what it would refuse to store.
void dropRefusedKeys(const std::string& path, PrefMap& values) {
  std::erase_if(values, [&](const auto& entry) {
    std::optional<std::string> why = refusedKeyReason(entry.first);
    if (why) {
      logf("settings: %s holds a key of %zu bytes (%s); dropped", path.c_str(), entry.first.size(),
           why->c_str());
    }
    return why.has_value();
  });
}

// A file read whole, but one that our own shape would write back larger than the limit (the
// host writes fewer escapes and no indentation): it is never replaced, or the next launch would
// not read it.
Loaded keptIfTooLargeToRewrite(const std::string& path, PrefMap values) {
  const size_t rewritten = prefsFileBytes(entryBytesOf(values));
  if (rewritten <= SettingsStore::kMaxFileBytes) return {std::move(values)};
  logf(
      "settings: %s would be %zu bytes when written back, over the limit of %zu; left as it "
      "is, playing from memory",
      path.c_str(), rewritten, SettingsStore::kMaxFileBytes);
  return {std::move(values), false};
}

Loaded load(const std::string& path) {
  // A writable folder that could not be made: there is no file to read, only nowhere to write.
  if (const std::string why = folderProblem(path); !why.empty()) {
    logf("settings: no folder to keep %s in (%s); starting empty, in memory only", path.c_str(),
         why.c_str());
    return {};
  }
  std::string text, error;
  switch (readWholeFile(path, text, error, SettingsStore::kMaxFileBytes)) {
    case ReadResult::Missing:
      // A first start: normal, and said without the path so traces stay the same from run to run.
      log("settings: no stored settings yet, starting empty");
      return {};
    case ReadResult::NotAFile: return {{}, keepAside(path, error)};
    case ReadResult::Failed:
      logf("settings: %s could not be read (%s); left as it is, playing from memory", path.c_str(),
           error.c_str());
      return {{}, false};
    case ReadResult::Ok: break;
  }
  std::optional<PrefMap> values = readPrefsXml(text, &error);
  if (!values) return {{}, keepAside(path, error)};
  dropRefusedKeys(path, *values);
  return keptIfTooLargeToRewrite(path, std::move(*values));
}

}  // namespace

// Never destroyed: the host's threads may still store a reward while the process exits and its
// statics go, and a platform ending late may still flush.
SettingsStore& SettingsStore::shared() {
  static SettingsStore& store = *new SettingsStore;
  return store;
}

void SettingsStore::open(const std::string& path) {
  std::lock_guard flushing(flushMutex_);
  removeLeftoverTemporaries(path);
  Loaded loaded = load(path);
  std::lock_guard lock(mutex_);
  path_ = path;
  values_ = std::move(loaded.values);
  entryBytes_ = entryBytesOf(values_);
  mayReplace_ = loaded.mayReplace;
}

void SettingsStore::reset() {
  std::lock_guard flushing(flushMutex_);
  std::lock_guard lock(mutex_);
  path_.clear();
  values_.clear();
  entryBytes_ = 0;
  mayReplace_ = true;
}

std::string SettingsStore::path() const {
  std::lock_guard lock(mutex_);
  return path_;
}

template <typename T>
T SettingsStore::get(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto it = values_.find(key);
  if (it == values_.end()) return T{};
  const T* value = std::get_if<T>(&it->second);
  return value ? *value : T{};
}

bool SettingsStore::getBool(std::string_view key) const { return get<bool>(key); }
int SettingsStore::getInt(std::string_view key) const { return get<int32_t>(key); }
float SettingsStore::getFloat(std::string_view key) const { return get<float>(key); }
std::string SettingsStore::getString(std::string_view key) const { return get<std::string>(key); }

bool SettingsStore::contains(std::string_view key) const {
  std::lock_guard lock(mutex_);
  return values_.find(key) != values_.end();
}

std::vector<std::string> SettingsStore::keys() const {
  std::lock_guard lock(mutex_);
  std::vector<std::string> out;
  out.reserve(values_.size());
  for (const auto& entry : values_) out.push_back(entry.first);
  return out;
}

bool SettingsStore::set(std::string_view key, PrefValue value) {
  if (auto why = refusedKeyReason(key)) {
    logRefused("key", key, *why);
    return false;
  }
  if (auto* text = std::get_if<std::string>(&value)) {
    if (auto why = unstorableTextReason(*text)) {
      logRefused("value", *text, std::string(*why));
      return false;
    }
  }
  const std::string name(key);
  const size_t newEntry = prefsEntryBytes(name, value);
  std::optional<size_t> refusedSize;  // the file's size with the change, when it is refused
  {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    const size_t oldEntry = it == values_.end() ? 0 : prefsEntryBytes(name, it->second);
    const size_t after = prefsFileBytes(entryBytes_ - oldEntry + newEntry);
    if (after > kMaxFileBytes && after > prefsFileBytes(entryBytes_)) {
      refusedSize = after;
    } else {
      entryBytes_ = entryBytes_ - oldEntry + newEntry;
      traceSet(key, value);
      values_.insert_or_assign(name, std::move(value));
    }
  }
  if (refusedSize) {
    logRefused("change to a key", key,
               "the file would grow to " + std::to_string(*refusedSize) +
                   " bytes, over its limit of " + std::to_string(kMaxFileBytes));
  }
  return !refusedSize;
}

bool SettingsStore::setBool(std::string_view key, bool value) { return set(key, value); }
bool SettingsStore::setInt(std::string_view key, int value) { return set(key, int32_t{value}); }
bool SettingsStore::setFloat(std::string_view key, float value) { return set(key, value); }
bool SettingsStore::setString(std::string_view key, std::string_view value) {
  return set(key, std::string(value));
}

bool SettingsStore::flush() {
  std::lock_guard flushing(flushMutex_);
  std::string path, xml;
  bool mayReplace;
  {
    std::lock_guard lock(mutex_);
    path = path_;
    mayReplace = mayReplace_;
    xml = writePrefsXml(values_);
  }
  traceEvent("store", [](JsonWriter& w) { w.field("op", "flush"); });
  if (!mayReplace) {
    logOnce("settings: flush over a file left as found",
            "settings: not writing " + path + ", left as it was found; kept in memory only");
    return false;
  }
  if (path.empty()) {
    logOnce("settings: flush without a file",
            "settings: flush with no file open; kept in memory only");
    return false;
  }
  std::string error;
  if (!writeFileAtomically(path, xml, error)) {
    logf("settings: flush failed (%s)", error.c_str());
    return false;
  }
  if (afterFlush_) afterFlush_();
  return true;
}

void SettingsStore::setAfterFlush(std::function<void()> afterFlush) {
  std::lock_guard flushing(flushMutex_);
  afterFlush_ = std::move(afterFlush);
}

}  // namespace bw
