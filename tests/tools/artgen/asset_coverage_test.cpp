// The whole game for everyone who plays it, and every file it asks for one the generator makes:
// each car and motorbike is played through the whole chain of screens at three screen shapes,
// headless, with an assets folder that holds exactly the generated files. A walk fails on every
// missing-file line of the engine, every sound played from no generated file, any log line the
// game does not write as it should (the engine's misuse and error lines among them), screens in
// another order than the chain's, and stored settings that are not what the game wrote. The
// generated particle files and MP3s also go through the engine's own readers.
#include <gtest/gtest.h>
#include <mpg123.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "activities/players.h"
#include "app/chain_table.h"
#include "app/globals.h"
#include "app/placeholder_screen.h"
#include "app/router.h"
#include "app/screen_pictures.h"
#include "desktop/app_entry.h"
#include "engine/audio/recording_audio.h"
#include "engine/audio/sound_length.h"
#include "engine/core/trace.h"
#include "engine/core/node.h"
#include "engine/core/sprite.h"
#include "engine/core/texture.h"
#include "engine/particles/particle_system.h"
#include "engine/storage/settings_store.h"
#include "engine/testing/test_driver.h"
#include "engine/widgets/menu_item.h"
#include "app/exit_popup.h"
#include "menus/level_screen.h"
#include "menus/main_level_screen.h"
#include "menus/main_screen.h"
#include "app/setting_panel.h"
#include "menus/watch_ad_popup.h"
#include "tools/artgen/particles/particle_files.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/sound/sounds.h"
#include "tools/packs/pack_plan.h"

namespace brimwash {
namespace {

namespace fs = std::filesystem;

// ---- The generated files ------------------------------------------------------------------------

std::set<std::string> generatedNames() {
  std::set<std::string> names;
  for (const artgen::Picture& picture : artgen::pictureList()) names.insert(picture.name);
  for (const auto* list : {&artgen::soundFileNames(), &artgen::particleFileNames(),
                           &artgen::particleTextureFileNames()})
    names.insert(list->begin(), list->end());
  return names;
}

// A folder of links to exactly the generated files of the build's assets folder, so that a file
// left there by an earlier generator cannot stand in for one the generator no longer makes. One
// per test process (ctest runs the cases in parallel processes), removed when it ends.
struct GeneratedAssets {
  fs::path dir = fs::path(BW_BINARY_DIR) / "asset_coverage_test" / std::to_string(getpid());
  std::set<std::string> names;  // the files linked: generated, and found in the build's folder

  GeneratedAssets() {
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const std::string& name : generatedNames()) {
      const fs::path made = fs::path(BW_TEST_ASSETS) / name;
      if (!fs::is_regular_file(made)) continue;
      fs::create_symlink(made, dir / name);
      names.insert(name);
    }
  }
  ~GeneratedAssets() { fs::remove_all(dir); }
};

const GeneratedAssets& generatedAssets() {
  static const GeneratedAssets assets;
  return assets;
}

// The beginnings of the engine's lines for a file it cannot find or read.
constexpr std::string_view kMissingFileLines[] = {
    "cannot load image \"",          // a picture (a sprite's, a menu item's, a particle texture)
    "cannot decode image \"",        // a picture that is there but is no PNG
    "cannot load particle file \"",  // a particle file, missing or unreadable
    "audio: no length for \"",       // a sound, as the recording backend plays it
    "audio: cannot play \"",         // a sound, as the SDL mixer plays it
};

bool isMissingFileLine(std::string_view line) {
  for (std::string_view start : kMissingFileLines)
    if (line.starts_with(start)) return true;
  return false;
}

// The lines the game writes as it is played, by their beginnings: its screen fit, its touch ends
// and cancels, the chain's level, the repair's "Done", the host calls of the desktop host, and
// the settings store's first start. Anything else (an engine's misuse or error line, a screen's
// "no table row" line) fails the walk.
constexpr std::string_view kGameLines[] = {
    "final design res width: ",  // the screen fit, once at launch
    "settings: no stored settings yet",
    "Vec2(",            // a touch end, rounded
    "touch cancelled",  // a touch the system took back
    "WhichLevel==",     // the chain's step, as a screen opens
    "Done",             // the repair's last phase
    "host: ",           // a call into the Java host (ads, banners), as the desktop host logs it
};

bool isGameLine(std::string_view line) {
  for (std::string_view start : kGameLines)
    if (line.starts_with(start)) return true;
  return false;
}

// ---- One walk through the game ------------------------------------------------------------------

struct Walk {
  bool isCar;
  int number;
  int width = 1300, height = 768;
  // The vehicle before this one is locked: its watch-video popup is opened and closed on the way.
  bool passLockedVehicle = false;
};

std::string nameOf(const Walk& w) {
  std::string name = std::string(w.isCar ? "car" : "bike") + std::to_string(w.number);
  if (w.width != 1300 || w.height != 768)
    name += "_" + std::to_string(w.width) + "x" + std::to_string(w.height);
  return name;
}

void PrintTo(const Walk& w, std::ostream* out) { *out << nameOf(w); }

bw::Vec2 centreOf(const bw::Node* node) {
  const bw::Rect box = node->boundingBox();
  const bw::Vec2 centre{box.midX(), box.midY()};
  return node->parent() ? node->parent()->localToWorld(centre) : centre;
}

// Plays the game as a child would, from the title through every activity of one vehicle back to
// the vehicle selection, and collects what was asked for and not found, step by step.
class Walker {
 public:
  explicit Walker(const Walk& walk)
      : walk_(walk),
        driver_([] { return createApplication(); }, {.surfaceWidth = walk.width,
                                                     .surfaceHeight = walk.height,
                                                     .assetsDir = generatedAssets().dir.string()}),
        present_(generatedAssets().names) {}

