/*
 * Turns a table of recipes into MP3 files. A recipe pairs a file name with a function that makes
 * the samples and a flag for looping; the spoken praise comes first, then the effects and the
 * music. Writing, the list of names and the list of loops all start from this one table, so they
 * cannot drift apart. Building the table synthesizes nothing: samples are made when writeSounds
 * calls a recipe.
 */
#include "tools/artgen/sound/sounds.h"

#include <cstdio>
#include <functional>

#include "tools/artgen/sound/effects.h"
#include "tools/artgen/sound/mp3_encoder.h"
#include "tools/artgen/sound/music.h"
#include "tools/artgen/sound/speech.h"
#include "tools/artgen/file_names.h"

namespace artgen {
namespace {

struct SoundRecipe {
  std::string fileName;
  std::function<synth::Samples()> make;
  // Decides both how the encoder treats the ends and whether the name appears in
  // loopingSoundNames().
  bool loops = false;
};

// The praise voices speak in a bright, lively voice, a little slower than normal. A one-word
// praise is short, so each is given a quiet tail up to a common minimum length.
synth::Samples praise(const std::string& words) {
  synth::Samples s = speak(words, Voice{"en+f3", 75, 90, 135});
  synth::normalize(s, 0.85f);
  synth::fadeEdges(s, 0.005, 0.02);
  // Padding comes after the fade, so the fade shapes the end of the speech and not the added
  // silence. The minimum is 0.6 * 22050 = 13230 samples. An empty result stays empty, which is how
  // writeSounds recognises failed speech.
  if (!s.empty() && s.size() < static_cast<size_t>(synth::samplesFor(0.6)))
    s.resize(synth::samplesFor(0.6), 0.0f);
  return s;
}

std::vector<SoundRecipe> recipes() {
  std::vector<SoundRecipe> list;
  // Each lambda keeps its own copy of the words, so a recipe does not depend on the list it was
  // built from.
  for (const PraiseVoice& voice : praiseVoices())
    list.push_back({voice.fileName, [words = voice.words] { return praise(words); }});
  const std::vector<SoundRecipe> others = {
      {"TapSound.mp3", effects::tap},
      {"panel_come.mp3", effects::slideIn},
      {"pop_up_close.mp3", effects::slideOut},
      {"popup in.mp3", effects::popupIn},
      {"popup out.mp3", effects::popupOut},
      {"PARTICLE.mp3", effects::sparkle},
      {"PARTICLE 1.mp3", effects::pickup},
      {"cheer.mp3", effects::cheer},
      {"scissor cut.mp3", effects::scissorCut},
      {"soap rub.mp3", effects::soapRub},
      {"towel.mp3", effects::towelRub},
      {"shower.mp3", effects::shower, true},
      {"Classroom_brush rub (2).mp3", effects::brushRub},
      {"water spray.mp3", effects::waterSpray},
      {"screw pull from tyre.mp3", effects::screwPull},
      {"water pour.mp3", effects::waterPour},
      {"plunger put.mp3", effects::plungerPut},
      {"color paint.mp3", effects::colourPaint},
      {"germ kill 1.mp3", effects::germKill},
      {"MUSIC.mp3", backgroundMusic, true},
  };
  list.insert(list.end(), others.begin(), others.end());
  return list;
}

bool writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // The file is closed even after a short write, and the result of closing counts too, since
  // buffered bytes may fail to reach the disk only then.
  return std::fclose(file) == 0 && ok;
}

}  // namespace

// A new row here is enough for a new spoken file, as recipes() walks this list.
const std::vector<PraiseVoice>& praiseVoices() {
  static const std::vector<PraiseVoice> voices = {
      {"amazing.mp3", "Amazing!"},
      {"awesome.mp3", "Awesome!"},
      {"beautiful.mp3", "Beautiful!"},
      {"excellent.mp3", "Excellent!"},
      {"fantastic.mp3", "Fantastic!"},
      {"great.mp3", "Great!"},
      {"perfect.mp3", "Perfect!"},
      {"welldone.mp3", "Well done!"},
      {"wonderful.mp3", "Wonderful!"},
      {"you_are_very_telented.mp3", "You are very talented!"},
      {"you_have_got_skills.mp3", "You have got skills!"},
  };
  return voices;
}

const std::vector<std::string>& soundFileNames() {
  static const std::vector<std::string> names = fileNamesOf(recipes());
  return names;
}

const std::vector<std::string>& loopingSoundNames() {
  static const std::vector<std::string> names = fileNamesOf(
      recipes(), [](const SoundRecipe& recipe) { return recipe.loops; });
  return names;
}

void writeSounds(const std::string& outDir) {
  for (const SoundRecipe& recipe : recipes()) {
    synth::Samples samples = recipe.make();
    std::vector<unsigned char> mp3 = encodeMp3(samples, Mp3Options{64, recipe.loops});
    std::string path = outDir + "/" + recipe.fileName;
    // Empty samples are tested apart from the MP3 bytes, so failed speech is reported whatever the
    // encoder makes of no input, and no file is opened for it.
    if (samples.empty() || mp3.empty())
      std::fprintf(stderr, "artgen: could not make the sound \"%s\"\n", recipe.fileName.c_str());
    else if (!writeFile(path, mp3))
      std::fprintf(stderr, "artgen: could not write \"%s\"\n", path.c_str());
  }
}

}  // namespace artgen
