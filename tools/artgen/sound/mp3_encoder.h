#pragma once
// Encodes the generator's sounds as constant-bitrate mono MP3 with an Info/LAME header, so
// players know the exact length and a gapless player can trim the encoder's delay and padding.

#include <vector>

#include "tools/artgen/sound/synth.h"

namespace artgen {

struct Mp3Options {
  int bitrateKbps = 64;
  // A loop is encoded with a little of its own end before it and of its start after it, and the
  // header's delay and padding grow by the same amounts: the decoder trims them away, while the
  // encoder saw a continuing signal at both seams, so the loop joins without a click.
  bool loop = false;
};

// Samples beyond each seam of a loop that the encoder sees and the header tells the decoder to drop.
constexpr int kLoopContextSamples = 2304;

// The whole MP3 file for mono samples at synth::kSampleRate; empty if the encoder fails.
std::vector<unsigned char> encodeMp3(const synth::Samples& pcm, const Mp3Options& options = {});

}  // namespace artgen
