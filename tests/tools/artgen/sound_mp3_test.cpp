// The generated sounds: every name the game plays exists, decodes as a standard MP3 of a
// plausible length, the loops join without a click, and two runs write identical files.

#include <gtest/gtest.h>
#include <unistd.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "tools/artgen/sound/mp3_encoder.h"
#include "tools/artgen/sound/music.h"
#include "tools/artgen/sound/sounds.h"
#include "tests/tools/artgen/artgen_fixture.h"

namespace fs = std::filesystem;
using artgen::synth::kSampleRate;
using artgen::synth::Samples;

namespace {

using artgen::testing::freshDir;

struct Decoded {
  bool ok = false;
  long rate = 0;
  int channels = 0;
  off_t announcedLength = 0;  // what the header says before decoding, as the game's audio reads it
  Samples samples;
};

Decoded decode(const fs::path& file) {
  Decoded out;
  mpg123_handle* mh = mpg123_new(nullptr, nullptr);
  if (!mh) return out;
  mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
  mpg123_format_none(mh);
  mpg123_format(mh, kSampleRate, MPG123_MONO, MPG123_ENC_FLOAT_32);
  if (mpg123_open(mh, file.c_str()) == MPG123_OK) {
    int encoding = 0;
    out.ok = mpg123_getformat(mh, &out.rate, &out.channels, &encoding) == MPG123_OK;
    out.announcedLength = mpg123_length(mh);
    std::vector<unsigned char> buffer(16384);
    size_t done = 0;
    int err = MPG123_OK;
    do {
      err = mpg123_read(mh, buffer.data(), buffer.size(), &done);
      const float* f = reinterpret_cast<const float*>(buffer.data());
      out.samples.insert(out.samples.end(), f, f + done / sizeof(float));
    } while (err == MPG123_OK || err == MPG123_NEW_FORMAT);
    if (err != MPG123_DONE) out.ok = false;
    mpg123_close(mh);
  }
  mpg123_delete(mh);
  return out;
}

std::vector<unsigned char> readBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

double seconds(const Decoded& d) { return static_cast<double>(d.samples.size()) / kSampleRate; }

// The step between neighbouring samples that only one step in a thousand inside the sound
// exceeds: a seam larger than this would stand out as a click.
float rareStep(const Samples& s) {
  std::vector<float> steps;
  for (size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
  auto rare = steps.begin() + static_cast<long>(steps.size() * 0.999);
  std::nth_element(steps.begin(), rare, steps.end());
  return *rare;
}

// Every sound file name the game's screens play, each written out once from the game's own
// description of its screens.
const std::vector<std::string> kNamesTheGamePlays = {"Classroom_brush rub (2).mp3",
                                                     "MUSIC.mp3",
                                                     "PARTICLE 1.mp3",
                                                     "PARTICLE.mp3",
                                                     "TapSound.mp3",
                                                     "amazing.mp3",
                                                     "awesome.mp3",
                                                     "beautiful.mp3",
                                                     "cheer.mp3",
                                                     "color paint.mp3",
                                                     "excellent.mp3",
                                                     "fantastic.mp3",
                                                     "germ kill 1.mp3",
                                                     "great.mp3",
                                                     "panel_come.mp3",
                                                     "perfect.mp3",
                                                     "plunger put.mp3",
                                                     "pop_up_close.mp3",
                                                     "popup in.mp3",
                                                     "popup out.mp3",
                                                     "scissor cut.mp3",
                                                     "screw pull from tyre.mp3",
                                                     "shower.mp3",
                                                     "soap rub.mp3",
                                                     "towel.mp3",
                                                     "water pour.mp3",
                                                     "water spray.mp3",
                                                     "welldone.mp3",
                                                     "wonderful.mp3",
                                                     "you_are_very_telented.mp3",
                                                     "you_have_got_skills.mp3"};

class GeneratedSounds : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = freshDir("run1");
    artgen::writeSounds(dir_.string());
  }
  static fs::path dir_;
};
fs::path GeneratedSounds::dir_;

bool isPraise(const std::string& name) {
  const auto& voices = artgen::praiseVoices();
  return std::any_of(voices.begin(), voices.end(),
                     [&](const auto& v) { return v.fileName == name; });
}

}  // namespace

TEST_F(GeneratedSounds, EveryNameTheGamePlaysIsWritten) {
  std::set<std::string> listed(artgen::soundFileNames().begin(), artgen::soundFileNames().end());
  EXPECT_EQ(listed, std::set<std::string>(kNamesTheGamePlays.begin(), kNamesTheGamePlays.end()));
  for (const std::string& name : kNamesTheGamePlays)
    EXPECT_TRUE(fs::is_regular_file(dir_ / name)) << name;
}

TEST_F(GeneratedSounds, EveryFileDecodesAsMonoWithAPlausibleLength) {
  const auto& loops = artgen::loopingSoundNames();
  for (const std::string& name : artgen::soundFileNames()) {
    SCOPED_TRACE(name);
    Decoded d = decode(dir_ / name);
    ASSERT_TRUE(d.ok);
    EXPECT_EQ(d.rate, kSampleRate);
    EXPECT_EQ(d.channels, 1);
    // The header announces the exact length before a single frame is decoded.
    EXPECT_EQ(d.announcedLength, static_cast<off_t>(d.samples.size()));
    double lo = 0.05, hi = 4.0;
    if (name == "MUSIC.mp3")
      lo = 25.0, hi = 35.0;
    else if (isPraise(name))
      lo = 0.5, hi = 3.0;
    else if (std::find(loops.begin(), loops.end(), name) != loops.end())
      lo = 0.5, hi = 10.0;
    EXPECT_GE(seconds(d), lo);
    EXPECT_LE(seconds(d), hi);
    float peak = 0.0f;
    for (float v : d.samples) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.2f) << "nearly silent";
    EXPECT_LE(peak, 1.0f);
  }
}

