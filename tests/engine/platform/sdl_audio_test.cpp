// The SDL2_mixer backend on SDL's dummy sound driver (no sound card needed): effects found again
// by id, volumes in the mixer's scale, missing files, and the recording that is also heard.
#include "engine/platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace {

const std::string kAssets = BW_TEST_ASSETS;
const std::string kTap = kAssets + "/TapSound.mp3";
const std::string kMusic = kAssets + "/MUSIC.mp3";

class SdlAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    bw::resetLogOnce();
    bw::setLogSink([this](std::string_view line) { logs_.emplace_back(line); });
    std::string why;
    audio_ = bw::SdlAudio::open(&why);
    ASSERT_NE(audio_, nullptr) << why;
  }
  void TearDown() override {
    audio_.reset();
    bw::setLogSink({});
  }

  std::unique_ptr<bw::SdlAudio> audio_;
  std::vector<std::string> logs_;
};

TEST_F(SdlAudioTest, EffectsAreStoppedByTheirOwnId) {
  audio_->playEffect(1, "TapSound.mp3", kTap, {.loop = true});
  audio_->playEffect(2, "TapSound.mp3", kTap, {.loop = true});
  EXPECT_TRUE(audio_->isEffectPlaying(1));
  EXPECT_TRUE(audio_->isEffectPlaying(2));

  audio_->stopEffect(1);
  audio_->stopEffect(7);  // never played
  audio_->stopEffect(0);
  EXPECT_FALSE(audio_->isEffectPlaying(1));
  EXPECT_TRUE(audio_->isEffectPlaying(2));

  // A new effect may take the stopped one's channel; the old id must not stop it.
  audio_->playEffect(3, "TapSound.mp3", kTap, {.loop = true});
  audio_->stopEffect(1);
  EXPECT_TRUE(audio_->isEffectPlaying(3));
  EXPECT_TRUE(logs_.empty());
}

TEST_F(SdlAudioTest, StopAllLeavesTheMusicPlaying) {
  audio_->playMusic("MUSIC.mp3", kMusic, true);
  for (unsigned id = 1; id <= 40; ++id)  // more than the mixer's first channels
    audio_->playEffect(id, "TapSound.mp3", kTap, {.loop = true});
  for (unsigned id = 1; id <= 40; ++id) EXPECT_TRUE(audio_->isEffectPlaying(id)) << id;

  audio_->stopAllEffects();
  for (unsigned id = 1; id <= 40; ++id) EXPECT_FALSE(audio_->isEffectPlaying(id)) << id;
  EXPECT_TRUE(audio_->isMusicPlaying());
  audio_->stopMusic();
  EXPECT_FALSE(audio_->isMusicPlaying());
}

TEST_F(SdlAudioTest, ChannelVolumeIsEffectsVolumeTimesGainClampedToFullScale) {
  struct Case {
    float effectsVolume, gain;
    int mixer;
  };
  const Case cases[] = {
      {1.2f, 1.0f, 128},  // the game's 1.2 is as loud as the mixer goes
      {1.0f, 0.5f, 64},  {0.5f, 0.5f, 32}, {1.2f, 2.0f, 128}, {-1.0f, 1.0f, 0},
  };
  unsigned id = 1;
  for (const Case& c : cases) {
    audio_->setEffectsVolume(c.effectsVolume);
    audio_->playEffect(id, "TapSound.mp3", kTap, {.loop = true, .pan = 0.5f, .gain = c.gain});
    EXPECT_EQ(audio_->channelVolumeOf(id), c.mixer) << c.effectsVolume << " x " << c.gain;
    ++id;
  }
  // A new effects volume reaches the effects already playing.
  audio_->setEffectsVolume(0.25f);
  EXPECT_EQ(audio_->channelVolumeOf(2), 16);
  EXPECT_EQ(audio_->maxEffectsVolume(), 1.0f);
}

TEST_F(SdlAudioTest, MissingFilesAreSilentWithOneLineEach) {
  for (int i = 0; i < 3; ++i) {
    audio_->playEffect(unsigned(i + 1), "nothing.mp3", kAssets + "/nothing.mp3", {});
    audio_->playMusic("no music.mp3", kAssets + "/no music.mp3", true);
  }
  EXPECT_FALSE(audio_->isEffectPlaying(1));
  EXPECT_FALSE(audio_->isMusicPlaying());
  ASSERT_EQ(logs_.size(), 2u);
  EXPECT_EQ(logs_[0].rfind("audio: cannot play \"nothing.mp3\"", 0), 0u) << logs_[0];
  EXPECT_EQ(logs_[1].rfind("audio: cannot play \"no music.mp3\"", 0), 0u) << logs_[1];
}

