#pragma once
// What a sound system must provide to play the game's music and effects. One backend per file:
// RecordingAudio (headless runs and tests) here, the SDL one in engine/platform. The front,
// bw::Audio, hands out the effect ids and resolves file names to paths before calling in; every
// call comes on the main thread. `file` is the name the game asked for, `path` where it lies.
#include <algorithm>
#include <cmath>
#include <string>

namespace bw {

// How one effect is played; the game's effects all use the defaults.
struct EffectOptions {
  bool loop = false;
  float pitch = 1.0f;  // playback speed factor
  float pan = 0.0f;    // -1 left, 0 centre, 1 right
  float gain = 1.0f;   // this effect's own loudness, on top of the effects volume
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts `file` as the background music, replacing any music already playing.
  virtual void playMusic(const std::string& file, const std::string& path, bool loop) = 0;
  // Stops the background music; harmless when none plays.
  virtual void stopMusic() = 0;
  // Sets the music's loudness (0 silent, 1 full); out-of-range values are clamped.
  virtual void setMusicVolume(float volume) = 0;

  // Starts an effect under `id`, which the front never hands out twice in a run.
  virtual void playEffect(unsigned id, const std::string& file, const std::string& path,
                          const EffectOptions& options) = 0;
  // Stops one effect; an unknown or finished id is ignored.
  virtual void stopEffect(unsigned id) = 0;
  // Stops every effect (the music keeps playing).
  virtual void stopAllEffects() = 0;
  // Sets the loudness of all effects; values above maxEffectsVolume() are clamped to it.
  virtual void setEffectsVolume(float volume) = 0;
  // Whether effect `id` is still sounding (false once it has ended or been stopped).
  virtual bool isEffectPlaying(unsigned id) const = 0;

  // The loudest effects volume this backend can give (the game asks for 1.2).
  virtual float maxEffectsVolume() const { return 1.0f; }
  // The frame loop's clock, in seconds since launch; only backends without a real clock use it.
  virtual void setTime(double seconds) {}
};

// `volume` limited to [0, max]; NaN counts as silence.
inline float clampVolume(float volume, float max) {
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, max);
}

}  // namespace bw
