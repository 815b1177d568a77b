// The SDL2_mixer backend on SDL's dummy sound driver (no sound card needed): effects found again
// by id, volumes in the mixer's scale, missing files, and the recording that is also heard.
#include "engine/platform/sdl_audio.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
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
      {1.0f, 0.5f, 64},   {0.5f, 0.5f, 32}, {1.2f, 2.0f, 128}, {-1.0f, 1.0f, 0},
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

}  // namespace
