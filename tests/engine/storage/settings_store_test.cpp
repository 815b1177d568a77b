// The settings store: values through the file, faults in the file, hostile keys, threads and
// crashes during a flush.
#include "engine/storage/settings_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <random>
#include <sstream>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Exercises the settings store through real files in a temporary folder of its own for each test.
// The usual path is open, set, flush, then a second store opened on the same file, because only
// that shows what reached the disk and not just memory. Other tests put something unusable at the
// file's place and check whether it is set aside or left alone. The fixture collects log lines,
// which the tests read as part of the expected behaviour. The last two tests add competing threads
// and a process killed in the middle of its flushes.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Replaces any earlier contents, and the temporary stream closes the file before the function
// returns. Binary mode keeps the bytes exactly as given, which the comparisons with the kept
// copies need.
void writeFile(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// The names in a folder, sorted.
std::vector<std::string> namesIn(const fs::path& dir) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "bw-store-XXXXXX").string();
    // `mkdtemp` writes the chosen name over the X characters in place, so it needs the string's
    // own mutable buffer.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    path_ = (dir_ / SettingsStore::kFileName).string();
    // The sink holds a pointer to this fixture, so TearDown must take it out before the fixture is
    // destroyed.
    setLogSink([this](std::string_view line) { logs_.emplace_back(line); });
    // Messages that are logged once only would otherwise stay silent here if an earlier test had
    // already caused them.
    resetLogOnce();
  }
  void TearDown() override {
    setLogSink({});
    setTraceSink({});
    fs::remove_all(dir_);
  }

  bool logged(std::string_view part) const {
    for (const std::string& line : logs_) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }

  fs::path dir_;
  std::string path_;
  std::vector<std::string> logs_;
};

TEST_F(SettingsStoreTest, ValuesSurviveAFlushAndReopen) {
  SettingsStore store;
  store.open(path_);
  EXPECT_TRUE(store.setBool("IsFirstTime", true));
  EXPECT_TRUE(store.setBool("isAdLoaded", false));
  EXPECT_TRUE(store.setInt("level", -7));
  EXPECT_TRUE(store.setFloat("AdScaleRatio", 0.2f));
  EXPECT_TRUE(store.setString("name", "Brim & Wash"));
  EXPECT_TRUE(store.setInt("level", 4));  // overwrites
  ASSERT_TRUE(store.flush());
  // No temporary file is left.
  EXPECT_EQ(namesIn(dir_), std::vector<std::string>{SettingsStore::kFileName});

  SettingsStore reopened;
  reopened.open(path_);
  EXPECT_TRUE(reopened.getBool("IsFirstTime"));
  EXPECT_FALSE(reopened.getBool("isAdLoaded"));
  EXPECT_TRUE(reopened.contains("isAdLoaded"));
  EXPECT_EQ(reopened.getInt("level"), 4);
  EXPECT_EQ(reopened.getFloat("AdScaleRatio"), 0.2f);
  EXPECT_EQ(reopened.getString("name"), "Brim & Wash");
  EXPECT_EQ(reopened.keys(), (std::vector<std::string>{"AdScaleRatio", "IsFirstTime", "isAdLoaded",
                                                       "level", "name"}));
}

TEST_F(SettingsStoreTest, KeysNeverWrittenOrOfAnotherTypeReadAsNothing) {
  SettingsStore store;
  store.open(path_);  // no file yet: the first launch
  EXPECT_FALSE(store.getBool("WatchAdLevel1"));
  EXPECT_EQ(store.getInt("WatchAdLevel1"), 0);
  EXPECT_EQ(store.getFloat("WatchAdLevel1"), 0.0f);
  EXPECT_EQ(store.getString("WatchAdLevel1"), "");
  EXPECT_FALSE(store.contains("WatchAdLevel1"));

  // Values are not converted between types: an int of 5 reads as false, 0.0 and an empty string
  // through the other getters.
  store.setInt("count", 5);
  EXPECT_FALSE(store.getBool("count"));
  EXPECT_EQ(store.getFloat("count"), 0.0f);
  EXPECT_EQ(store.getString("count"), "");
  EXPECT_FALSE(fs::exists(path_));  // nothing is written before a flush
}

