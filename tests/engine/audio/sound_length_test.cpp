// Sound lengths read from MP3 frame headers and WAV headers.
#include "engine/audio/sound_length.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#ifdef BW_HAVE_LAME
#include <lame/lame.h>
#endif

namespace bw {
namespace {

// The shape of one MPEG audio stream, in the header's own bit fields.
struct Stream {
  int versionBits;  // 3 MPEG-1, 2 MPEG-2, 0 MPEG-2.5
  int layerBits;    // 1 layer III, 2 layer II, 3 layer I
  int bitrateIndex;
  int rateIndex;
  bool mono;
};

std::string header(const Stream& s, bool padding) {
  uint32_t h = 0x7FFu << 21 | uint32_t(s.versionBits) << 19 | uint32_t(s.layerBits) << 17 |
               1u << 16 /* no CRC */ | uint32_t(s.bitrateIndex) << 12 |
               uint32_t(s.rateIndex) << 10 | uint32_t(padding) << 9 | uint32_t(s.mono ? 3 : 0) << 6;
  return {char(h >> 24), char(h >> 16), char(h >> 8), char(h)};
}

// `count` frames of `bytes` each (header included), every third one padded like an encoder's.
std::string frames(const Stream& s, int count, size_t bytes, size_t paddingBytes) {
  std::string out;
  for (int i = 0; i < count; ++i) {
    bool pad = i % 3 == 2;
    std::string frame = header(s, pad);
    frame.resize(bytes + (pad ? paddingBytes : 0), '\0');
    out += frame;
  }
  return out;
}

std::string be32(uint32_t v) { return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)}; }
std::string le32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string le16(uint16_t v) { return {char(v), char(v >> 8)}; }

TEST(SoundLength, CountsTheFramesOfEveryMpegShape) {
  const struct {
    const char* what;
    Stream stream;
    size_t frameBytes, paddingBytes;
    int samples, rate;
  } cases[] = {
      {"MPEG-1 layer III 128 kbit/s 44.1 kHz", {3, 1, 9, 0, false}, 417, 1, 1152, 44100},
      {"MPEG-1 layer III 64 kbit/s 48 kHz mono", {3, 1, 5, 1, true}, 192, 1, 1152, 48000},
      {"MPEG-2 layer III 64 kbit/s 22.05 kHz", {2, 1, 8, 0, true}, 208, 1, 576, 22050},
      {"MPEG-2.5 layer III 8 kbit/s 8 kHz", {0, 1, 1, 2, true}, 72, 1, 576, 8000},
      {"MPEG-1 layer II 192 kbit/s 32 kHz", {3, 2, 10, 2, false}, 864, 1, 1152, 32000},
      {"MPEG-1 layer I 384 kbit/s 44.1 kHz", {3, 3, 12, 0, false}, 416, 4, 384, 44100},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const int count = 40;
    const double expected = double(count) * c.samples / c.rate;
    std::string mp3 = frames(c.stream, count, c.frameBytes, c.paddingBytes);
    EXPECT_NEAR(soundLengthOf(mp3).value_or(-1), expected, 1e-9);

    // An ID3v2 tag holding a false sync word in front, an ID3v1 tag behind.
    std::string body = "TIT2\xFF\xFB\x90\x00 a title";
    std::string id3 = std::string("ID3\x03\x00\x00", 6) + std::string(3, '\0') + char(body.size()) +
                      body;
    std::string tagged = id3 + mp3 + "TAG" + std::string(125, ' ');
    EXPECT_NEAR(soundLengthOf(tagged).value_or(-1), expected, 1e-9);

    // A last frame cut short is not counted.
    EXPECT_NEAR(soundLengthOf(mp3.substr(0, mp3.size() - 10)).value_or(-1),
                expected - double(c.samples) / c.rate, 1e-9);
  }
}

