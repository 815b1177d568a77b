#pragma once
// Spoken words for the generator, from the speech synthesizer's library: synthesis runs
// synchronously into a buffer with an explicitly chosen voice, so the result does not depend on
// the machine's locale or audio devices and is the same on every run.

#include <string>

#include "tools/artgen/sound/synth.h"

namespace artgen {

struct Voice {
  std::string name = "en+f3";  // language and voice variant, as the synthesizer names them
  int pitch = 70;              // 0-100, 50 normal
  int range = 80;              // pitch range, 0 monotone, 50 normal
  int wordsPerMinute = 140;
};

// The spoken text at synth::kSampleRate, silence trimmed from both ends; empty (with one line
// on stderr) if the synthesizer or its voice data is missing.
synth::Samples speak(const std::string& text, const Voice& voice = {});

}  // namespace artgen
