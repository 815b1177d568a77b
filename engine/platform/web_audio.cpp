#include "engine/platform/web_audio.h"

#include <emscripten.h>

namespace bw {
namespace {

// The page's sound lives in Module.bwAudio: the context (made on the first touch), the two
// gains, the decoded buffers by path, the music and the sounding effects by id.
// clang-format off
EM_JS(void, webAudioInit, (), {
  Module.bwAudio = {
    ctx : null, music : null, musicGain : null, effectsGain : null, musicVolume : 1,
    effectsVolume : 1, paused : false, buffers : {}, effects : {}
  };
  // What the page (and its test) may ask: the context's state, the music and whether it sounds,
  // the effects sounding, and the files that could not be decoded.
  Module.bwAudioState = function() {
    var a = Module.bwAudio;
    var music = a.music;
    return {
      context : a.ctx ? a.ctx.state : "none",
      music : music ? music.path : null,
      musicSounding : !!(music && music.source && music.source !== "loading"),
      effects : Object.keys(a.effects).length,
      undecodable : Object.keys(a.buffers).filter(function(p) { return a.buffers[p].failed; })
    };
  };
  // Calls `use(buffer)` once the file at `path` is decoded; never for a file that cannot be.
  Module.bwAudioBuffer = function(path, use) {
    var a = Module.bwAudio;
    var entry = a.buffers[path];
    if (!entry) {
      // The entry is stored before decoding starts, so a second request for the same path joins
      // the waiting list and the file is decoded once.
      entry = a.buffers[path] = {buffer : null, failed : false, waiting : []};
      try {
        var bytes = FS.readFile(path);
        // The slice copies out just this file's bytes, as the array may view a larger buffer and
        // decodeAudioData detaches the one it is given.
        a.ctx.decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length),
          function(buffer) {
            entry.buffer = buffer;
            entry.waiting.forEach(function(f) { f(buffer); });
            entry.waiting = [];
          },
          function() {
            // A failure is kept: later requests for this path are ignored without another try.
            entry.failed = true;
            entry.waiting = [];
            console.log("web audio: cannot decode " + path);
          });
      } catch (e) {
        entry.failed = true;
        console.log("web audio: cannot read " + path);
      }
    }
    if (entry.buffer) use(entry.buffer);
    else if (!entry.failed) entry.waiting.push(use);
  };
  Module.bwAudioStartMusic = function() {
    var a = Module.bwAudio;
    var music = a.music;
    if (!a.ctx || !music || music.source) return;
    // This marker is truthy, so a repeated start returns at the check above while decoding goes
    // on. It has no stop method, which is why the stopping code tests for one.
    music.source = "loading";
    Module.bwAudioBuffer(music.path, function(buffer) {
      if (a.music !== music) return;  // replaced or stopped while it decoded
      // A source node can be started only once, so each play needs a new one; the decoded buffer
      // is shared.
      var source = a.ctx.createBufferSource();
      source.buffer = buffer;
      source.loop = music.loop;
      source.connect(a.musicGain);
      source.start();
      music.source = source;
    });
  };
});
// clang-format on

// clang-format off
EM_JS(void, webAudioUnlock, (), {
  var a = Module.bwAudio;
  if (!a.ctx) {
    // Older Safari offers the context only under the prefixed name. With neither, the game stays
    // silent.
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      a.ctx = new Context();
    } catch (e) {
      console.log("web audio: no audio context: " + e);
      return;
    }
    a.musicGain = a.ctx.createGain();
    // Volumes set before the context existed were kept in the state and are applied here.
    a.musicGain.gain.value = a.musicVolume;
    a.musicGain.connect(a.ctx.destination);
    a.effectsGain = a.ctx.createGain();
    a.effectsGain.gain.value = a.effectsVolume;
    a.effectsGain.connect(a.ctx.destination);
  }
  if (!a.paused && a.ctx.state !== "running") a.ctx.resume();
  Module.bwAudioStartMusic();
});
// clang-format on

// clang-format off
EM_JS(void, webAudioSetPaused, (bool paused), {
  var a = Module.bwAudio;
  a.paused = paused;
  if (!a.ctx) return;
  if (paused) a.ctx.suspend();
  else a.ctx.resume();
});
// clang-format on

// clang-format off
EM_JS(void, webAudioPlayMusic, (const char* path, bool loop), {
  var a = Module.bwAudio;
  if (a.music && a.music.source && a.music.source.stop) a.music.source.stop();
  a.music = {path : UTF8ToString(path), loop : loop, source : null};
  Module.bwAudioStartMusic();
});
// clang-format on

