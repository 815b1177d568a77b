// The audio front and its recording backend: ids, stopping, lengths, the record and the trace.
#include "engine/audio/audio.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/recording_audio.h"
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace bw {
namespace {

namespace fs = std::filesystem;

// Lowest byte first, the order WAV and its RIFF container use for numbers: 8000 is 0x1F40 and
// becomes 40 1F 00 00.
std::string le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

// A silent 8 kHz, 8-bit mono WAV of `seconds`.
void writeWav(const fs::path& path, double seconds) {
  // One byte per sample, so the byte count is also the sample count: 0.5 s gives 4000 and 2.0 s
  // gives 16000.
  const uint32_t bytes = uint32_t(seconds * 8000);
  // The explicit length 4 keeps the zero bytes, at the first of which a plain literal would be
  // cut. The four pieces make the 16 bytes announced in the "fmt " header below; 8000 appears
  // twice because at one byte per sample the sample rate equals the byte rate.
  std::string fmt = std::string("\x01\x00\x01\x00", 4) + le32(8000) + le32(8000) +
                    std::string("\x01\x00\x08\x00", 4);
  // The RIFF size counts what follows it: 4 bytes of "WAVE", 8 + 16 of format chunk and 8 of data
  // header make 36, plus the samples. Silence is 0x80 because 8-bit WAV samples are unsigned with
  // their middle at 128.
  std::ofstream(path, std::ios::binary)
      << "RIFF" << le32(36 + bytes) << "WAVE"
      << "fmt " << le32(16) << fmt << "data" << le32(bytes) << std::string(bytes, '\x80');
}

// Each test gets its own folder of sounds, an Audio that starts out with the recording backend,
// and the log lines collected in logs_. Time moves only when a test calls at(), so the ends of
// sounds can be checked exactly and without waiting.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the name it chose over the X's, so it needs a buffer it may change; the
    // unique folder keeps tests running in parallel apart.
    std::string pattern = (fs::temp_directory_path() / "bw-audio-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    writeWav(dir_ / "short.wav", 0.5);
    writeWav(dir_ / "long.wav", 2.0);
    audio_.setPathResolver([this](const std::string& file) { return (dir_ / file).string(); });
    setLogSink([this](std::string_view line) { logs_.emplace_back(line); });
    // The tests count log lines exactly, so a report already made once by an earlier test in this
    // process must not silence the same report here.
    resetLogOnce();
  }
  void TearDown() override {
    // The sinks and the trace time outlive the test, while the log sink points into this fixture
    // and a test's trace sink at a local of its body. They are dropped here so that nothing later
    // calls into either.
    setLogSink({});
    setTraceSink({});
    setTraceTime(0);
    fs::remove_all(dir_);
  }

  // Valid only while the recording backend is in place: with another one recording() is null, and
  // this must not be called.
  RecordingAudio& rec() { return *audio_.recording(); }
  void at(double t) { audio_.setTime(t); }

  fs::path dir_;
  Audio audio_;
  std::vector<std::string> logs_;
};

TEST_F(AudioTest, EffectIdsAreUniqueAndStopOnlyTheirOwnEffect) {
  unsigned a = audio_.playEffect("long.wav");
  unsigned b = audio_.playEffect("long.wav");
  unsigned c = audio_.playEffect("short.wav", true);
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NE(a, c);

  // a and b play the same file, so this passes only if stopping goes by id and not by name.
  audio_.stopEffect(b);
  EXPECT_TRUE(audio_.isEffectPlaying(a));
  EXPECT_FALSE(audio_.isEffectPlaying(b));
  EXPECT_TRUE(audio_.isEffectPlaying(c));

  // Stopping twice, an id never handed out, or 0 (no effect yet) changes nothing.
  audio_.stopEffect(b);
  audio_.stopEffect(0);
  audio_.stopEffect(999);
  EXPECT_EQ(rec().playingEffects(), (std::vector<unsigned>{a, c}));

  audio_.stopAllEffects();
  EXPECT_TRUE(rec().playingEffects().empty());
  EXPECT_NE(audio_.playEffect("short.wav"), c) << "ids are not reused after a stop";
}

TEST_F(AudioTest, EffectsEndWhenTheirFileHasPlayed) {
  // Starting at 10 and not at 0 shows that an effect's end counts from its own start: the short
  // one ends at 10.5, the long one at 12.
  at(10.0);
  unsigned shortOne = audio_.playEffect("short.wav");
  unsigned longOne = audio_.playEffect("long.wav");
  unsigned loop = audio_.playEffect("short.wav", true);
  at(10.49);
  EXPECT_EQ(rec().playingEffects(), (std::vector<unsigned>{shortOne, longOne, loop}));
  // The end itself is already outside the effect: at exactly start plus length it no longer plays.
  at(10.5);
  EXPECT_EQ(rec().playingEffects(), (std::vector<unsigned>{longOne, loop}));
  at(100.0);
  EXPECT_EQ(rec().playingEffects(), (std::vector<unsigned>{loop}));
  audio_.stopEffect(shortOne);  // long finished: harmless
  audio_.stopEffect(loop);
  EXPECT_TRUE(rec().playingEffects().empty());
}

TEST_F(AudioTest, ASoundWithoutALengthPlaysOneSecondAndIsLoggedOnce) {
  // This file is found but yields no length, whereas a missing one resolves to an empty path; both
  // must fall back to one second.
  std::ofstream(dir_ / "broken.mp3") << "not really an mp3";
  // Like an asset search that answers "" for a file it cannot find.
  audio_.setPathResolver([this](const std::string& file) {
    return fs::exists(dir_ / file) ? (dir_ / file).string() : std::string();
  });
  unsigned missing = audio_.playEffect("missing.mp3");
  unsigned broken = audio_.playEffect("broken.mp3");
  audio_.playEffect("missing.mp3");
  audio_.playEffect("gone.mp3");
  // Four plays but three lines: the second play of missing.mp3 adds none, since reports are kept
  // once per file.
  ASSERT_EQ(logs_.size(), 3u);
  EXPECT_NE(logs_[0].find("\"missing.mp3\""), std::string::npos) << logs_[0];
  EXPECT_NE(logs_[1].find("\"broken.mp3\""), std::string::npos) << logs_[1];
  EXPECT_NE(logs_[2].find("\"gone.mp3\""), std::string::npos) << logs_[2];
  at(0.99);
  EXPECT_TRUE(audio_.isEffectPlaying(missing));
  EXPECT_TRUE(audio_.isEffectPlaying(broken));
  at(1.0);
  EXPECT_FALSE(audio_.isEffectPlaying(missing));
  EXPECT_FALSE(audio_.isEffectPlaying(broken));

  // A loop lasts until stopped whatever its file, but a missing one is still reported.
  unsigned loop = audio_.playEffect("missing loop.mp3", true);
  // Music loops unless told otherwise, which is why it is still playing at 30 s below.
  audio_.playBackgroundMusic("missing music.mp3");
  ASSERT_EQ(logs_.size(), 5u);
  EXPECT_NE(logs_[3].find("\"missing loop.mp3\""), std::string::npos) << logs_[3];
  EXPECT_NE(logs_[4].find("\"missing music.mp3\""), std::string::npos) << logs_[4];
  at(30.0);
  EXPECT_TRUE(audio_.isEffectPlaying(loop));
  EXPECT_TRUE(rec().isMusicPlaying());
}

// A file cut short (its header claiming 30 s) plays the frames that are there and is reported as
// broken, once.
TEST_F(AudioTest, AFileCutShortPlaysWhatIsThereAndIsLoggedOnce) {
  // An MPEG-1 layer III frame header whose Info tag claims 1150 frames (30 s), cut at 100 bytes.
  std::string cut = std::string("\xFF\xFB\x90\x00", 4) + std::string(32, '\0') + "Info" +
                    std::string("\0\0\0\x0F\0\0\x04\x7E", 8);
  // The pieces above come to 48 bytes; zeros fill the rest up to 100.
  cut.resize(100, '\0');
  std::ofstream(dir_ / "MUSIC.mp3", std::ios::binary) << cut;
  audio_.setPathResolver([this](const std::string& file) { return (dir_ / file).string(); });
  unsigned first = audio_.playEffect("MUSIC.mp3");
  audio_.playEffect("MUSIC.mp3");
  ASSERT_EQ(logs_.size(), 1u);
  EXPECT_NE(logs_[0].find("\"MUSIC.mp3\" is broken"), std::string::npos) << logs_[0];
  // Both the one-second fallback and the claimed 30 s would still be playing at this time, so only
  // a length taken from the frames present passes.
  at(0.02);
  EXPECT_FALSE(audio_.isEffectPlaying(first));
}

TEST_F(AudioTest, EveryCallIsRecordedInOrderAndTraced) {
  std::vector<std::string> trace;
  setTraceSink([&](const std::string& line) { trace.push_back(line); });

  at(0.0);
  audio_.playBackgroundMusic("MUSIC.mp3");
  audio_.setBackgroundMusicVolume(0.2f);
  audio_.setEffectsVolume(1.2f);
  at(1.5);
  // The record takes its times from the audio's clock and the trace from its own, so both have to
  // be moved to 1.5.
  setTraceTime(1.5);
  // After the name come loop, pitch, pan and gain.
  unsigned id = audio_.playEffect("short.wav", false, 1.0f, -0.5f, 0.8f);
  audio_.stopEffect(id);
  audio_.stopAllEffects();
  // So small a volume checks that the trace writes it as a plain decimal, 0.0000001, and not with
  // an exponent.
  audio_.setBackgroundMusicVolume(1e-7f);
  audio_.stopBackgroundMusic();

  const std::vector<AudioCall>& calls = rec().calls();
  // Must stop the test on a mismatch: the loop below indexes the eight expected entries by the
  // number of calls.
  ASSERT_EQ(calls.size(), 8u);
  const struct {
    AudioOp op;
    const char* file;
    bool loop;
    double time;
  } expected[] = {
      {AudioOp::PlayMusic, "MUSIC.mp3", true, 0.0},
      {AudioOp::MusicVolume, "MUSIC.mp3", false, 0.0},
      {AudioOp::EffectsVolume, "", false, 0.0},
      {AudioOp::PlayEffect, "short.wav", false, 1.5},
      {AudioOp::StopEffect, "short.wav", false, 1.5},
      {AudioOp::StopAllEffects, "", false, 1.5},
      {AudioOp::MusicVolume, "MUSIC.mp3", false, 1.5},
      {AudioOp::StopMusic, "MUSIC.mp3", false, 1.5},
  };
  for (size_t i = 0; i < calls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(audioOpName(calls[i].op), audioOpName(expected[i].op));
    EXPECT_EQ(calls[i].file, expected[i].file);
    EXPECT_EQ(calls[i].loop, expected[i].loop);
    EXPECT_EQ(calls[i].time, expected[i].time);
  }
  EXPECT_EQ(calls[2].volume, 1.2f);  // as asked; the backend clamps what it applies
  EXPECT_EQ(calls[3].id, id);
  EXPECT_EQ(calls[3].options.pan, -0.5f);
  EXPECT_EQ(calls[3].options.gain, 0.8f);
  EXPECT_EQ(calls[4].id, id);

  // The id is spliced into the expected lines, so the test does not depend on which number was
  // handed out.
  const std::string n = std::to_string(id);
  EXPECT_EQ(
      trace,
      (std::vector<std::string>{
          R"({"t":0,"ev":"music","op":"play","file":"MUSIC.mp3","volume":1})",
          R"({"t":0,"ev":"music","op":"volume","file":"MUSIC.mp3","volume":0.2})",
          R"({"t":0,"ev":"volume","effects":1.2})",
          R"({"t":1.5,"ev":"sound","op":"play","file":"short.wav","id":)" + n + R"(,"loop":false})",
          R"({"t":1.5,"ev":"sound","op":"stop","file":"short.wav","id":)" + n + R"(,"loop":false})",
          R"({"t":1.5,"ev":"sound","op":"stopAll"})",
          R"({"t":1.5,"ev":"music","op":"volume","file":"MUSIC.mp3","volume":0.0000001})",
          R"({"t":1.5,"ev":"music","op":"stop","file":"MUSIC.mp3","volume":0.0000001})",
      }));
}

TEST_F(AudioTest, VolumesAreClampedToWhatTheBackendCanGive) {
  // Values inside 0 to 1 pass unchanged, even 1e-7; those outside go to the nearer end, and NaN,
  // which has no nearer end, counts as silence.
  const struct {
    float asked, music, effects;
  } cases[] = {
      {1.2f, 1.0f, 1.0f},  {0.2f, 0.2f, 0.2f}, {1e-7f, 1e-7f, 1e-7f},
      {-1.0f, 0.0f, 0.0f}, {NAN, 0.0f, 0.0f},
  };
  for (const auto& c : cases) {
    audio_.setBackgroundMusicVolume(c.asked);
    audio_.setEffectsVolume(c.asked);
    EXPECT_EQ(rec().musicVolume(), c.music) << c.asked;
    EXPECT_EQ(rec().effectsVolume(), c.effects) << c.asked;
  }
}

TEST_F(AudioTest, MusicLoopsUntilStoppedAndAPlayReplacesIt) {
  audio_.playBackgroundMusic("long.wav");
  at(60.0);
  EXPECT_TRUE(rec().isMusicPlaying());
  // Replaces the looping music at 60.0; played once, the half-second file is over at 60.5.
  audio_.playBackgroundMusic("short.wav", false);
  EXPECT_EQ(rec().musicFile(), "short.wav");
  at(60.5);
  EXPECT_FALSE(rec().isMusicPlaying()) << "music played once ends with its file";
  audio_.playBackgroundMusic("MUSIC.mp3");
  audio_.stopBackgroundMusic();
  EXPECT_FALSE(rec().isMusicPlaying());
}

TEST_F(AudioTest, ClearAndResetStartAfresh) {
  at(5.0);
  audio_.setEffectsVolume(0.5f);
  audio_.playEffect("short.wav", true);
  rec().clear();
  EXPECT_TRUE(rec().calls().empty());
  EXPECT_TRUE(rec().playingEffects().empty());
  EXPECT_EQ(rec().time(), 0.0);
  EXPECT_EQ(rec().effectsVolume(), 1.0f);

  // Leaves an id used and a call recorded, so that the id 1 and the single call below can only
  // come from the reset.
  audio_.playEffect("short.wav");
  audio_.reset();
  EXPECT_EQ(audio_.playEffect("short.wav"), 1u);
  EXPECT_EQ(rec().calls().size(), 1u);
}

// What another backend (the SDL one) is handed.
struct FakeBackend : AudioBackend {
  struct Effect {
    unsigned id;
    std::string file, path;
    EffectOptions options;
  };
  // Not owned: Audio takes the backend over, so what it receives is written to the test's own
  // variables, which must outlive its use.
  std::vector<Effect>* effects;
  std::string* musicPath;
  explicit FakeBackend(std::vector<Effect>* e, std::string* m) : effects(e), musicPath(m) {}
  void playMusic(const std::string&, const std::string& path, bool) override { *musicPath = path; }
  void stopMusic() override {}
  void setMusicVolume(float) override {}
  void playEffect(unsigned id, const std::string& file, const std::string& path,
                  const EffectOptions& options) override {
    effects->push_back({id, file, path, options});
  }
  void stopEffect(unsigned) override {}
  void stopAllEffects() override {}
  void setEffectsVolume(float) override {}
  bool isEffectPlaying(unsigned) const override { return false; }
};

TEST_F(AudioTest, AnotherBackendGetsIdsNamesAndResolvedPaths) {
  std::vector<FakeBackend::Effect> effects;
  std::string musicPath;
  audio_.setBackend(std::make_unique<FakeBackend>(&effects, &musicPath));
  EXPECT_EQ(audio_.recording(), nullptr);

  audio_.playBackgroundMusic("MUSIC.mp3");
  unsigned id = audio_.playEffect("germ kill 1.mp3", true, 1.5f, 0.25f, 0.5f);
  // The path is whatever the resolver answers; no such file exists in the folder, and the backend
  // is handed the path all the same.
  EXPECT_EQ(musicPath, (dir_ / "MUSIC.mp3").string());
  ASSERT_EQ(effects.size(), 1u);
  EXPECT_EQ(effects[0].id, id);
  EXPECT_EQ(effects[0].file, "germ kill 1.mp3");
  EXPECT_EQ(effects[0].path, (dir_ / "germ kill 1.mp3").string());
  EXPECT_TRUE(effects[0].options.loop);
  EXPECT_EQ(effects[0].options.pitch, 1.5f);

  audio_.setBackend(nullptr);  // back to recording
  ASSERT_NE(audio_.recording(), nullptr);
}

}  // namespace
}  // namespace bw