TEST_F(SdlAudioTest, AudibleRecordingRecordsWhatItPlays) {
  bw::AudibleRecording audible(std::move(audio_));
  audible.playEffect(1, "TapSound.mp3", kTap, {.loop = true});
  audible.setEffectsVolume(1.2f);
  EXPECT_TRUE(audible.speaker()->isEffectPlaying(1));
  EXPECT_TRUE(audible.isEffectPlaying(1));
  audible.stopEffect(1);
  EXPECT_FALSE(audible.speaker()->isEffectPlaying(1));
  ASSERT_EQ(audible.calls().size(), 3u);
  EXPECT_EQ(audible.calls()[2].op, bw::AudioOp::StopEffect);
}

// The window opens its speaker after the first frame: the music the game started before then
// comes in with it, at the volume the game set.
TEST_F(SdlAudioTest, ASpeakerAttachedLateStartsTheMusicTheRecordingPlays) {
  {
    bw::AudibleRecording audible;
    audible.playMusic("MUSIC.mp3", kMusic, true);
    audible.setMusicVolume(0.5f);
    EXPECT_EQ(audible.speaker(), nullptr);
    audible.attachSpeaker(std::move(audio_));
    ASSERT_NE(audible.speaker(), nullptr);
    EXPECT_TRUE(audible.speaker()->isMusicPlaying());
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
  }
  // Music the game stopped before the speaker came stays off.
  bw::AudibleRecording quiet;
  quiet.playMusic("MUSIC.mp3", kMusic, true);
  quiet.stopMusic();
  std::string why;
  quiet.attachSpeaker(bw::SdlAudio::open(&why));
  ASSERT_NE(quiet.speaker(), nullptr) << why;
  EXPECT_FALSE(quiet.speaker()->isMusicPlaying());
}

// What SDL's disk driver wrote (what a speaker would have played) as samples from -1 to 1.
std::vector<float> heardSamples(const std::string& path, Uint16 format) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<float> out;
  if (format == AUDIO_F32SYS) {
    out.resize(bytes.size() / sizeof(float));
    std::memcpy(out.data(), bytes.data(), out.size() * sizeof(float));
  } else if (format == AUDIO_S16SYS) {
    std::vector<int16_t> s16(bytes.size() / sizeof(int16_t));
    std::memcpy(s16.data(), bytes.data(), s16.size() * sizeof(int16_t));
    for (int16_t s : s16) out.push_back(float(s) / 32768);
  }
  return out;
}

// The game's loudest moment: a praise over a finished step's burst, over the music, at the
// game's volumes (music 0.2, effects 1.2), heard through SDL's disk driver. Each sound alone is
// well under full scale; together they pass it.
TEST(SdlAudioMix, ThePraiseOverABurstAndTheMusicStaysUnderFullScale) {
  const std::string heard = (std::filesystem::temp_directory_path() /
                             ("brimwash-mix-" + std::to_string(getpid()) + ".raw"))
                                .string();
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", heard.c_str(), 1);
  Uint16 format = 0;
  int rate = 0, channels = 0;
  size_t musicAlone = 0;  // the samples written before the effects began
  {
    std::string why;
    std::unique_ptr<bw::SdlAudio> audio = bw::SdlAudio::open(&why);
    ASSERT_NE(audio, nullptr) << why;
    Mix_QuerySpec(&rate, &format, &channels);
    audio->setMusicVolume(0.2f);
    audio->setEffectsVolume(1.2f);
    audio->playMusic("MUSIC.mp3", kMusic, true);
    SDL_Delay(400);
    musicAlone = std::filesystem::file_size(heard) / SDL_AUDIO_BITSIZE(format) * 8;
    audio->playEffect(1, "PARTICLE 1.mp3", kAssets + "/PARTICLE 1.mp3", {});
    audio->playEffect(2, "excellent.mp3", kAssets + "/excellent.mp3", {});
    for (int turn = 0; turn < 300 && (audio->isEffectPlaying(1) || audio->isEffectPlaying(2));
         ++turn)
      SDL_Delay(10);
    SDL_Delay(100);
  }
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::vector<float> samples = heardSamples(heard, format);
  std::filesystem::remove(heard);
  ASSERT_FALSE(samples.empty())
      << "the disk driver wrote nothing, or in a format this test cannot read";
  ASSERT_GT(samples.size(), musicAlone + size_t(rate) * channels / 2)
      << "the effects were not heard out";

  size_t fullScale = 0;
  float loudest = 0, musicPeak = 0;
  for (size_t i = 0; i < samples.size(); ++i) {
    const float level = std::fabs(samples[i]);
    if (level >= 32767.0f / 32768) ++fullScale;
    loudest = std::max(loudest, level);
    // The first buffers are mixed before the music starts, and the last one before it
    // may already hold the effects.
    if (i < musicAlone - std::min(musicAlone, size_t(4096))) musicPeak = std::max(musicPeak, level);
  }
  EXPECT_EQ(fullScale, 0u) << "of " << samples.size() << " samples; the loudest at " << loudest;
  EXPECT_GT(loudest, 0.6f) << "the effects are not heard at their own level";
  // The music alone plays at its own volume, under the effects as the child has always heard it.
  EXPECT_GT(musicPeak, 0.05f);
  EXPECT_LT(musicPeak, 0.2f);
}

}  // namespace
