/*
 * Sends music and effects to SDL2_mixer, and lets a recording backend pass its calls on to the
 * same output. Opening brings up SDL audio, the mixer, its channels and the limiter; the
 * destructor takes them down again. An effect's file becomes a cached chunk, the chunk gets a
 * channel, and the channel's slot in `channels_` then holds the id and gain that later calls look
 * up. Slot index and mixer channel number are the same, so the table is resized with the mixer's
 * channels.
 */
#include "engine/platform/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace bw {
namespace {

constexpr int kFirstChannelCount = 16;

Mix_Music* asMusic(void* music) { return static_cast<Mix_Music*>(music); }

// The mixer's 0 to 128 for a loudness of 0 to 1.
int mixerVolume(float volume) {
  // Rounded to the nearest step: 0.5 gives 64, and 0.3 gives 38.4, so 38.
  return static_cast<int>(std::lround(clampVolume(volume, 1.0f) * MIX_MAX_VOLUME));
}

// Panning as the mixer takes it: the far side fades, the near one stays full.
void applyPan(int channel, float pan) {
  // NaN passes through std::clamp unchanged and has no usable rounding, so it counts as centre. A
  // pan of 0.5 gives left 128 and right 255; -1 gives left 255 and right 0.
  const float p = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
  const auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f - p)));
  const auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1.0f + p)));
  Mix_SetPanning(channel, left, right);  // 255, 255 takes the panning off again
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open(std::string* why) {
  auto fail = [why](const std::string& reason) -> std::unique_ptr<SdlAudio> {
    if (why != nullptr)
      *why = reason;  // a caller that asks tells it itself
    else
      log("audio: no sound device (" + reason + "); playing silently");
    return nullptr;
  };
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail(SDL_GetError());
  Mix_Init(MIX_INIT_MP3);
  // Mixed in floats, which sum past full scale without clipping, so the limiter can hold the
  // sum under it; SDL converts to what the device takes after that.
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, AUDIO_F32SYS, 2, 1024) != 0) {
    // Copied before the shutdown calls, which may overwrite SDL's error text.
    const std::string reason = Mix_GetError();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return fail(reason);
  }
  std::unique_ptr<SdlAudio> audio(new SdlAudio());
  // Sized by what the mixer reports it allocated, not by what was asked.
  audio->channels_.resize(static_cast<size_t>(Mix_AllocateChannels(kFirstChannelCount)));
  audio->startLimiter();
  return audio;
}

// The mix goes through the limiter last, on the mixer's own thread.
void SdlAudio::startLimiter() {
  int rate = 0, channels = 0;
  Uint16 format = 0;
  // The hook reads the stream as floats, so any other format goes without a limiter and sound
  // still plays. Rate and channel count come from the open device, which may differ from the
  // request.
  if (Mix_QuerySpec(&rate, &format, &channels) == 0 || format != AUDIO_F32SYS) {
    log("audio: the mixer did not open in floats; loud moments may clip");
    return;
  }
  limiter_ = std::make_unique<PeakLimiter>(rate, channels);
  Mix_SetPostMix(
      [](void* self, Uint8* stream, int bytes) {
        PeakLimiter& limiter = *static_cast<PeakLimiter*>(self);
        // Bytes become frames: 8192 bytes in stereo are 2048 floats, so 1024 frames.
        limiter.process(reinterpret_cast<float*>(stream),
                        size_t(bytes) / sizeof(float) / size_t(limiter.channels()));
      },
      limiter_.get());
}

SdlAudio::~SdlAudio() {
  // The hook holds a bare pointer to `limiter_`, so it comes off before that member is destroyed.
  // Channels halt before their chunks are freed, and music and chunks are freed while the mixer is
  // still open.
  Mix_SetPostMix(nullptr, nullptr);
  Mix_HaltChannel(-1);
  if (music_ != nullptr) Mix_FreeMusic(asMusic(music_));
  for (auto& entry : chunks_)
    if (entry.second != nullptr) Mix_FreeChunk(entry.second);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  // Skipped while another subsystem, such as a window's video, is still up.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // SDL's own helpers (D-Bus) go too
}

void SdlAudio::playMusic(const std::string& file, const std::string& path, bool loop) {
  if (music_ != nullptr) Mix_FreeMusic(asMusic(music_));  // halts it first
  // The earlier music is already gone, so a failed load leaves silence and a null `music_`, which
  // the next call and the destructor skip.
  music_ = Mix_LoadMUS(path.c_str());
  if (music_ == nullptr) {
    logOnce("sdl audio " + path, "audio: cannot play \"" + file + "\": " + Mix_GetError());
    return;
  }
  // For music the count is of plays, so 1 is once; for effects it is of repeats, so once is 0.
  if (Mix_PlayMusic(asMusic(music_), loop ? -1 : 1) != 0)
    logOnce("sdl audio play " + path, "audio: cannot play \"" + file + "\": " + Mix_GetError());
}

// The music stays loaded until the next playMusic or the destructor frees it.
void SdlAudio::stopMusic() { Mix_HaltMusic(); }

void SdlAudio::setMusicVolume(float volume) { Mix_VolumeMusic(mixerVolume(volume)); }

bool SdlAudio::isMusicPlaying() const { return Mix_PlayingMusic() != 0; }

Mix_Chunk* SdlAudio::chunkFor(const std::string& file, const std::string& path) {
  auto it = chunks_.find(path);
  if (it != chunks_.end()) return it->second;
  Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
  if (chunk == nullptr)
    logOnce("sdl audio " + path, "audio: cannot play \"" + file + "\": " + Mix_GetError());
  // Failures are stored as null too, so a bad file is not loaded again. Chunks stay until the
  // destructor, so no channel loses the one it plays.
  chunks_[path] = chunk;
  return chunk;
}

