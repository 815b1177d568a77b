#pragma once
// The headless audio backend: plays nothing, records every call in order with the time of its
// frame, writes each one to the script trace ("sound", "music" and "volume" events) and knows
// which effects are still sounding. An effect lasts as long as its file (read from the file's
// headers, kDefaultSeconds when that fails); a looping one lasts until it is stopped. The frame
// loop tells it the time through setTime().
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace bw {

enum class AudioOp {
  PlayMusic,
  StopMusic,
  MusicVolume,
  PlayEffect,
  StopEffect,
  StopAllEffects,
  EffectsVolume
};

// The op's name in test output: "playMusic", "stopEffect", …
const char* audioOpName(AudioOp op);

// One call as the game made it. Unused fields keep their defaults.
struct AudioCall {
  AudioOp op;
  std::string file;       // the game's file name (for a stopped effect: the one it was playing)
  unsigned id = 0;        // effect calls
  bool loop = false;      // play calls
  double time = 0;        // seconds, from setTime()
  float volume = 0;       // volume calls: the value asked for, before clamping
  EffectOptions options;  // playEffect
};

class RecordingAudio : public AudioBackend {
 public:
  // How long a sound plays when its file gives no length.
  static constexpr double kDefaultSeconds = 1.0;

  void playMusic(const std::string& file, const std::string& path, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  void playEffect(unsigned id, const std::string& file, const std::string& path,
                  const EffectOptions& options) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;
  bool isEffectPlaying(unsigned id) const override;
  void setTime(double seconds) override;

  // ---- Queries for tests and the test driver ----
  double time() const { return now_; }
  // Every call so far, oldest first.
  const std::vector<AudioCall>& calls() const { return calls_; }
  // The ids of the effects still sounding now, in the order they started.
  std::vector<unsigned> playingEffects() const;
  // The file of effect `id` ("" for an id never played).
  std::string effectFile(unsigned id) const;
  // The music file last started, and whether it still sounds now.
  const std::string& musicFile() const { return music_.file; }
  bool isMusicPlaying() const;
  // The volumes in effect, after clamping (music starts at 1, effects at 1).
  float musicVolume() const { return musicVolume_; }
  float effectsVolume() const { return effectsVolume_; }
  // Forgets every call, effect, length and volume, and sets the clock back to 0.
  void clear();

 private:
  struct Sound {
    std::string file;
    double start = 0;
    double seconds = 0;
    bool loop = false;
    bool stopped = false;
    bool soundsAt(double t) const { return !stopped && (loop || t < start + seconds); }
  };

  double lengthOf(const std::string& file, const std::string& path);
  AudioCall& record(AudioOp op, const std::string& file = {});

  double now_ = 0;
  std::vector<AudioCall> calls_;
  std::map<unsigned, Sound> effects_;  // by id, which grows with time: oldest first
  Sound music_;
  float musicVolume_ = 1.0f;
  float effectsVolume_ = 1.0f;
  std::unordered_map<std::string, double> lengths_;  // each file is read once
};

}  // namespace bw