TEST_F(SettingsStoreTest, HostValuesTheGameDoesNotUseSurviveARewrite) {
  writeFile(path_,
            "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n"
            "    <long name=\"installTime\" value=\"1700000000000\" />\n"
            "    <set name=\"tags\"><string>x</string></set>\n</map>\n");
  SettingsStore store;
  store.open(path_);
  // A flush writes the whole file anew, so entries of kinds the game has no use for must be
  // carried through memory or this single change would erase them.
  store.setBool("IsFirstTime", true);
  ASSERT_TRUE(store.flush());
  std::optional<PrefMap> file = readPrefsXml(readFile(path_));
  ASSERT_TRUE(file);
  EXPECT_EQ(file->at("installTime"), PrefValue(int64_t{1700000000000}));
  EXPECT_EQ(file->at("tags"), PrefValue(PrefStringSet{"x"}));
}

TEST_F(SettingsStoreTest, AnUnreadableFileIsKeptAsideAndTheStoreStartsEmpty) {
  const struct {
    const char* what;
    std::string contents;
  } cases[] = {
      {"garbage", "\x89PNG\r\n\x1a\n not settings at all"},
      {"cut short",
       "<?xml version='1.0' encoding='utf-8' standalone='yes' ?>\n<map>\n"
       "    <boolean name=\"IsFirstTime\" value=\"true\" />\n    <bool"},
      {"empty", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    logs_.clear();
    fs::remove(path_ + ".corrupt");
    writeFile(path_, c.contents);

    SettingsStore store;
    store.open(path_);
    EXPECT_FALSE(store.getBool("IsFirstTime"));  // so the first-launch behaviour follows
    EXPECT_TRUE(store.keys().empty());
    EXPECT_EQ(readFile(path_ + ".corrupt"), c.contents);
    EXPECT_FALSE(fs::exists(path_));
    EXPECT_EQ(logs_.size(), 1u);
    EXPECT_TRUE(logged(".corrupt"));

    store.setBool("IsFirstTime", true);
    ASSERT_TRUE(store.flush());
    SettingsStore reopened;
    reopened.open(path_);
    EXPECT_TRUE(reopened.getBool("IsFirstTime"));
  }
}

// Whatever stands at the file's place that is not a small regular file is handled as corrupt:
// opened at once (no wait on a FIFO, no endless read), kept aside, and the store starts empty.
TEST_F(SettingsStoreTest, AnythingButASmallRegularFileIsKeptAsideWithoutBlocking) {
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
  } cases[] = {
      {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
      {"link to an endless device",
       [](const std::string& p) { fs::create_symlink("/dev/zero", p); }},
      {"folder", [](const std::string& p) { fs::create_directory(p); }},
      {"too large",
       [](const std::string& p) {
         writeFile(p, "<map>" + std::string(SettingsStore::kMaxFileBytes, ' ') + "</map>");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    logs_.clear();
    c.make(path_);
    SettingsStore store;
    store.open(path_);
    EXPECT_TRUE(store.keys().empty());
    EXPECT_FALSE(fs::exists(fs::symlink_status(path_)));
    EXPECT_TRUE(fs::exists(fs::symlink_status(path_ + ".corrupt")));
    EXPECT_EQ(logs_.size(), 1u);
    store.setBool("IsFirstTime", true);
    EXPECT_TRUE(store.flush());
    fs::remove_all(path_);
    fs::remove_all(path_ + ".corrupt");
  }
}

// Each corruption keeps its own copy: no copy kept aside earlier is ever overwritten.
TEST_F(SettingsStoreTest, EveryCorruptCopyIsKeptUnderItsOwnNumber) {
  const std::vector<std::string> broken = {"first", "second", "third"};
  for (const std::string& text : broken) {
    // Opening alone moves the broken file away, so each round finds the place free and leaves one
    // more copy: no number first, then 2, then 3.
    writeFile(path_, text);
    SettingsStore store;
    store.open(path_);
  }
  EXPECT_EQ(readFile(path_ + ".corrupt"), "first");
  EXPECT_EQ(readFile(path_ + ".corrupt.2"), "second");
  EXPECT_EQ(readFile(path_ + ".corrupt.3"), "third");
  EXPECT_TRUE(logged(".corrupt.3"));
}

// A file that is there but cannot be read may hold the player's progress intact: it stays where
// it is, untouched by flushes, and the game plays from memory.
TEST_F(SettingsStoreTest, AFileThatCannotBeReadIsLeftInPlaceAndNeverReplaced) {
  // Reading /proc/self/mem from its start is an I/O error (nothing is mapped there), even as root.
  fs::create_symlink("/proc/self/mem", path_);
  SettingsStore store;
  store.open(path_);
  EXPECT_TRUE(logged("could not be read"));
  EXPECT_FALSE(fs::exists(path_ + ".corrupt"));
  EXPECT_TRUE(store.setBool("IsFirstTime", true));
  EXPECT_TRUE(store.getBool("IsFirstTime"));
  // The failure must repeat on every flush, while the message about it appears only once, as the
  // count below checks.
  EXPECT_FALSE(store.flush());
  EXPECT_FALSE(store.flush());
  // A flush that renamed a new file into place would have replaced the link with a regular file.
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(fs::read_symlink(path_), "/proc/self/mem");
  EXPECT_EQ(std::count_if(logs_.begin(), logs_.end(),
                          [](const std::string& l) { return l.find("not writing") != l.npos; }),
            1);

  // The same for a file without read permission (root reads it anyway).
  if (geteuid() != 0) {
    // Removes the link itself, not what it points to.
    fs::remove(path_);
    writeFile(path_, "<map><boolean name=\"IsFirstTime\" value=\"true\" /></map>");
    fs::permissions(path_, fs::perms::none);
    SettingsStore locked;
    locked.open(path_);
    EXPECT_FALSE(locked.flush());
    // Access is given back so that the test can read the file and see that its contents are
    // unchanged.
    fs::permissions(path_, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_NE(readFile(path_).find("IsFirstTime"), std::string::npos);
  }
}

TEST_F(SettingsStoreTest, HostileKeysCannotTouchOtherEntries) {
  const std::string huge(100 * 1024, 'k');
  // `stored` says whether the key must be accepted. Markup and line breaks are fine because they
  // can be escaped, while control bytes, broken UTF-8, an empty key and an oversized one are
  // refused. The NUL case passes its length, 14, since the string would otherwise end at the NUL.
  const struct {
    const char* what;
    std::string key;
    bool stored;
  } cases[] = {
      {"quotes", "a\"b'c", true},
      {"markup", "<a>&amp;</a>", true},
      {"entry injection", "\"/><boolean name=\"WatchAdLevel1\" value=\"false", true},
      {"closing the map", "x\" value=\"true\" /></map><map><boolean name=\"y", true},
      {"newlines and tabs", "line\none\r\n\ttwo", true},
      {"emoji", "\xF0\x9F\x9A\x97", true},
      {"NUL byte", std::string("Watch\0AdLevel1", 14), false},
      {"other control byte", "bell\x07", false},
      {"invalid UTF-8", "caf\xE9", false},
      {"encoded surrogate", "\xED\xA0\x80", false},
      {"Java's modified UTF-8 NUL", "a\xC0\x80", false},
      {"empty", "", false},
      {"100 kB", huge, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(path_);
    logs_.clear();
    SettingsStore store;
    store.open(path_);
    // These neighbours are what an injected key would damage: one of the keys tries to set
    // WatchAdLevel1 to false.
    for (int n = 1; n <= 3; ++n) store.setBool("WatchAdLevel" + std::to_string(n), true);
    store.setString("note", "kept");

    EXPECT_EQ(store.setBool(c.key, true), c.stored);
    // Writes the same key again with another type, so an accepted key must end up holding "v" and
    // no longer a bool.
    EXPECT_EQ(store.setString(c.key, "v"), c.stored);
    ASSERT_TRUE(store.flush());
    EXPECT_EQ(logged("refused a key"), !c.stored);

    SettingsStore reopened;
    reopened.open(path_);
    // A key that broke the file's structure would make this open set the file aside.
    EXPECT_FALSE(fs::exists(path_ + ".corrupt"));
    std::vector<std::string> expected{"WatchAdLevel1", "WatchAdLevel2", "WatchAdLevel3", "note"};
    if (c.stored) expected.push_back(c.key);
    // `keys` answers in sorted order, so the expected list has to be sorted after the extra key is
    // added.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(reopened.keys(), expected);
    for (int n = 1; n <= 3; ++n) EXPECT_TRUE(reopened.getBool("WatchAdLevel" + std::to_string(n)));
    EXPECT_EQ(reopened.getString("note"), "kept");
    EXPECT_EQ(reopened.getString(c.key), c.stored ? "v" : "");
  }
}

TEST_F(SettingsStoreTest, HostileStringValuesAreStoredVerbatimOrRefused) {
  SettingsStore store;
  store.open(path_);
  const std::string markup = "</string><boolean name=\"IsFirstTime\" value=\"false\" /><string>";
  EXPECT_TRUE(store.setBool("IsFirstTime", true));
  EXPECT_TRUE(store.setString("markup", markup));
  // The size limit met by the 100 kB key does not apply to values: a string of the same length is
  // stored whole.
  EXPECT_TRUE(store.setString("big", std::string(100 * 1024, 'v')));
  EXPECT_FALSE(store.setString("nul", std::string("a\0b", 3)));
  EXPECT_FALSE(store.setString("latin1", "caf\xE9"));
  EXPECT_TRUE(logged("refused a value"));
  ASSERT_TRUE(store.flush());

  SettingsStore reopened;
  reopened.open(path_);
  EXPECT_TRUE(reopened.getBool("IsFirstTime"));
  EXPECT_EQ(reopened.getString("markup"), markup);
  EXPECT_EQ(reopened.getString("big").size(), 100u * 1024);
  EXPECT_FALSE(reopened.contains("nul"));
  EXPECT_FALSE(reopened.contains("latin1"));
}

TEST_F(SettingsStoreTest, FailedFlushesAreLoggedAndKeepTheValues) {
  SettingsStore unopened;
  // Setting works without a file, because values live in memory until a flush.
  unopened.setBool("a", true);
  EXPECT_FALSE(unopened.flush());
  EXPECT_TRUE(unopened.getBool("a"));
  EXPECT_TRUE(logged("no file open"));

  SettingsStore store;
  // The parent folder is missing and the store does not create it, so the write fails while the
  // value stays readable.
  store.open((dir_ / "no such folder" / SettingsStore::kFileName).string());
  store.setBool("a", true);
  logs_.clear();
  EXPECT_FALSE(store.flush());
  EXPECT_TRUE(store.getBool("a"));
  EXPECT_TRUE(logged("flush failed"));
}

// A writable folder that could not be made is said as such, not as a settings file that could not
// be read; the values stay in memory, and a flush once the folder is there writes them.
TEST_F(SettingsStoreTest, AFolderThatCouldNotBeMadeIsNamedAsSuch) {
  const fs::path aFile = dir_ / "a file";
  writeFile(aFile, "");
  const struct {
    fs::path folder;
    const char* why;
  } cases[] = {
      {aFile / "data", "Not a directory"},
      {dir_ / "not made" / "data", "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    logs_.clear();
    const std::string path = (c.folder / SettingsStore::kFileName).string();
    SettingsStore store;
    store.open(path);
    EXPECT_EQ(logs_, std::vector<std::string>{"settings: no folder to keep " + path + " in (" +
                                              c.why + "); starting empty, in memory only"});
    store.setBool("IsFirstTime", true);
    EXPECT_FALSE(store.flush());
    EXPECT_TRUE(logged("flush failed"));
    if (fs::is_regular_file(aFile)) fs::remove(aFile);  // the folder can be made now
    fs::create_directories(c.folder);
    EXPECT_TRUE(store.flush());
  }
}

// Older builds wrote through the fixed name "settings.xml.tmp": whatever stands there now (a FIFO
// nobody reads, a link to a user's file) is never opened, the flush ends and nothing outside the
// folder changes.
TEST_F(SettingsStoreTest, WhatStandsAtTheOldTemporaryNameIsNeverWrittenThrough) {
  const fs::path outside = dir_ / "outside";
  fs::create_directory(outside);
  const fs::path usersFile = outside / "notes.txt";
  const std::string oldName = path_ + ".tmp";
  const struct {
    const char* what;
    std::function<void()> make;
  } cases[] = {
      {"fifo", [&] { ASSERT_EQ(mkfifo(oldName.c_str(), 0600), 0); }},
      {"link to a user's file", [&] { fs::create_symlink(usersFile, oldName); }},
      {"link to a missing file", [&] { fs::create_symlink(outside / "new.txt", oldName); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    writeFile(usersFile, "mine");
    c.make();
    SettingsStore store;
    store.open(path_);
    store.setBool("IsFirstTime", true);

    std::future<bool> flushed = std::async(std::launch::async, [&] { return store.flush(); });
    int reader = -1;
    if (flushed.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
      ADD_FAILURE() << "the flush waits on the FIFO";
      reader = ::open(oldName.c_str(), O_RDONLY | O_NONBLOCK);  // so that it can end
    }
    EXPECT_TRUE(flushed.get());
    if (reader >= 0) ::close(reader);
    EXPECT_EQ(namesIn(outside), std::vector<std::string>{"notes.txt"});
    EXPECT_EQ(readFile(usersFile), "mine");
    SettingsStore reopened;
    reopened.open(path_);
    EXPECT_TRUE(reopened.getBool("IsFirstTime"));
    EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(oldName)));  // left as it was
    fs::remove(oldName);
    fs::remove(path_);
  }
}

// A flush cut short leaves its temporary file; the next open removes it, and only files of our
// own names that are regular files: a link or somebody else's file stays.
TEST_F(SettingsStoreTest, OpeningRemovesOnlyTheTemporaryFilesFlushesLeft) {
  const std::string base = SettingsStore::kFileName;
  writeFile(dir_ / (base + ".tmp-a1B2c3"), "<map>cut sh");
  writeFile(dir_ / (base + ".tmp"), "older build's");
  fs::create_symlink(dir_ / "elsewhere", dir_ / (base + ".tmp-Zz9Zz9"));
  writeFile(dir_ / (base + ".tmp-notes.txt"), "not ours");
  writeFile(dir_ / "other.xml.tmp-abcdef", "not ours");
  SettingsStore store;
  store.open(path_);
  EXPECT_EQ(namesIn(dir_), (std::vector<std::string>{"other.xml.tmp-abcdef", base + ".tmp-Zz9Zz9",
                                                     base + ".tmp-notes.txt"}));
}

// Every key with the file at exactly its limit is written and read back; one byte more would be
// a file the next launch sets aside as corrupt, so that change is refused and the values stay.
TEST_F(SettingsStoreTest, NoChangeTakesTheFilePastWhatTheReaderTakes) {
  SettingsStore store;
  store.open(path_);
  for (int n = 1; n <= 12; ++n) store.setBool("WatchAdLevel" + std::to_string(n), true);
  store.setString("filler", "");
  ASSERT_TRUE(store.flush());
  const size_t room = SettingsStore::kMaxFileBytes - fs::file_size(path_);
  const std::string filler(room, 'f');
  ASSERT_TRUE(store.setString("filler", filler));
  ASSERT_TRUE(store.flush());
  EXPECT_EQ(fs::file_size(path_), SettingsStore::kMaxFileBytes);

  logs_.clear();
  EXPECT_FALSE(store.setBool("IsFirstTime", true));
  EXPECT_FALSE(store.setString("filler", filler + "f"));
  EXPECT_TRUE(logged("refused a change to a key of 11 bytes (the file would grow to"));
  EXPECT_EQ(logs_.size(), 2u);
  EXPECT_TRUE(store.setString("filler", filler.substr(1)));  // smaller is always taken
  EXPECT_TRUE(store.setString("filler", filler));
  ASSERT_TRUE(store.flush());

  SettingsStore relaunched;
  relaunched.open(path_);
  EXPECT_FALSE(fs::exists(path_ + ".corrupt"));
  EXPECT_EQ(relaunched.keys().size(), 13u);
  for (int n = 1; n <= 12; ++n) EXPECT_TRUE(relaunched.getBool("WatchAdLevel" + std::to_string(n)));
  EXPECT_EQ(relaunched.getString("filler"), filler);
  EXPECT_FALSE(relaunched.contains("IsFirstTime"));
}

// The reader keeps the setters' limits: a key no setter would take is dropped from a file (and so
// never written back on every flush); the rest of the file is kept.
TEST_F(SettingsStoreTest, KeysTheSettersWouldRefuseAreDroppedFromTheFile) {
  const std::string longest(SettingsStore::kMaxKeyBytes, 'k');
  const std::string tooLong(SettingsStore::kMaxKeyBytes + 1, 'k');
  auto entry = [](const std::string& key) {
    return "<boolean name=\"" + key + "\" value=\"true\" />";
  };
  writeFile(path_, "<map>" + entry("WatchAdLevel1") + entry(longest) + entry(tooLong) +
                       entry(std::string(900000, 'h')) + entry("") + "</map>");
  SettingsStore store;
  store.open(path_);
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"WatchAdLevel1", longest}));
  EXPECT_TRUE(logged("holds a key of 1025 bytes (longer than the limit); dropped"));
  EXPECT_TRUE(logged("holds a key of 900000 bytes (longer than the limit); dropped"));
  EXPECT_TRUE(logged("holds a key of 0 bytes (empty); dropped"));
  ASSERT_TRUE(store.flush());
  EXPECT_LT(fs::file_size(path_), 2 * SettingsStore::kMaxKeyBytes);
}

// A host's file, smaller than the limit, that our escapes would write back larger: it is read, but
// never replaced, so the next launch still reads it.
TEST_F(SettingsStoreTest, AFileThatWouldComeBackTooLargeIsReadButNotReplaced) {
  const std::string quotes(SettingsStore::kMaxFileBytes / 2, '"');  // each written as &quot;
  const std::string file = "<map><string name=\"q\">" + quotes + "</string></map>";
  writeFile(path_, file);
  SettingsStore store;
  store.open(path_);
  EXPECT_EQ(store.getString("q"), quotes);
  EXPECT_TRUE(logged("when written back, over the limit of 1048576"));
  EXPECT_FALSE(store.flush());
  EXPECT_EQ(readFile(path_), file);
}

TEST_F(SettingsStoreTest, SetsAndFlushesAreTraced) {
  std::vector<std::string> lines;
  setTraceSink([&](const std::string& line) { lines.push_back(line); });
  setTraceTime(1.5);
  SettingsStore store;
  store.open(path_);
  store.setBool("WatchAdShowSuccessFully", true);
  store.setFloat("AdScaleRatio", 1.0f);
  store.setString("s", "x\"y");
  store.setBool(std::string("bad\0key", 7), true);  // refused: no event
  store.flush();
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                R"({"t":1.5,"ev":"store","op":"set","key":"WatchAdShowSuccessFully","value":true})",
                R"({"t":1.5,"ev":"store","op":"set","key":"AdScaleRatio","value":1})",
                R"({"t":1.5,"ev":"store","op":"set","key":"s","value":"x\"y"})",
                R"({"t":1.5,"ev":"store","op":"flush"})",
            }));
  setTraceTime(0);
}

