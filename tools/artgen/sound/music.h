#pragma once
// The game's background music: a cheerful 30-second loop (16 bars of 4/4 at 128 beats a minute).
// Every note is written into a circular buffer, so the notes of the last bar ring on into the
// first: the end of the loop runs straight into its start, with no click and no gap.

#include "tools/artgen/sound/synth.h"

namespace artgen {

constexpr double kMusicBeatsPerMinute = 128.0;
constexpr int kMusicBars = 16;

// The loop, exactly kMusicBars bars long.
synth::Samples backgroundMusic();

}  // namespace artgen