  // Runs the walk; false (with the reason in failure()) when a screen did not come as expected.
  bool run() {
    if (walk_.passLockedVehicle) lockVehicle(walk_.number - 1);
    bw::setTraceSink([this](const std::string& line) { noteStoreEvent(line); });
    driver_.onSceneChange([this](const std::string& name) { scenes_.push_back(name); });
    driver_.launch();
    const bool walked = title() && category() && selection() && chain();
    bw::setTraceSink({});
    return walked;
  }

  const std::vector<std::string>& missing() const { return missing_; }
  const std::string& failure() const { return failure_; }
  // The running scenes in the order they came.
  const std::vector<std::string>& scenes() const { return scenes_; }
  // The sounds played from the launch until the title was left.
  const std::set<std::string>& titleSounds() const { return titleSounds_; }

  // Log lines the game does not write as it plays (missing-file lines are in missing()).
  std::vector<std::string> unexpectedLines() const {
    std::vector<std::string> lines;
    for (const std::string& line : driver_.logLines())
      if (!isGameLine(line) && !isMissingFileLine(line)) lines.push_back(line);
    return lines;
  }

  // Differences between what the game stored (its last value of each key) and what the settings
  // file holds once read back: a key written and not kept, kept and never written, or changed.
  std::vector<std::string> storedSettingsDifferences() const {
    bw::SettingsStore reread;
    reread.open(bw::SettingsStore::shared().path());
    std::vector<std::string> differences;
    const std::vector<std::string> keys = reread.keys();
    for (const auto& [key, value] : written_) {
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        differences.push_back(key + " written and not stored");
      } else if ((value == "true" || value == "false") &&
                 reread.getBool(key) != (value == "true")) {
        differences.push_back(key + " written " + value + ", stored otherwise");
      }
    }
    for (const std::string& key : keys)
      if (!written_.count(key)) differences.push_back(key + " stored, never written");
    return differences;
  }

 private:
  // A later start whose store has vehicle n's unlock flag false.
  void lockVehicle(int n) {
    bw::SettingsStore& store = bw::SettingsStore::shared();
    store.setBool(kIsFirstTimeKey, true);
    for (int k = 1; k <= kUnlockFlagCount; ++k) store.setBool(watchAdLevelKey(k), k != n);
    store.flush();
    // What the earlier start stored counts as written.
    written_[kIsFirstTimeKey] = "true";
    for (int k = 1; k <= kUnlockFlagCount; ++k)
      written_[watchAdLevelKey(k)] = k != n ? "true" : "false";
  }

  bool title() {
    driver_.wait(1);
    note("launch");
    auto* screen = screenAs<MainScreen>("MainScreen", "title");
    if (!screen) return false;
    tap(screen->soundButton, 0.5);
    if (music) return stop("title: the sound switch did not switch the music off");
    tap(screen->soundButton, 0.5);  // and on again, so the rest of the walk is as usual
    tap(screen->playButton, 0.3);   // the button's press, before the category comes
    for (const bw::AudioCall& call : driver_.audioCalls())
      if (call.op == bw::AudioOp::PlayMusic || call.op == bw::AudioOp::PlayEffect)
        titleSounds_.insert(call.file);
    driver_.wait(0.3);
    return note("title");
  }

