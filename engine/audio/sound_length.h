#pragma once
// How long a sound file plays, read from its headers without decoding it: MP3 (MPEG audio frame
// headers, with the Xing/Info or VBRI frame count when there is one) and WAV.
#include <optional>
#include <string>
#include <string_view>

namespace bw {

// Seconds of sound in the bytes of an MP3 or WAV file; nullopt when they are neither (or hold no
// whole frame). Only the frames that are there count, whatever an encoder's tag says: an MP3 cut
// short lasts as long as its whole frames, and `cutShort` (when given) tells it was cut.
std::optional<double> soundLengthOf(std::string_view bytes, bool* cutShort = nullptr);

// The same for a file; nullopt when it is missing or unreadable.
std::optional<double> soundFileLength(const std::string& path, bool* cutShort = nullptr);

}  // namespace bw