// Plays on a free channel, adding channels when all are busy; -1 when none can be had.
int SdlAudio::startOnFreeChannel(Mix_Chunk* chunk, bool loop) {
  // The count doubles from 16 through 32, 64 and 128 to 256. A mixer that grants no more channels
  // ends the loop, which would otherwise never finish.
  for (;;) {
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel >= 0) return channel;
    const int count = static_cast<int>(channels_.size());
    if (count >= kMaxChannels) return -1;
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(std::min(count * 2, kMaxChannels))));
    if (static_cast<int>(channels_.size()) <= count) return -1;
  }
}

void SdlAudio::playEffect(unsigned id, const std::string& file, const std::string& path,
                          const EffectOptions& options) {
  Mix_Chunk* chunk = chunkFor(file, path);
  if (chunk == nullptr) return;
  const int channel = startOnFreeChannel(chunk, options.loop);
  if (channel < 0) {
    logOnce("sdl audio channels", "audio: all mixer channels are busy; an effect is dropped");
    return;
  }
  // Written before applyVolume, which reads the gain from this slot. It also replaces the id of
  // the effect that last used the channel.
  channels_[static_cast<size_t>(channel)] = Channel{id, options.gain};
  applyPan(channel, options.pan);
  applyVolume(channel);
}

int SdlAudio::channelOf(unsigned id) const {
  if (id == 0) return -1;
  // A slot keeps its id after its sound runs out, so the mixer is asked whether the channel still
  // plays. Id 0 marks an empty slot and is never looked up.
  for (size_t c = 0; c < channels_.size(); ++c)
    if (channels_[c].id == id) return Mix_Playing(static_cast<int>(c)) ? static_cast<int>(c) : -1;
  return -1;
}

void SdlAudio::applyVolume(int channel) {
  // The product is clamped, not each factor: an effects volume of 1.2 with a gain of 0.5 gives
  // 0.6, so 77.
  Mix_Volume(channel, mixerVolume(effectsVolume_ * channels_[static_cast<size_t>(channel)].gain));
}

void SdlAudio::stopEffect(unsigned id) {
  const int channel = channelOf(id);
  if (channel < 0) return;
  Mix_HaltChannel(channel);
  channels_[static_cast<size_t>(channel)].id = 0;
}

void SdlAudio::stopAllEffects() {
  Mix_HaltChannel(-1);
  for (Channel& c : channels_) c.id = 0;
}

void SdlAudio::setEffectsVolume(float volume) {
  effectsVolume_ = clampVolume(volume, maxEffectsVolume());
  // Idle channels are set as well, which does no harm because playEffect sets the volume afresh.
  for (size_t c = 0; c < channels_.size(); ++c) applyVolume(static_cast<int>(c));
}

bool SdlAudio::isEffectPlaying(unsigned id) const { return channelOf(id) >= 0; }

int SdlAudio::channelVolumeOf(unsigned id) const {
  const int channel = channelOf(id);
  // A volume of -1 asks the mixer for the current value without changing it.
  return channel < 0 ? -1 : Mix_Volume(channel, -1);
}

// ---- AudibleRecording -------------------------------------------------------------------------

void AudibleRecording::attachSpeaker(std::unique_ptr<SdlAudio> speaker) {
  speaker_ = std::move(speaker);
  if (!speaker_) return;
  // Volumes go first, so the music starts at the right loudness. It starts from its beginning, not
  // from where the recording has got to.
  speaker_->setMusicVolume(musicVolume());
  speaker_->setEffectsVolume(effectsVolume());
  if (isMusicPlaying()) speaker_->playMusic(musicFile(), musicPath_, musicLoops_);
}

void AudibleRecording::playMusic(const std::string& file, const std::string& path, bool loop) {
  RecordingAudio::playMusic(file, path, loop);
  // Kept even without a speaker, since attachSpeaker needs both to start the music later.
  musicPath_ = path;
  musicLoops_ = loop;
  if (speaker_) speaker_->playMusic(file, path, loop);
}

void AudibleRecording::stopMusic() {
  RecordingAudio::stopMusic();
  if (speaker_) speaker_->stopMusic();
}

void AudibleRecording::setMusicVolume(float volume) {
  RecordingAudio::setMusicVolume(volume);
  if (speaker_) speaker_->setMusicVolume(volume);
}

void AudibleRecording::playEffect(unsigned id, const std::string& file, const std::string& path,
                                  const EffectOptions& options) {
  RecordingAudio::playEffect(id, file, path, options);
  if (speaker_) speaker_->playEffect(id, file, path, options);
}

void AudibleRecording::stopEffect(unsigned id) {
  RecordingAudio::stopEffect(id);
  if (speaker_) speaker_->stopEffect(id);
}

void AudibleRecording::stopAllEffects() {
  RecordingAudio::stopAllEffects();
  if (speaker_) speaker_->stopAllEffects();
}

void AudibleRecording::setEffectsVolume(float volume) {
  RecordingAudio::setEffectsVolume(volume);
  if (speaker_) speaker_->setEffectsVolume(volume);
}

void SdlAudio::pause() {
  // Channel -1 covers every effect channel but not the music, which has its own call.
  Mix_Pause(-1);
  Mix_PauseMusic();
}

void SdlAudio::resume() {
  Mix_Resume(-1);
  Mix_ResumeMusic();
}

}  // namespace bw
