// Launch: the screen fit and its log line, the music, the stored keys of the first and later
// starts, the title screen, and the frame loop across background and foreground.
#include <unistd.h>

#include <filesystem>
#include <regex>

#include "app/brimwash_app.h"
#include "engine/audio/recording_audio.h"
#include "engine/core/trace.h"
#include "engine/storage/settings_store.h"
#include "tests/app/game_fixture.h"
#include "tests/captured_lines.h"

namespace brimwash {
namespace {

// Each test builds the game through createApplication, mostly inside a TestDriver, and compares
// what the start left behind with values written out here: log lines, recorded audio calls, store
// events, the stage and the globals. A driver has to launch before anything is read from it. The
// relaunch test runs two drivers one after the other on a single data folder, so the second start
// finds what the first one stored. The last test needs no driver, since it looks only at the
// factory.
struct ScreenCase {
  int width, height;
  float w, h, widthAdjust, heightAdjust;
  bw::FitPolicy policy;
  const char* logLine;
};

// The design area is 1300 by 768, a ratio of 1.6927. A screen at least that wide is fitted by
// height: 1920x1080 scales by 1080/768 = 1.40625, shows 1920/1.40625 = 1365.333 units, and
// widthAdjust is half the surplus, 32.667. A narrower one is fitted by width, and heightAdjust is
// the whole surplus, not half: 2048x1536 shows 975 units, and 975 - 768 = 207. The last row is the
// tie, which goes to FixedHeight.
const ScreenCase kScreens[] = {
    {1920, 1080, 1365.333f, 768, 32.667f, 0, bw::FitPolicy::FixedHeight,
     "final design res width: 1365.3333; height: 768.0000; ar: 1.7778;"},
    {2048, 1536, 1300, 975, 0, 207, bw::FitPolicy::FixedWidth,
     "final design res width: 1300.0000; height: 975.0000; ar: 1.3333;"},
    {1280, 800, 1300, 812.5f, 0, 44.5f, bw::FitPolicy::FixedWidth,
     "final design res width: 1300.0000; height: 812.5000; ar: 1.6000;"},
    {1300, 768, 1300, 768, 0, 0, bw::FitPolicy::FixedHeight,
     "final design res width: 1300.0000; height: 768.0000; ar: 1.6927;"},
};

TEST(Launch, FitsTheDesignAreaToEachScreen) {
  for (const ScreenCase& c : kScreens) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    bw::TestDriver driver(createApplication, {.surfaceWidth = c.width, .surfaceHeight = c.height});
    driver.launch();

    EXPECT_TRUE(driver.hasLogLine(c.logLine));
    // The table rounds to three decimals, so these checks allow 1e-3 where an exact float
    // comparison would fail.
    EXPECT_NEAR(WidthAdjust, c.widthAdjust, 1e-3);
    EXPECT_NEAR(HeightAdjust, c.heightAdjust, 1e-3);
    const bw::ScreenFit& fit = bw::Stage::instance().screenFit();
    EXPECT_EQ(fit.policy, c.policy);
    // The visible design area: w by 768 when fitted by height, 1300 by h when fitted by width.
    EXPECT_NEAR(fit.visibleSize.width, c.w, 1e-3);
    EXPECT_NEAR(fit.visibleSize.height, c.h, 1e-3);
    // The fitted side fills the screen exactly.
    if (c.policy == bw::FitPolicy::FixedHeight)
      EXPECT_FLOAT_EQ(fit.scale * 768, float(c.height));
    else
      EXPECT_FLOAT_EQ(fit.scale * 1300, float(c.width));
  }
}

// Turns each recorded call into a short text, so that order, file, loop flag and volume are all
// compared in one step.
TEST(Launch, StartsTheMusicAndSetsBothVolumes) {
  bw::TestDriver driver(createApplication);
  driver.launch();

  std::vector<std::string> calls;
  for (const bw::AudioCall& call : driver.audioCalls()) {
    std::string line = bw::audioOpName(call.op);
    const bool isVolume = call.op == bw::AudioOp::MusicVolume ||
                          call.op == bw::AudioOp::EffectsVolume;
    if (!isVolume && !call.file.empty()) line += " " + call.file + (call.loop ? " loop" : "");
    if (isVolume) {
      char volume[16];
      // One decimal hides the float error of values such as 0.2f, which has no exact binary form.
      std::snprintf(volume, sizeof volume, " %.1f", call.volume);
      line += volume;
    }
    calls.push_back(line);
  }
  // The repeated musicVolume is part of the expected order; a start that sets it once fails here.
  const std::vector<std::string> expected = {"stopMusic", "playMusic MUSIC.mp3 loop",
                                             "musicVolume 0.2", "musicVolume 0.2",
                                             "effectsVolume 1.2"};
  // Must stop the test when there are too few calls, because the next line steps expected.size()
  // entries past begin(). Calls after the first five are not compared.
  ASSERT_GE(calls.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + expected.size()), expected);
}

