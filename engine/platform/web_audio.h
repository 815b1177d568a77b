#pragma once
// The game's sound in the browser, through Web Audio: the music looping on its own gain, each
// effect a buffer source under its id on the effects' gain, stop one, stop all, both volumes.
//
// Browsers let a page make sound only after the player has touched it, so the sound starts with
// unlock(), which the platform calls on the first touch. Until then the game is silent (the music
// asked for is kept and starts on unlock; effects pass unheard), and a page without Web Audio
// stays silent for good. Nothing here is ever an error the game sees.
//
// Like the desktop window's sound, it is the recording backend with every call also played, so
// the game sees the same effect lengths as in a script, and the browser only adds the sound.
// Files are decoded once, on first use, from emscripten's file system; an effect asked for while
// its file decodes starts when it is ready, unless it has been stopped meanwhile.
#include "engine/audio/recording_audio.h"

namespace bw {

class WebAudio : public RecordingAudio {
 public:
  WebAudio();

  void playMusic(const std::string& file, const std::string& path, bool loop) override;
  void stopMusic() override;
  void setMusicVolume(float volume) override;
  void playEffect(unsigned id, const std::string& file, const std::string& path,
                  const EffectOptions& options) override;
  void stopEffect(unsigned id) override;
  void stopAllEffects() override;
  void setEffectsVolume(float volume) override;

  // Makes (or resumes) the audio context; called from a touch, as browsers require.
  void unlock();
  // The page is hidden or shown: the whole sound pauses and goes on where it was.
  void setPaused(bool paused);
};

}  // namespace bw
