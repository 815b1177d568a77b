#include "engine/audio/sound_length.h"

#include <cstdint>
#include <fstream>
#include <iterator>

namespace bw {
namespace {

uint32_t bigEndian32(std::string_view s, size_t at) {
  auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + k])); };
  return b(0) << 24 | b(1) << 16 | b(2) << 8 | b(3);
}

uint32_t littleEndian32(std::string_view s, size_t at) {
  auto b = [&](size_t k) { return static_cast<uint32_t>(static_cast<unsigned char>(s[at + k])); };
  return b(3) << 24 | b(2) << 16 | b(1) << 8 | b(0);
}

uint16_t littleEndian16(std::string_view s, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(s[at]) |
                               static_cast<unsigned char>(s[at + 1]) << 8);
}

// ---- MP3 --------------------------------------------------------------------------------------

// One MPEG audio frame header, decoded.
struct FrameHeader {
  int version;  // 1 for MPEG-1, 2 for MPEG-2 and MPEG-2.5
  int layer;    // 1, 2 or 3
  int sampleRate;
  bool mono;
  size_t bytes;  // the whole frame, header included
  int samples;   // per channel
};

std::optional<FrameHeader> parseFrameHeader(std::string_view s, size_t at) {
  if (at + 4 > s.size()) return std::nullopt;
  uint32_t h = bigEndian32(s, at);
  if ((h >> 21) != 0x7FF) return std::nullopt;   // the 11-bit sync word
  const int versionBits = int((h >> 19) & 3);    // 0 MPEG-2.5, 1 reserved, 2 MPEG-2, 3 MPEG-1
  const int layerBits = int((h >> 17) & 3);      // 0 reserved, 1 layer III, 2 II, 3 I
  const int bitrateIndex = int((h >> 12) & 15);  // 0 free format, 15 invalid
  const int rateIndex = int((h >> 10) & 3);      // 3 reserved
  if (versionBits == 1 || layerBits == 0 || bitrateIndex == 0 || bitrateIndex == 15 ||
      rateIndex == 3) {
    return std::nullopt;
  }
  static constexpr int kBitrates[5][15] = {
      {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // V1 layer I
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // V1 layer II
      {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // V1 layer III
      {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // V2 layer I
      {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // V2 layers II, III
  };
  static constexpr int kRates[3] = {44100, 48000, 32000};

  FrameHeader f;
  f.version = versionBits == 3 ? 1 : 2;
  f.layer = 4 - layerBits;
  f.sampleRate = kRates[rateIndex] >> (versionBits == 3 ? 0 : versionBits == 2 ? 1 : 2);
  f.mono = ((h >> 6) & 3) == 3;
  const int table = f.version == 1 ? f.layer - 1 : (f.layer == 1 ? 3 : 4);
  const long bitrate = kBitrates[table][bitrateIndex] * 1000L;
  const long padding = (h >> 9) & 1;
  if (f.layer == 1) {
    f.samples = 384;
    f.bytes = static_cast<size_t>((12 * bitrate / f.sampleRate + padding) * 4);
  } else {
    f.samples = (f.layer == 3 && f.version == 2) ? 576 : 1152;
    f.bytes = static_cast<size_t>(f.samples / 8 * bitrate / f.sampleRate + padding);
  }
  return f;
}

// Where the audio starts: past any ID3v2 tags.
size_t skipId3Tags(std::string_view s) {
  size_t at = 0;
  while (at + 10 <= s.size() && s.substr(at, 3) == "ID3") {
    auto b = [&](size_t k) {
      return static_cast<size_t>(static_cast<unsigned char>(s[at + k]) & 0x7F);
    };
    const bool footer = static_cast<unsigned char>(s[at + 5]) & 0x10;
    at += 10 + (b(6) << 21 | b(7) << 14 | b(8) << 7 | b(9)) + (footer ? 10 : 0);
  }
  return at;
}

// A frame header that is followed by another one (or by the end of the file), so that a stray
// 0xFF byte in a tag is not taken for the start of the audio.
std::optional<size_t> findFirstFrame(std::string_view s, size_t from) {
  constexpr size_t kSearchLimit = 64 * 1024;
  for (size_t at = from; at + 4 <= s.size() && at < from + kSearchLimit; ++at) {
    auto f = parseFrameHeader(s, at);
    if (!f) continue;
    size_t next = at + f->bytes;
    if (next >= s.size() || parseFrameHeader(s, next)) return at;
  }
  return std::nullopt;
}

// What an encoder put in the first frame (Xing/Info for LAME, VBRI for others): the frame count,
// and with a LAME tag the encoder's delay and padding, which a gapless player trims. That frame
// carries no audio itself.
struct EncoderTag {
  uint32_t frames = 0;
  uint32_t trimmedSamples = 0;
};

// The LAME extension after the Xing fields keeps the delay and the padding as two 12-bit numbers
// at bytes 21 to 23 of the extension.
uint32_t lameTrimmedSamples(std::string_view s, size_t lame) {
  if (lame + 24 > s.size() || s.substr(lame, 4) != "LAME") return 0;
  const auto byte = [&](size_t k) {
    return static_cast<uint32_t>(static_cast<unsigned char>(s[lame + k]));
  };
  const uint32_t delay = (byte(21) << 4) | (byte(22) >> 4);
  const uint32_t padding = ((byte(22) & 0xF) << 8) | byte(23);
  return delay + padding;
}

std::optional<EncoderTag> encoderTag(std::string_view s, size_t at, const FrameHeader& f) {
  const size_t sideInfo = f.version == 1 ? (f.mono ? 17 : 32) : (f.mono ? 9 : 17);
  const size_t xing = at + 4 + sideInfo;
  if (xing + 12 <= s.size() && (s.substr(xing, 4) == "Xing" || s.substr(xing, 4) == "Info")) {
    const uint32_t flags = bigEndian32(s, xing + 4);
    if (!(flags & 1)) return std::nullopt;
    EncoderTag tag{bigEndian32(s, xing + 8), 0};
    // Frames, bytes, table of contents and quality, each present when its flag is set.
    const size_t lame = xing + 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) +
                        (flags & 4 ? 100 : 0) + (flags & 8 ? 4 : 0);
    tag.trimmedSamples = lameTrimmedSamples(s, lame);
    return tag;
  }
  const size_t vbri = at + 4 + 32;
  if (vbri + 18 <= s.size() && s.substr(vbri, 4) == "VBRI")
    return EncoderTag{bigEndian32(s, vbri + 14), 0};
  return std::nullopt;
}

// The whole frames of one stream shape from `at` on, and whether the walk ended in a frame cut
// short. A frame of another stream shape, or anything that is not a frame (an ID3v1 tag), ends
// the audio.
struct FrameWalk {
  uint64_t frames = 0;
  double seconds = 0;
  bool cutShort = false;
};

FrameWalk walkFrames(std::string_view s, size_t at, const FrameHeader& head) {
  FrameWalk walk;
  while (at < s.size()) {
    auto f = parseFrameHeader(s, at);
    if (!f || f->version != head.version || f->layer != head.layer ||
        f->sampleRate != head.sampleRate) {
      break;
    }
    if (at + f->bytes > s.size()) {
      walk.cutShort = true;
      break;
    }
    ++walk.frames;
    walk.seconds += static_cast<double>(f->samples) / f->sampleRate;
    at += f->bytes;
  }
  return walk;
}

std::optional<double> mp3Length(std::string_view s, bool& cutShort) {
  std::optional<size_t> first = findFirstFrame(s, skipId3Tags(s));
  if (!first) return std::nullopt;
  const FrameHeader head = *parseFrameHeader(s, *first);
  if (auto tag = encoderTag(s, *first, head)) {
    // The tag's frame carries no audio; the count it gives is believed only as far as the frames
    // are there (a file cut short would otherwise last as long as it once did).
    const FrameWalk walk = walkFrames(s, *first + head.bytes, head);
    if (walk.frames < tag->frames) {
      cutShort = true;
      return walk.seconds;
    }
    cutShort = walk.cutShort;
    const double samples = static_cast<double>(tag->frames) * head.samples;
    const double trimmed = tag->trimmedSamples < samples ? tag->trimmedSamples : 0;
    return (samples - trimmed) / head.sampleRate;
  }
  // No count given: walk the frames (a constant-bitrate file may have no tag).
  const FrameWalk walk = walkFrames(s, *first, head);
  cutShort = walk.cutShort;
  if (walk.frames == 0) return std::nullopt;
  return walk.seconds;
}

// ---- WAV --------------------------------------------------------------------------------------

std::optional<double> wavLength(std::string_view s) {
  if (s.size() < 12 || s.substr(0, 4) != "RIFF" || s.substr(8, 4) != "WAVE") return std::nullopt;
  uint32_t byteRate = 0;
  for (size_t at = 12; at + 8 <= s.size();) {
    const std::string_view id = s.substr(at, 4);
    const size_t size = littleEndian32(s, at + 4);
    const size_t body = at + 8;
    if (id == "fmt " && body + 12 <= s.size()) {
      if (littleEndian16(s, body + 2) == 0) return std::nullopt;  // no channels
      byteRate = littleEndian32(s, body + 8);
    } else if (id == "data") {
      if (byteRate == 0) return std::nullopt;
      // A cut-short file (or one streamed with an unknown size) plays only what is there.
      const size_t present = std::min(size, s.size() - body);
      return static_cast<double>(present) / byteRate;
    }
    at = body + size + (size & 1);
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> soundLengthOf(std::string_view bytes, bool* cutShort) {
  bool cut = false;
  std::optional<double> seconds = wavLength(bytes);
  if (!seconds) seconds = mp3Length(bytes, cut);
  if (cutShort) *cutShort = cut;
  return seconds;
}

std::optional<double> soundFileLength(const std::string& path, bool* cutShort) {
  if (cutShort) *cutShort = false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return soundLengthOf(bytes, cutShort);
}

}  // namespace bw