TEST(Launch, RunsTheTitleScreen) {
  bw::TestDriver driver(createApplication);
  driver.launch();
  bw::Node* layer = driver.mainLayer();
  ASSERT_NE(layer, nullptr);
  // The title screen itself, or its stand-in until the menus are there.
  EXPECT_TRUE(layer->className() == "MainScreen" || layer->name() == "MainScreen")
      << layer->className();
}

// A broken install is told from the log: the launch names the missing pictures of the buttons
// that lead through the chain, and where it looked.
TEST(Launch, NamesTheMissingPicturesOfTheChainsButtons) {
  // The order counts: the log line lists the missing names in this order, joined by commas.
  const std::vector<std::string> buttons = {"MainScreen_Play.png", "LS_Main_1.png", "LS_Main_2.png",
                                            "Setting_Next.png"};
  // The process id keeps test processes running at the same time out of each other's folder.
  const std::filesystem::path assets = std::filesystem::temp_directory_path() /
                                       ("bw_launch_buttons_" + std::to_string(::getpid()));
  const struct {
    const char* what;
    std::vector<std::string> installed;
    std::string missing;
  } cases[] = {
      {"all there", buttons, ""},
      {"no next", {"MainScreen_Play.png", "LS_Main_1.png", "LS_Main_2.png"}, "Setting_Next.png"},
      {"nothing", {}, "MainScreen_Play.png, LS_Main_1.png, LS_Main_2.png, Setting_Next.png"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case starts from an empty folder. Otherwise Setting_Next.png from the first case would
    // still be there in the second, and copy_file would fail on names that already exist.
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets);
    for (const std::string& name : c.installed)
      std::filesystem::copy_file(std::string(BW_TEST_ASSETS) + "/" + name, assets / name);
    bw::TestDriver driver(createApplication, {.assetsDir = assets.string()});
    driver.launch();
    std::vector<std::string> lines;
    for (const std::string& line : driver.logLines())
      if (line.starts_with("broken install")) lines.push_back(line);
    if (c.missing.empty()) {
      // lines[0] is evaluated only when the check fails, and then there is at least one line.
      EXPECT_TRUE(lines.empty()) << lines[0];
    } else {
      // Comparing the whole list also demands that the line is logged exactly once.
      EXPECT_EQ(lines,
                std::vector<std::string>{"broken install: the buttons' pictures " + c.missing +
                                         " are missing (looked in the asset "
                                         "folders " +
                                         assets.string() +
                                         "/); the game "
                                         "cannot be played past them"});
    }
  }
  std::filesystem::remove_all(assets);
}

// The store's trace events as "set KEY" and "flush", in order.
class StoreTrace {
 public:
  // The key part of the pattern is optional because a flush carries none: an event with op set and
  // key isAdLoaded becomes "set isAdLoaded", a flush just "flush". Events of other kinds do not
  // match and are dropped. The sink holds this object's address, so the object must stay in place
  // while the sink is set.
  StoreTrace() {
    bw::setTraceSink([this](const std::string& line) {
      static const std::regex store(R"re("ev":"store","op":"(\w+)"(,"key":"(\w+)")?)re");
      std::smatch m;
      if (std::regex_search(line, m, store))
        events_.add(m[1].str() + (m[3].matched ? " " + m[3].str() : ""));
    });
  }
  // Unhooks the sink before events_ is destroyed, so no later event reaches a dead object.
  ~StoreTrace() { bw::setTraceSink({}); }
  std::vector<std::string> take() { return events_.take(); }

 private:
  bw::testing::Lines events_;
};

class Relaunch : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("bw_app_relaunch_" + std::to_string(::getpid()));
    // A folder left by an aborted run under the same process id would turn the first start into a
    // later one.
    std::filesystem::remove_all(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  // Both drivers take their options from here; the shared data folder is what makes the second a
  // relaunch.
  bw::DriverOptions options() const { return {.dataDir = dir_.string()}; }

  std::filesystem::path dir_;
};