  bool category() {
    auto* screen = screenAs<MainLevelScreen>("MainLevelScreen", "category");
    if (!screen) return false;
    tap(screen->categoryButtons[walk_.isCar ? 0 : 1], 1);
    return note("category");
  }

  bool selection() {
    auto* screen = screenAs<LevelScreen>("LevelScreen", "vehicle selection");
    if (!screen) return false;
    for (int page = 1; page < walk_.number; ++page) {
      const bool locked = walk_.passLockedVehicle && page == walk_.number - 1;
      if (locked && !watchAdPopupOpensAndCloses(*screen)) return false;
      tap(screen->nextArrow, 0.8);
    }
    if (counter != walk_.number)
      return stop("vehicle selection: paged to " + std::to_string(counter));
    tap(screen->vehicles[size_t(walk_.number)], 0.3);
    return note("vehicle selection");
  }

  bool watchAdPopupOpensAndCloses(LevelScreen& screen) {
    tap(screen.vehicles[size_t(counter)], 0.6);
    auto* popup = static_cast<WatchAdPopup*>(screen.childByTag(LevelScreen::kWatchAdPopupTag));
    if (!popup) return stop("vehicle selection: no watch-video popup on a locked vehicle");
    tap(popup->closeButton, 1.1);
    if (screen.childByTag(LevelScreen::kWatchAdPopupTag)) return stop("watch-video popup: close");
    return note("watch-video popup");
  }

  // Every activity of the chain, built or a placeholder, played by its player from the table of
  // players and left by its next button through the loading screen, until the chain returns to
  // the vehicle selection. The first activity's settings panel is tried button by button.
  bool chain() {
    for (int index = 1; index < kChainLength; ++index) {
      const std::string activity = chainSceneName(index);
      if (index > 1 && !loadingScreenLeadsTo(activity)) return false;
      if (screenName() != activity) return stop(activity + ": the screen is " + screenName());
      const PlayResult played = playRunningScreen(driver_);
      if (!played.finished) return stop(activity + ": " + played.failure);
      note(activity);
      SettingPanel* panel = panelOrStop(activity);
      if (!panel) return false;
      driver_.wait(1.1);  // the panel wakes a second after the activity is done
      if (index == 1 && !panelButtonsWork(*panel, activity)) return false;
      if (!next(panel, activity)) return false;
    }
    return loadingScreenLeadsTo("LevelScreen") && note("back on the vehicle selection");
  }

  bool panelButtonsWork(SettingPanel& panel, const std::string& activity) {
    const std::string where = activity + "'s settings panel";
    tap(panel.items[0], 1.1);
    if (!panel.isOpen) return stop(where + ": the fan did not open");
    tap(panel.items[2], 1.1);
    if (music) return stop(where + ": the sound switch did not switch");
    tap(panel.items[2], 1.1);
    tap(panel.items[1], 0.6);  // the menu: the exit popup
    auto* exit = static_cast<ExitPopup*>(panel.childByTag(SettingPanel::kExitPopupTag));
    if (!exit) return stop(where + ": no exit popup");
    tap(exit->noButton, 0.6);
    if (panel.childByTag(SettingPanel::kExitPopupTag)) return stop("exit popup: no");
    return note(where);
  }

  bool next(SettingPanel* panel, const std::string& activity) {
    tap(panel->items[4], 1.1);
    if (driver_.sceneName() != "Loading_Screen")
      return stop(activity + ": next led to " + driver_.sceneName());
    return true;
  }

  bool loadingScreenLeadsTo(const std::string& screen) {
    driver_.wait(6.2);
    note("loading screen");
    if (screenName() != screen)
      return stop("loading screen: led to " + screenName() + ", not " + screen);
    return true;
  }

  SettingPanel* panelOrStop(const std::string& screen) {
    auto* panel = static_cast<SettingPanel*>(driver_.firstByClass("SettingPanel"));
    if (!panel) stop(screen + ": no settings panel");
    return panel;
  }

  template <typename Screen>
  Screen* screenAs(const char* className, const std::string& step) {
    if (driver_.sceneName() == className) return static_cast<Screen*>(driver_.mainLayer());
    stop(step + ": the screen is " + driver_.sceneName());
    return nullptr;
  }

  // The activity a placeholder stands for, else the main layer's class.
  std::string screenName() const {
    const auto* placeholder = dynamic_cast<const PlaceholderScreen*>(driver_.mainLayer());
    return placeholder ? placeholder->activityName() : driver_.sceneName();
  }