TEST_F(SettingsStoreTest, ConcurrentWritersAndAReaderKeepEveryValue) {
  SettingsStore store;
  store.open(path_);
  constexpr int kThreads = 8, kKeysEach = 50, kRounds = 4;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    // The game's main thread polling a flag while the host writes.
    while (!done) (void)store.getBool("WatchAdShowSuccessFully"), (void)store.keys();
  });
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    // `t` is captured by value because the loop changes it while the thread runs; the store is
    // shared by reference on purpose.
    writers.emplace_back([&store, t] {
      for (int round = 1; round <= kRounds; ++round) {
        for (int k = 0; k < kKeysEach; ++k) {
          std::string key = "t" + std::to_string(t) + "k" + std::to_string(k);
          store.setInt(key, round);
          // The letter tells the thread and the length tells the round, 10 to 40 characters, so a
          // value from another writer or an older round is recognised.
          store.setString(key + "s", std::string(static_cast<size_t>(round * 10), 'a' + t));
        }
        store.setBool("WatchAdShowSuccessFully", true);
        EXPECT_TRUE(store.flush());
      }
    });
  }
  for (std::thread& w : writers) w.join();
  // Must come before the reader is joined, since the reader loops until it sees the flag.
  done = true;
  reader.join();

  SettingsStore reopened;
  reopened.open(path_);
  // 8 threads with 50 keys, each as an int and a string, give 800 entries, and the one flag they
  // all set makes 801.
  EXPECT_EQ(reopened.keys().size(), size_t{kThreads * kKeysEach * 2 + 1});
  for (int t = 0; t < kThreads; ++t) {
    for (int k = 0; k < kKeysEach; ++k) {
      std::string key = "t" + std::to_string(t) + "k" + std::to_string(k);
      // Each numbered key has a single writer, so its last round, 4, is the only correct result
      // however the threads interleave.
      ASSERT_EQ(reopened.getInt(key), kRounds) << key;
      ASSERT_EQ(reopened.getString(key + "s"), std::string(kRounds * 10, 'a' + t)) << key;
    }
  }
}

