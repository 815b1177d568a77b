/*
 * Turns each audio call into a log entry, a trace event and a little state that the queries answer
 * from. A play call gets the file's length from lengthOf() and stores it with the start time, so
 * whether a sound is over is worked out on demand against now_, and nothing has to be ticked. The
 * clock moves only through setTime(), which therefore has to come before a frame's calls for their
 * times to be right. Ended and stopped effects stay in the map until clear(), so their file names
 * can still be asked for.
 */
#include "engine/audio/recording_audio.h"

#include "engine/audio/sound_length.h"

#include <cstdio>
#include "engine/core/log.h"
#include "engine/core/trace.h"

namespace bw {
namespace {

void traceSound(const char* op, const std::string& file, unsigned id, bool loop) {
  traceEvent("sound", [&](JsonWriter& w) {
    w.field("op", op).field("file", file).field("id", id).field("loop", loop);
  });
}

void traceMusic(const char* op, const std::string& file, float volume) {
  traceEvent("music", [&](JsonWriter& w) {
    w.field("op", op).field("file", file).key("volume").value(static_cast<double>(volume), 7);
  });
}

}  // namespace

const char* audioOpName(AudioOp op) {
  switch (op) {
    case AudioOp::PlayMusic: return "playMusic";
    case AudioOp::StopMusic: return "stopMusic";
    case AudioOp::MusicVolume: return "musicVolume";
    case AudioOp::PlayEffect: return "playEffect";
    case AudioOp::StopEffect: return "stopEffect";
    case AudioOp::StopAllEffects: return "stopAllEffects";
    case AudioOp::EffectsVolume: return "effectsVolume";
  }
  // The switch has no default, so a compiler can warn when a new op lacks a name; only a value
  // outside the enum gets here.
  return "?";
}

// The returned reference points into calls_ and may dangle after the next record(), so callers
// fill in the remaining fields at once.
AudioCall& RecordingAudio::record(AudioOp op, const std::string& file) {
  AudioCall& call = calls_.emplace_back();
  call.op = op;
  call.file = file;
  call.time = now_;
  return call;
}

// The fallback length is remembered like a real one: a file that turns up after its first play
// keeps counting as 1 s until clear().
double RecordingAudio::lengthOf(const std::string& file, const std::string& path) {
  // Keyed by name and path both: a resolver may give "" for every file it cannot find.
  const std::string key = file + '\n' + path;
  auto known = lengths_.find(key);
  if (known != lengths_.end()) return known->second;
  bool cutShort = false;
  std::optional<double> seconds = soundFileLength(path, &cutShort);
  if (!seconds) {
    logOnce("sound length " + key,
            "audio: no length for \"" + file +
                "\" (missing, or not MP3 or WAV); one play of it counts as 1 s");
  } else if (cutShort) {
    char played[32];
    std::snprintf(played, sizeof played, "%.3f", *seconds);
    logOnce("sound length " + key, "audio: \"" + file + "\" is broken (cut short); it plays " +
                                       played + " s, the frames that are there");
  }
  return lengths_[key] = seconds.value_or(kDefaultSeconds);
}

void RecordingAudio::playMusic(const std::string& file, const std::string& path, bool loop) {
  AudioCall& call = record(AudioOp::PlayMusic, file);
  call.loop = loop;
  // Measured even when looping, so a missing file is reported like any other.
  const double seconds = lengthOf(file, path);
  music_ = Sound{file, now_, loop ? 0.0 : seconds, loop, false};
  traceMusic("play", file, musicVolume_);
}

void RecordingAudio::stopMusic() {
  // The stopped music keeps its file name, so musicFile() still answers, and a stop with nothing
  // playing is recorded as well.
  record(AudioOp::StopMusic, music_.file);
  music_.stopped = true;
  traceMusic("stop", music_.file, musicVolume_);
}

void RecordingAudio::setMusicVolume(float volume) {
  // The record and the trace keep the value asked for, the state the clamped one: 1.5 is logged as
  // 1.5 while musicVolume() gives 1.
  record(AudioOp::MusicVolume, music_.file).volume = volume;
  musicVolume_ = clampVolume(volume, 1.0f);
  traceMusic("volume", music_.file, volume);
}

void RecordingAudio::playEffect(unsigned id, const std::string& file, const std::string& path,
                                const EffectOptions& options) {
  AudioCall& call = record(AudioOp::PlayEffect, file);
  call.id = id;
  call.loop = options.loop;
  call.options = options;
  // Pitch is left out of the length, as a plain player without resampling would. A loop is
  // measured too, so a missing file is reported like any other.
  const double seconds = lengthOf(file, path);
  // An effect started at 2.0 with a length of 1.5 sounds at 3.4 and is over at 3.5. A loop can
  // store 0 because soundsAt() checks the loop flag before the time.
  effects_[id] = Sound{file, now_, options.loop ? 0.0 : seconds, options.loop, false};
  traceSound("play", file, id, options.loop);
}

void RecordingAudio::stopEffect(unsigned id) {
  // Looked up before recording, since the entry names the file the effect was playing. An unknown
  // id is still recorded, with an empty name, and changes no state.
  auto it = effects_.find(id);
  const std::string file = it == effects_.end() ? std::string() : it->second.file;
  const bool loop = it != effects_.end() && it->second.loop;
  AudioCall& call = record(AudioOp::StopEffect, file);
  call.id = id;
  call.loop = loop;
  if (it != effects_.end()) it->second.stopped = true;
  traceSound("stop", file, id, loop);
}

void RecordingAudio::stopAllEffects() {
  record(AudioOp::StopAllEffects);
  for (auto& entry : effects_) entry.second.stopped = true;
  traceEvent("sound", [](JsonWriter& w) { w.field("op", "stopAll"); });
}

void RecordingAudio::setEffectsVolume(float volume) {
  record(AudioOp::EffectsVolume).volume = volume;
  effectsVolume_ = clampVolume(volume, maxEffectsVolume());
  traceEvent("volume",
             [&](JsonWriter& w) { w.key("effects").value(static_cast<double>(volume), 7); });
}

bool RecordingAudio::isEffectPlaying(unsigned id) const {
  auto it = effects_.find(id);
  return it != effects_.end() && it->second.soundsAt(now_);
}

void RecordingAudio::setTime(double seconds) { now_ = seconds; }

// The map is walked by rising id, which matches the starting order only as long as ids are handed
// out in rising order.
std::vector<unsigned> RecordingAudio::playingEffects() const {
  std::vector<unsigned> ids;
  for (const auto& [id, sound] : effects_) {
    if (sound.soundsAt(now_)) ids.push_back(id);
  }
  return ids;
}

std::string RecordingAudio::effectFile(unsigned id) const {
  auto it = effects_.find(id);
  return it == effects_.end() ? std::string() : it->second.file;
}

bool RecordingAudio::isMusicPlaying() const {
  // The name check makes music without a file name count as silent, even if it was started as a
  // loop.
  return !music_.file.empty() && music_.soundsAt(now_);
}

void RecordingAudio::clear() {
  now_ = 0;
  calls_.clear();
  effects_.clear();
  music_ = Sound{};
  musicVolume_ = 1.0f;
  effectsVolume_ = 1.0f;
  lengths_.clear();
}

}  // namespace bw