  void tap(const bw::Node* node, double waitSeconds) {
    driver_.tap(centreOf(node));
    driver_.wait(waitSeconds);
  }

  // Takes the missing-file lines and the sounds of no generated file since the last step, each
  // marked with the step and the screens it went from and to (a screen's files are asked for
  // while it is made, during the step that leads to it).
  bool note(const std::string& step) {
    const std::string now = screenName();
    const std::string screens = now == lastScreen_ ? now : lastScreen_ + " -> " + now;
    const std::string where = step + " (" + screens + "): ";
    lastScreen_ = now;
    const auto& lines = driver_.logLines();
    for (; linesSeen_ < lines.size(); ++linesSeen_)
      if (isMissingFileLine(lines[linesSeen_])) missing_.push_back(where + lines[linesSeen_]);
    // A looping sound is not measured, so a missing one leaves no line: the calls tell.
    const auto& calls = driver_.audioCalls();
    for (; callsSeen_ < calls.size(); ++callsSeen_) {
      const bw::AudioCall& call = calls[callsSeen_];
      const bool plays = call.op == bw::AudioOp::PlayMusic || call.op == bw::AudioOp::PlayEffect;
      if (plays && !present_.count(call.file))
        missing_.push_back(where + "played \"" + call.file + "\"");
    }
    return true;
  }