// The encoder's count decides for a whole file (its trim included; the tag's own frame carries no
// audio), but only the frames that are there count for a file cut short, which is told apart.
TEST(SoundLength, TrustsTheEncodersFrameCountOnlyAsFarAsTheFramesGo) {
  const Stream stereo{3, 1, 9, 0, false};  // MPEG-1 layer III: the Xing tag sits 36 bytes in
  auto info = [&](uint32_t count) {
    std::string tag = header(stereo, false) + std::string(32, '\0') + "Info" + be32(0x0F) +
                      be32(count);
    tag.resize(417, '\0');
    return tag;
  };
  const Stream mono{2, 1, 8, 0, true};  // MPEG-2 mono: 13 bytes in
  std::string xing = header(mono, false) + std::string(9, '\0') + "Xing" + be32(0x01) + be32(6);
  xing.resize(208, '\0');
  // A tag without the frame-count flag is skipped: the frames are counted (the tag frame too).
  std::string noCount = header(stereo, false) + std::string(32, '\0') + "Xing" + be32(0x02) +
                        be32(1000);
  noCount.resize(417, '\0');
  std::string vbri = header(stereo, false) + std::string(32, '\0') + "VBRI" +
                     std::string(10, '\0') + be32(5);
  vbri.resize(417, '\0');

  const struct {
    const char* what;
    std::string bytes;
    double seconds;
    bool cutShort;
  } cases[] = {
      {"whole Info", info(5) + frames(stereo, 5, 417, 1), 5 * 1152 / 44100.0, false},
      {"whole Xing, mono", xing + frames(mono, 6, 208, 1), 6 * 576 / 22050.0, false},
      {"no count", noCount + frames(stereo, 5, 417, 1), 6 * 1152 / 44100.0, false},
      {"whole VBRI", vbri + frames(stereo, 5, 417, 1), 5 * 1152 / 44100.0, false},
      {"Info claiming 1000 frames, 5 there", info(1000) + frames(stereo, 5, 417, 1),
       5 * 1152 / 44100.0, true},
      {"VBRI cut inside its 4th frame", (vbri + frames(stereo, 5, 417, 1)).substr(0, 417 * 4 + 100),
       3 * 1152 / 44100.0, true},
      {"100 bytes of a long file", info(1000).substr(0, 100), 0, true},
      {"a tag frame and nothing else", info(1000), 0, true},
      {"no tag, last frame cut", frames(stereo, 5, 417, 1).substr(0, 417 * 5 - 10),
       4 * 1152 / 44100.0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    bool cutShort = !c.cutShort;
    EXPECT_NEAR(soundLengthOf(c.bytes, &cutShort).value_or(-1), c.seconds, 1e-9);
    if (c.seconds >= 0) {
      EXPECT_EQ(cutShort, c.cutShort);
    }
  }
}

std::string wav(uint16_t channels, uint32_t rate, uint16_t bits, uint32_t dataBytes,
                size_t present) {
  std::string fmt = le16(1) + le16(channels) + le32(rate) + le32(rate * channels * bits / 8) +
                    le16(uint16_t(channels * bits / 8)) + le16(bits);
  std::string list = "LIST" + le32(5) + "INFOx" + '\0';  // an odd-sized chunk, padded
  return "RIFF" + le32(uint32_t(36 + list.size() + present)) + "WAVE" + "fmt " + le32(16) + fmt +
         list + "data" + le32(dataBytes) + std::string(present, '\0');
}

TEST(SoundLength, ReadsWavHeaders) {
  EXPECT_NEAR(soundLengthOf(wav(2, 44100, 16, 44100, 44100)).value_or(-1), 0.25, 1e-9);
  EXPECT_NEAR(soundLengthOf(wav(1, 8000, 8, 4000, 4000)).value_or(-1), 0.5, 1e-9);
  // Cut short, or streamed with an unknown size: only the bytes present play.
  EXPECT_NEAR(soundLengthOf(wav(1, 8000, 8, 0xFFFFFFFF, 2000)).value_or(-1), 0.25, 1e-9);
}

TEST(SoundLength, AnythingElseHasNoLength) {
  const std::string cases[] = {
      "",
      "not a sound at all",
      std::string(5000, '\xFF'),  // sync bits everywhere, but no valid header
      "\x89PNG\r\n\x1a\n" + std::string(100, '\0'),
      "RIFF" + le32(4) + "WAVE",                                             // no chunks
      "RIFF" + le32(20) + "WAVE" + "data" + le32(8) + std::string(8, '\0'),  // data before fmt
      std::string("ID3\x03\x00\x00\x7F\x7F\x7F\x7F", 10),  // a tag claiming 256 MB, then nothing
  };
  for (const std::string& bytes : cases) EXPECT_FALSE(soundLengthOf(bytes)) << bytes.substr(0, 20);
  EXPECT_FALSE(soundFileLength("/nonexistent/sound.mp3"));
}

#ifdef BW_HAVE_LAME
// Half a second of tone through the encoder our asset generator uses, with its Info/Xing frame
// written over the placeholder the encoder leaves at the front.
std::string encodeHalfSecond(bool variableBitrate) {
  lame_t lame = lame_init();
  lame_set_in_samplerate(lame, 44100);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  if (variableBitrate) {
    lame_set_VBR(lame, vbr_default);
  } else {
    lame_set_brate(lame, 64);
  }
  lame_set_bWriteVbrTag(lame, 1);
  lame_init_params(lame);
  std::vector<short> pcm(22050);
  for (size_t i = 0; i < pcm.size(); ++i) pcm[i] = short((i % 100) * 300);
  std::vector<unsigned char> out(100000);
  int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), int(pcm.size()), out.data(),
                             int(out.size()));
  n += lame_encode_flush(lame, out.data() + n, int(out.size()) - n);
  unsigned char tag[4096];
  size_t tagBytes = lame_get_lametag_frame(lame, tag, sizeof tag);
  std::copy(tag, tag + tagBytes, out.begin());
  lame_close(lame);
  return std::string(out.begin(), out.begin() + n);
}

TEST(SoundLength, ReadsTheEncodersOwnFiles) {
  // The encoder's delay and padding, recorded in its tag, are not part of the sound.
  const double oneSample = 1.0 / 44100;
  EXPECT_NEAR(soundLengthOf(encodeHalfSecond(false)).value_or(-1), 0.5, oneSample);
  EXPECT_NEAR(soundLengthOf(encodeHalfSecond(true)).value_or(-1), 0.5, oneSample);
}
#endif

}  // namespace
}  // namespace bw
