#pragma once
// The game's sound: background music and effects, over a swappable backend. Main thread only.
//
//   Audio& audio = Audio::shared();
//   audio.playBackgroundMusic("MUSIC.mp3");            // loops
//   unsigned id = audio.playEffect("panel_come.mp3");  // once, pitch 1, pan 0, gain 1
//   audio.stopEffect(id);                              // harmless once it has ended
//
// Effect ids start at 1 and are never reused within a run, so 0 (an effect never started) and
// any old id are safe to stop. File names are turned into paths by the resolver the platform
// sets (the asset search path); the backend sees both.
#include <functional>
#include <memory>
#include <string>

#include "engine/audio/audio_backend.h"

namespace bw {

class RecordingAudio;

// Turns a sound's file name into the path to open.
using SoundPathResolver = std::function<std::string(const std::string& file)>;

class Audio {
 public:
  // The audio of the running app. It starts with a RecordingAudio backend (headless).
  static Audio& shared();

  Audio();
  ~Audio();

  // Replaces the backend (an empty one restores a fresh RecordingAudio). Call it at launch,
  // before any sound plays: sounds of the old backend are not carried over.
  void setBackend(std::unique_ptr<AudioBackend> backend);
  AudioBackend& backend() { return *backend_; }
  // The backend if it is the recording one, else null (for tests and the test driver).
  RecordingAudio* recording();
  // An empty resolver restores the identity.
  void setPathResolver(SoundPathResolver resolver);
  // Back to the launch state: a fresh RecordingAudio, the identity resolver, ids from 1.
  void reset();

  void playBackgroundMusic(const std::string& file, bool loop = true);
  void stopBackgroundMusic();
  void setBackgroundMusicVolume(float volume);

  // Starts an effect and returns its id (never 0).
  unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f,
                      float pan = 0.0f, float gain = 1.0f);
  void stopEffect(unsigned id);
  void stopAllEffects();
  // 1.0 is nominal full scale; more (the game asks for 1.2) is clamped by the backend.
  void setEffectsVolume(float volume);
  bool isEffectPlaying(unsigned id) const;

  // The frame loop's clock, passed on to the backend once per frame.
  void setTime(double seconds);

 private:
  std::string resolve(const std::string& file) const;

  std::unique_ptr<AudioBackend> backend_;
  SoundPathResolver resolver_;
  unsigned nextId_ = 1;
};

}  // namespace bw