// Two known contents of different sizes: a torn or half-renamed file shows as neither.
void fill(SettingsStore& store, char version) {
  const size_t length = version == 'A' ? 40 : 400;
  for (int k = 0; k < 40; ++k)
    store.setString("key" + std::to_string(k), std::string(length, version));
  store.setString("version", std::string(1, version));
}

TEST_F(SettingsStoreTest, AFlushKilledAtAnyMomentLeavesOldOrNewContents) {
  {
    SettingsStore store;
    store.open(path_);
    fill(store, 'A');
    ASSERT_TRUE(store.flush());
  }
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> killAfterMicros(0, 12000);
  int seen[2] = {0, 0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  for (int run = 0; run < 300 && std::chrono::steady_clock::now() < deadline; ++run) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      setLogSink([](std::string_view) {});
      SettingsStore store;
      store.open(path_);
      for (;;) {
        fill(store, 'B');
        store.flush();
        fill(store, 'A');
        store.flush();
      }
    }
    usleep(static_cast<useconds_t>(killAfterMicros(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);

    SettingsStore reopened;
    reopened.open(path_);
    ASSERT_FALSE(fs::exists(path_ + ".corrupt")) << "run " << run;
    const std::string version = reopened.getString("version");
    ASSERT_TRUE(version == "A" || version == "B") << "run " << run;
    ASSERT_EQ(reopened.keys().size(), 41u) << "run " << run;
    const std::string expected(version == "A" ? 40 : 400, version[0]);
    for (int k = 0; k < 40; ++k) ASSERT_EQ(reopened.getString("key" + std::to_string(k)), expected);
    ++seen[version == "B"];
  }
  EXPECT_GT(seen[1], 0) << "the child never finished a flush: the runs tested nothing";
  // What a killed flush left was removed by the next open.
  EXPECT_EQ(namesIn(dir_), std::vector<std::string>{SettingsStore::kFileName});
}

}  // namespace
}  // namespace bw
