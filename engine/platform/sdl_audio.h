#pragma once
// Sound through SDL2_mixer, for the window game. The music plays on the mixer's music stream;
// each effect on a mixer channel, found again by the id the front gave it.
//
// The mixer's full scale is the loudest it can give, so an effects volume above 1 (the game asks
// for 1.2) plays as 1. The sounds are mixed in floats and the mix goes through a peak limiter, so
// sounds that together pass full scale (a praise over a burst over the music) do not clip. An
// effect's gain scales its channel's volume and its pan is the channel's panning; the mixer
// cannot change playback speed, so pitch is ignored. A file that cannot be
// loaded is silent, with one log line per file. The mixer is one per process: open one SdlAudio
// at a time.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/peak_limiter.h"
#include "engine/audio/recording_audio.h"

struct Mix_Chunk;

namespace bw {

class SdlAudio : public AudioBackend {
 public:
  // Opens the default sound device; null when none opens, with the reason in `why` if asked,
  // else in one log line.
  static std::unique_ptr<SdlAudio> open(std::string* why = nullptr);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void playMusic(const std::string& file, const std::string& path, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;

  void playEffect(unsigned id, const std::string& file, const std::string& path,
                  const EffectOptions& options) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  bool isEffectPlaying(unsigned id) const override;

  // Every sound held where it is, and let go on again: the window game leaving the screen and
  // coming back, as a phone's sound does with its app.
  void pause();
  void resume();

  // The mixer's volume (0 to 128) of the channel playing effect `id`, -1 when none does.
  int channelVolumeOf(unsigned id) const;
  bool isMusicPlaying() const;

  // More effects than this at once find no channel and are dropped (with one log line).
  static constexpr int kMaxChannels = 256;

 private:
  // The effect a channel was last given, and its own gain.
  struct Channel {
    unsigned id = 0;
    float gain = 1.0f;
  };

  SdlAudio() = default;
  void startLimiter();
  Mix_Chunk* chunkFor(const std::string& file, const std::string& path);
  int startOnFreeChannel(Mix_Chunk* chunk, bool loop);
  int channelOf(unsigned id) const;
  void applyVolume(int channel);

  std::vector<Channel> channels_;
  std::unordered_map<std::string, Mix_Chunk*> chunks_;  // by path; null for files that failed
  void* music_ = nullptr;                               // the Mix_Music playing or last played
  float effectsVolume_ = 1.0f;
  std::unique_ptr<PeakLimiter> limiter_;  // the mix's last step, so loud moments do not clip
};

// The recording backend of headless runs with every call also played through SDL2_mixer. The
// game and the trace see only the recording, so a window session behaves exactly as its replay
// will, and the player hears it. The speaker may come later than the game's first sounds (the
// window opens the sound device after its first frame): it then starts as the recording stands.
class AudibleRecording : public RecordingAudio {
 public:
  explicit AudibleRecording(std::unique_ptr<SdlAudio> speaker = nullptr)
      : speaker_(std::move(speaker)) {}

  // The music sounding now and both volumes go to the speaker; effects already sounding are
  // short and let go.
  void attachSpeaker(std::unique_ptr<SdlAudio> speaker);

  void playMusic(const std::string& file, const std::string& path, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  void playEffect(unsigned id, const std::string& file, const std::string& path,
                  const EffectOptions& options) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;

  // Null until a speaker is attached.
  SdlAudio* speaker() { return speaker_.get(); }

 private:
  std::unique_ptr<SdlAudio> speaker_;
  std::string musicPath_;  // of the music last started
  bool musicLoops_ = false;
};

}  // namespace bw