TEST_F(Relaunch, FirstStartUnlocksEveryVehicleAndLaterStartsWriteOnlyTheHostKeys) {
  // Declared ahead of the drivers, so it hears the writes made during launch and outlives both of
  // them.
  StoreTrace trace;
  // Each host key is followed by its own flush, while IsFirstTime and the twelve level keys share
  // one at the end.
  std::vector<std::string> hostKeys = {"set AdScaleRatio", "flush", "set isAdLoaded", "flush"};
  {
    // The inner scope ends the first run before the second driver is built.
    bw::TestDriver first(createApplication, options());
    first.launch();
    std::vector<std::string> expected = hostKeys;
    expected.push_back("set IsFirstTime");
    for (int n = 1; n <= 12; ++n) expected.push_back("set WatchAdLevel" + std::to_string(n));
    expected.push_back("flush");
    EXPECT_EQ(trace.take(), expected);

    bw::SettingsStore& store = bw::SettingsStore::shared();
    EXPECT_TRUE(store.getBool("IsFirstTime"));
    for (int n = 1; n <= 12; ++n) EXPECT_TRUE(store.getBool(watchAdLevelKey(n))) << n;
    EXPECT_FLOAT_EQ(store.getFloat("AdScaleRatio"), 1.0f);
    EXPECT_FALSE(store.getBool("isAdLoaded"));
    // getBool also gives false for a key that was never written, so only this check shows that the
    // key was stored.
    EXPECT_TRUE(store.contains("isAdLoaded"));

    // The host changes the store between the two runs.
    store.setBool("WatchAdLevel3", false);
    store.setFloat("AdScaleRatio", 2.5f);
    store.setBool("isAdLoaded", true);
    store.flush();
    // Discards the events of the host's own changes, leaving only the second start's writes for
    // the comparison below.
    trace.take();
  }
  bw::TestDriver second(createApplication, options());
  second.launch();
  EXPECT_EQ(trace.take(), hostKeys);
  bw::SettingsStore& store = bw::SettingsStore::shared();
  // The host's false survives, so a later start does not unlock again, while the two host keys
  // below are back at 1.0 and false despite the 2.5 and true stored before.
  EXPECT_FALSE(store.getBool("WatchAdLevel3"));
  EXPECT_TRUE(store.getBool("WatchAdLevel4"));
  EXPECT_FLOAT_EQ(store.getFloat("AdScaleRatio"), 1.0f);
  EXPECT_FALSE(store.getBool("isAdLoaded"));
}

TEST(Launch, BackgroundStopsTheFrameLoopAndLeavesTheMusicAlone) {
  bw::TestDriver driver(createApplication);
  driver.launch();
  driver.wait(0.5);
  const size_t audioCalls = driver.audioCalls().size();
  const uint64_t frames = bw::Stage::instance().frameCount();

  driver.enterBackground();
  EXPECT_FALSE(bw::Stage::instance().isFrameLoopRunning());
  driver.wait(1);
  EXPECT_EQ(bw::Stage::instance().frameCount(), frames);

  driver.enterForeground();
  EXPECT_TRUE(bw::Stage::instance().isFrameLoopRunning());
  driver.wait(0.5);
  // Half a second at 60 frames a second is 30 frames. The second spent in the background is not
  // caught up, which would have added 60 more.
  EXPECT_EQ(bw::Stage::instance().frameCount(), frames + 30);
  // An unchanged count means that neither switch made any audio call, not even a pause or resume.
  EXPECT_EQ(driver.audioCalls().size(), audioCalls);
  EXPECT_TRUE(driver.recording().isMusicPlaying());
}

// The globals outlive an application object, so values from one test would leak into the next.
// Five are set to other values first, and creating the application, without a launch, has to
// restore them; BgVolume is only read.
TEST(Launch, FactoryPutsTheGlobalsBack) {
  WhichLevel = 5;
  WhichCar = 7;
  isCarLevelScreen = false;
  music = false;
  SoundEntry = 9;
  auto app = createApplication();
  EXPECT_EQ(WhichLevel, 1);
  EXPECT_EQ(WhichCar, 1);
  EXPECT_TRUE(isCarLevelScreen);
  EXPECT_TRUE(music);
  EXPECT_EQ(SoundEntry, 0u);
  EXPECT_FLOAT_EQ(BgVolume, 0.2f);
}

}  // namespace
}  // namespace brimwash