// clang-format off
EM_JS(void, webAudioStopMusic, (), {
  var a = Module.bwAudio;
  if (a.music && a.music.source && a.music.source.stop) a.music.source.stop();
  a.music = null;
});
// clang-format on

// clang-format off
EM_JS(void, webAudioSetVolumes, (float music, float effects), {
  var a = Module.bwAudio;
  a.musicVolume = music;
  a.effectsVolume = effects;
  if (a.musicGain) a.musicGain.gain.value = music;
  if (a.effectsGain) a.effectsGain.gain.value = effects;
});
// clang-format on

// clang-format off
EM_JS(void, webAudioPlayEffect,
      (unsigned id, const char* path, bool loop, float pitch, float pan, float gain), {
  var a = Module.bwAudio;
  if (!a.ctx) return;  // silent until the first touch
  var effect = {source : null};
  a.effects[id] = effect;
  Module.bwAudioBuffer(UTF8ToString(path), function(buffer) {
    if (a.effects[id] !== effect) return;  // stopped while it decoded
    var source = a.ctx.createBufferSource();
    source.buffer = buffer;
    source.loop = loop;
    source.playbackRate.value = pitch;
    var node = a.ctx.createGain();
    node.gain.value = gain;
    source.connect(node);
    // Without panner support, or with a pan of 0, the effect goes straight to the effects gain.
    if (pan !== 0 && a.ctx.createStereoPanner) {
      var panner = a.ctx.createStereoPanner();
      panner.pan.value = pan;
      node.connect(panner);
      panner.connect(a.effectsGain);
    } else {
      node.connect(a.effectsGain);
    }
    // Compares the object and not just the id, which a newer effect may have taken by the time
    // this one ends.
    source.onended = function() {
      if (a.effects[id] === effect) delete a.effects[id];
    };
    effect.source = source;
    source.start();
  });
});
// clang-format on

// clang-format off
EM_JS(void, webAudioStopEffect, (unsigned id), {
  var a = Module.bwAudio;
  var effect = a.effects[id];
  if (!effect) return;
  delete a.effects[id];
  if (effect.source) effect.source.stop();
});
// clang-format on

// clang-format off
EM_JS(void, webAudioStopAllEffects, (), {
  var a = Module.bwAudio;
  var effects = a.effects;
  a.effects = {};
  Object.keys(effects).forEach(function(id) {
    if (effects[id].source) effects[id].source.stop();
  });
});
// clang-format on

}  // namespace

// Sets the shared page state afresh, so constructing a second WebAudio would discard the first
// one's context and sounds.
WebAudio::WebAudio() { webAudioInit(); }

void WebAudio::playMusic(const std::string& file, const std::string& path, bool loop) {
  RecordingAudio::playMusic(file, path, loop);
  webAudioPlayMusic(path.c_str(), loop);
}

void WebAudio::stopMusic() {
  RecordingAudio::stopMusic();
  webAudioStopMusic();
}

void WebAudio::setMusicVolume(float volume) {
  RecordingAudio::setMusicVolume(volume);
  // Both volumes are read back from the base class and sent together, as the JavaScript side takes
  // them as a pair.
  webAudioSetVolumes(musicVolume(), effectsVolume());
}

void WebAudio::playEffect(unsigned id, const std::string& file, const std::string& path,
                          const EffectOptions& options) {
  RecordingAudio::playEffect(id, file, path, options);
  webAudioPlayEffect(id, path.c_str(), options.loop, options.pitch, options.pan, options.gain);
}

void WebAudio::stopEffect(unsigned id) {
  RecordingAudio::stopEffect(id);
  webAudioStopEffect(id);
}

void WebAudio::stopAllEffects() {
  RecordingAudio::stopAllEffects();
  webAudioStopAllEffects();
}

void WebAudio::setEffectsVolume(float volume) {
  RecordingAudio::setEffectsVolume(volume);
  webAudioSetVolumes(musicVolume(), effectsVolume());
}

// Browsers let sound start only from a user's gesture, so this belongs in the handling of a touch
// or key. Repeated calls are harmless: the context is reused and music already started is left
// alone.
void WebAudio::unlock() { webAudioUnlock(); }

void WebAudio::setPaused(bool paused) { webAudioSetPaused(paused); }

}  // namespace bw