TEST_F(GeneratedSounds, SoundsGatedByADelayEndWithinTheirGate) {
  // A screen restarts these only after its delay; a longer sound would overlap its own repeat.
  const std::vector<std::pair<std::string, double>> gates = {{"soap rub.mp3", 1.98},
                                                             {"towel.mp3", 0.68},
                                                             {"water spray.mp3", 1.08},
                                                             {"Classroom_brush rub (2).mp3", 0.5},
                                                             {"color paint.mp3", 0.73}};
  for (const auto& [name, gate] : gates) EXPECT_LE(seconds(decode(dir_ / name)), gate) << name;
}

TEST_F(GeneratedSounds, LoopsJoinWithoutAClick) {
  ASSERT_EQ(artgen::loopingSoundNames(), (std::vector<std::string>{"shower.mp3", "MUSIC.mp3"}));
  for (const std::string& name : artgen::loopingSoundNames()) {
    SCOPED_TRACE(name);
    Decoded d = decode(dir_ / name);
    ASSERT_TRUE(d.ok);
    ASSERT_GT(d.samples.size(), 2u);
    float seam = std::fabs(d.samples.back() - d.samples.front());
    EXPECT_LT(seam, rareStep(d.samples));
  }
  // The music's seam is quiet, starting and ending close to zero, and the loop is a whole number
  // of bars, exactly, so the beat carries on across it.
  Decoded music = decode(dir_ / "MUSIC.mp3");
  ASSERT_FALSE(music.samples.empty());
  EXPECT_LT(std::fabs(music.samples.front()), 0.05f);
  EXPECT_LT(std::fabs(music.samples.back() - music.samples.front()), 0.05f);
  double bar = 4 * 60.0 / artgen::kMusicBeatsPerMinute;
  EXPECT_EQ(music.samples.size(),
            static_cast<size_t>(std::lround(artgen::kMusicBars * bar * kSampleRate)));
}

// The values of main_data_begin, the bits each frame borrows from the frames before it, for an
// MPEG-2 layer III mono file without CRC (what the generator writes).
std::vector<int> borrowedBytesPerFrame(const std::vector<unsigned char>& mp3) {
  static const int kKbps[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0};
  static const int kRates[] = {22050, 24000, 16000, 0};
  std::vector<int> borrowed;
  for (size_t at = 0; at + 5 < mp3.size();) {
    if (mp3[at] != 0xFF || (mp3[at + 1] & 0xF0) != 0xF0) break;
    const int kbps = kKbps[mp3[at + 2] >> 4], rate = kRates[(mp3[at + 2] >> 2) & 3];
    if (kbps == 0 || rate == 0) break;
    borrowed.push_back(mp3[at + 4]);
    at += 72000 * kbps / rate + ((mp3[at + 2] >> 1) & 1);
  }
  return borrowed;
}

// A player that loops jumps from the last frame back to the first: no frame may lean on bits of
// a frame before it, or the first one after the jump decodes wrong.
TEST_F(GeneratedSounds, LoopFramesBorrowNoBitsFromEarlierFrames) {
  for (const std::string& name : artgen::loopingSoundNames()) {
    SCOPED_TRACE(name);
    const std::vector<int> borrowed = borrowedBytesPerFrame(readBytes(dir_ / name));
    ASSERT_GT(borrowed.size(), 10u);
    EXPECT_EQ(std::count(borrowed.begin(), borrowed.end(), 0), static_cast<long>(borrowed.size()));
  }
}

TEST_F(GeneratedSounds, TwoRunsWriteIdenticalFiles) {
  fs::path second = freshDir("run2");
  artgen::writeSounds(second.string());
  for (const std::string& name : artgen::soundFileNames())
    EXPECT_EQ(readBytes(dir_ / name), readBytes(second / name)) << name;
}

TEST(Mp3Encoder, LoopEncodingKeepsTheExactLengthAndBothSeams) {
  // A tone that fits the buffer a whole number of times, so the samples form a perfect loop.
  const int length = 22050;
  Samples tone(length);
  for (int i = 0; i < length; ++i)
    tone[i] = 0.5f * static_cast<float>(std::sin(2 * M_PI * 441.0 * i / kSampleRate));
  for (bool loop : {false, true}) {
    SCOPED_TRACE(loop ? "loop" : "one-shot");
    fs::path file = freshDir(loop ? "loop" : "oneshot") / "tone.mp3";
    std::vector<unsigned char> mp3 = artgen::encodeMp3(tone, artgen::Mp3Options{64, loop});
    ASSERT_FALSE(mp3.empty());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(mp3.data()), mp3.size());
    Decoded d = decode(file);
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.samples.size(), tone.size());
    if (!loop) continue;
    // With the seams encoded as part of a continuing signal, the ends match the input closely.
    for (int i : {0, 1, 2, length - 3, length - 2, length - 1})
      EXPECT_NEAR(d.samples[i], tone[i], 0.03) << i;
  }
}
