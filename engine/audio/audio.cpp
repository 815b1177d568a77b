/*
 * Passes sound calls on to the current backend, adding what the backend does not choose itself:
 * the resolved path and the effect's id. The constructor and setBackend() both put a
 * RecordingAudio in place when no other backend is given, so the calls here use the pointer
 * without a null test.
 */
#include "engine/audio/audio.h"

#include "engine/audio/recording_audio.h"

namespace bw {

Audio& Audio::shared() {
  static Audio audio;
  return audio;
}

Audio::Audio() : backend_(std::make_unique<RecordingAudio>()) {}
Audio::~Audio() = default;

void Audio::setBackend(std::unique_ptr<AudioBackend> backend) {
  backend_ = backend ? std::move(backend) : std::make_unique<RecordingAudio>();
}

// The backend stays owned by this object, so the pointer returned dangles after the next
// setBackend() or reset().
RecordingAudio* Audio::recording() { return dynamic_cast<RecordingAudio*>(backend_.get()); }

void Audio::setPathResolver(SoundPathResolver resolver) { resolver_ = std::move(resolver); }

// Ids start over here, so one kept from before the reset can match a new effect.
void Audio::reset() {
  setBackend(nullptr);
  resolver_ = nullptr;
  nextId_ = 1;
}

std::string Audio::resolve(const std::string& file) const {
  // Asked anew for each sound, so a changed resolver applies from the next one played.
  return resolver_ ? resolver_(file) : file;
}

void Audio::playBackgroundMusic(const std::string& file, bool loop) {
  backend_->playMusic(file, resolve(file), loop);
}

void Audio::stopBackgroundMusic() { backend_->stopMusic(); }

void Audio::setBackgroundMusicVolume(float volume) { backend_->setMusicVolume(volume); }

unsigned Audio::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
  const unsigned id = nextId_++;
  if (nextId_ == 0) nextId_ = 1;  // after four billion effects; 0 stays "no effect"
  backend_->playEffect(id, file, resolve(file), EffectOptions{loop, pitch, pan, gain});
  return id;
}

void Audio::stopEffect(unsigned id) { backend_->stopEffect(id); }

void Audio::stopAllEffects() { backend_->stopAllEffects(); }

void Audio::setEffectsVolume(float volume) { backend_->setEffectsVolume(volume); }

bool Audio::isEffectPlaying(unsigned id) const { return backend_->isEffectPlaying(id); }

void Audio::setTime(double seconds) { backend_->setTime(seconds); }

}  // namespace bw
