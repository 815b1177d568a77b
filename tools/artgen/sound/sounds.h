#pragma once
// Every sound file the game plays, made by the generator: the spoken praise, the effects and the
// background music, as constant-bitrate mono MP3 files named exactly as the game asks for them.

#include <string>
#include <vector>

namespace artgen {

// Writes every sound file into outDir (which must exist). A file that cannot be written is
// reported on stderr and skipped.
void writeSounds(const std::string& outDir);

// The file names writeSounds writes, in a fixed order.
const std::vector<std::string>& soundFileNames();

// The praise voices and the words each one speaks.
struct PraiseVoice {
  std::string fileName;
  std::string words;
};
const std::vector<PraiseVoice>& praiseVoices();

// The file names of sounds the game plays as loops ("MUSIC.mp3" and the running shower).
const std::vector<std::string>& loopingSoundNames();

}  // namespace artgen