  // The last value written for each key, from the store's trace events.
  void noteStoreEvent(const std::string& line) {
    static const std::regex kSet(R"re("ev":"store","op":"set","key":"([^"]*)","value":(.*)\}$)re");
    std::smatch match;
    if (std::regex_search(line, match, kSet)) written_[match[1]] = match[2];
  }

  bool stop(const std::string& why) {
    note("until it stopped");
    failure_ = why;
    return false;
  }

  Walk walk_;
  bw::TestDriver driver_;
  const std::set<std::string>& present_;
  std::string lastScreen_ = "launch";
  size_t linesSeen_ = 0;
  size_t callsSeen_ = 0;
  std::vector<std::string> missing_;
  std::string failure_;
  std::vector<std::string> scenes_;
  std::set<std::string> titleSounds_;
  std::map<std::string, std::string> written_;
};

// The screens a whole walk runs, in order: the title, the category, the vehicle selection, the
// first activity, then a loading screen before every later step, back to the vehicle selection.
std::vector<std::string> chainOrder() {
  std::vector<std::string> order = {"MainScreen", "MainLevelScreen", "LevelScreen",
                                    chainSceneName(1)};
  for (int index = 2; index <= kChainLength; ++index) {
    order.push_back("Loading_Screen");
    order.push_back(chainSceneName(index % kChainLength));
  }
  return order;
}

bool inFirstPacks(const std::string& file) {
  return packOf(file) == "title" || packOf(file) == "start";
}

// What a screen loaded or sounded in the walk and the browser would not have when it did: for
// the title, what lies outside the pack the page starts with; for the other menus, outside it and
// the pack the title's play waits for; for an activity, what lies outside those and the packs its
// own tables' pictures are in (and the packs those need), which the loading screen waits for.
std::vector<std::string> outsideItsPacks(const Walk& walk,
                                         const std::set<std::string>& titleSounds) {
  const VehicleKey vehicle{walk.isCar, walk.number};
  std::vector<std::string> outside;
  for (const std::string& file : screenPictures("MainScreen", vehicle))
    if (packOf(file) != "title") outside.push_back("MainScreen: " + file);
  for (const std::string& file : titleSounds)
    if (packOf(file) != "title") outside.push_back("MainScreen: sounded " + file);
  for (const char* screen : {"MainLevelScreen", "LevelScreen", "Loading_Screen"})
    for (const std::string& file : screenPictures(screen, vehicle))
      if (!inFirstPacks(file)) outside.push_back(std::string(screen) + ": " + file);
  for (int index = 1; index < kChainLength; ++index) {
    const char* screen = chainSceneName(index);
    const std::set<std::string> waited = packsFor(screenPicturesFromTables(screen, vehicle));
    for (const std::string& file : screenPictures(screen, vehicle))
      if (!inFirstPacks(file) && !waited.count(packOf(file)))
        outside.push_back(std::string(screen) + ": " + file + " (in " + packOf(file) + ")");
  }
  return outside;
}

std::string listed(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += "\n  " + line;
  return text;
}

class EveryScreen : public ::testing::TestWithParam<Walk> {};

TEST_P(EveryScreen, PlaysTheWholeChainAskingOnlyForGeneratedFiles) {
  Walker walker(GetParam());
  const bool walked = walker.run();
  ASSERT_TRUE(walked) << walker.failure();
  EXPECT_TRUE(walker.missing().empty())
      << "asked for and not generated:" << listed(walker.missing());
  EXPECT_EQ(walker.scenes(), chainOrder());
  EXPECT_TRUE(walker.unexpectedLines().empty())
      << "log lines the game does not write:" << listed(walker.unexpectedLines());
  EXPECT_TRUE(walker.storedSettingsDifferences().empty())
      << listed(walker.storedSettingsDifferences());
  const std::vector<std::string> outside = outsideItsPacks(GetParam(), walker.titleSounds());
  EXPECT_TRUE(outside.empty()) << "loaded from packs the browser has not waited for:"
                               << listed(outside);
}

// Every vehicle on the design's own shape, a wide and a tall screen; each set's last vehicle
// passes a locked one on the design shape.
std::vector<Walk> everyVehicle() {
  std::vector<Walk> walks;
  for (auto [width, height] : {std::pair{1300, 768}, {1920, 1080}, {2048, 1536}}) {
    for (int n = 1; n <= LevelScreen::kCarCount; ++n) walks.push_back({true, n, width, height});
    for (int n = 1; n <= LevelScreen::kBikeCount; ++n) walks.push_back({false, n, width, height});
  }
  walks[LevelScreen::kCarCount - 1].passLockedVehicle = true;
  walks[LevelScreen::kCarCount + LevelScreen::kBikeCount - 1].passLockedVehicle = true;
  return walks;
}

INSTANTIATE_TEST_SUITE_P(Vehicles, EveryScreen, ::testing::ValuesIn(everyVehicle()),
                         [](const auto& test) { return nameOf(test.param); });

// ---- The generated files through the engine's readers -------------------------------------------

// Seconds of sound mpg123 decodes from a file, without the encoder's delay and padding.
std::optional<double> decodedSeconds(const fs::path& file) {
  mpg123_handle* mh = mpg123_new(nullptr, nullptr);
  if (!mh) return std::nullopt;
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
  std::optional<double> seconds;
  long rate = 0;
  int channels = 0, encoding = 0;
  if (mpg123_open(mh, file.c_str()) == MPG123_OK &&
      mpg123_getformat(mh, &rate, &channels, &encoding) == MPG123_OK) {
    std::vector<unsigned char> buffer(16384);
    size_t bytes = 0, done = 0;
    int err = MPG123_OK;
    do {
      err = mpg123_read(mh, buffer.data(), buffer.size(), &done);
      bytes += done;
    } while (err == MPG123_OK);
    const size_t frameBytes = size_t(channels) * size_t(mpg123_encsize(encoding));
    if (err == MPG123_DONE && rate > 0 && frameBytes > 0)
      seconds = double(bytes / frameBytes) / double(rate);
    mpg123_close(mh);
  }
  mpg123_delete(mh);
  return seconds;
}

TEST(GeneratedSoundsInTheEngine, EveryMp3HasTheLengthItDecodesTo) {
  for (const std::string& name : artgen::soundFileNames()) {
    SCOPED_TRACE(name);
    const fs::path file = fs::path(BW_TEST_ASSETS) / name;
    const std::optional<double> decoded = decodedSeconds(file);
    const std::optional<double> read = bw::soundFileLength(file.string());
    ASSERT_TRUE(decoded) << "does not decode";
    ASSERT_TRUE(read) << "the engine finds no length";
    // The same to a few samples: the encoder's delay and padding alone are over a thousand.
    EXPECT_NEAR(*read, *decoded, 1e-4);
  }
}

TEST(GeneratedParticlesInTheEngine, EveryFileMakesAnEffectWithItsPicture) {
  // A driver for its fresh engine and log; the game itself is not launched.
  bw::TestDriver driver([] { return createApplication(); },
                        {.assetsDir = generatedAssets().dir.string()});
  for (const std::string& name : artgen::particleFileNames()) {
    SCOPED_TRACE(name);
    bw::RefPtr<bw::ParticleSystem> effect = bw::ParticleSystem::create(name);
    EXPECT_FALSE(effect->isEmpty());
    ASSERT_NE(effect->texture(), nullptr);
    EXPECT_GT(effect->texture()->width(), 0);
  }
  std::vector<std::string> missing;
  for (const std::string& line : driver.logLines())
    if (isMissingFileLine(line)) missing.push_back(line);
  EXPECT_TRUE(missing.empty()) << listed(missing);
}

}  // namespace
}  // namespace brimwash
