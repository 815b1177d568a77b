#include "tools/artgen/sound/mp3_encoder.h"

#include <lame/lame.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace artgen {
namespace {

// CRC-16 as the LAME header uses it (polynomial 0x8005, reflected).
uint16_t crc16(const unsigned char* data, size_t size) {
  uint16_t crc = 0;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0xA001 : crc >> 1;
  }
  return crc;
}

// Offset of the LAME extension inside the Info frame, or 0 if the frame does not have one.
size_t lameExtensionOffset(const std::vector<unsigned char>& frame) {
  if (frame.size() < 4 || frame[0] != 0xFF || (frame[1] & 0xE0) != 0xE0) return 0;
  bool mpeg1 = (frame[1] & 0x18) == 0x18;
  bool mono = (frame[3] & 0xC0) == 0xC0;
  size_t info = 4 + (mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17));
  if (frame.size() < info + 8) return 0;
  if (std::memcmp(&frame[info], "Info", 4) != 0 && std::memcmp(&frame[info], "Xing", 4) != 0)
    return 0;
  unsigned flags = frame[info + 7];
  size_t lame = info + 8 + (flags & 1 ? 4 : 0) + (flags & 2 ? 4 : 0) + (flags & 4 ? 100 : 0) +
                (flags & 8 ? 4 : 0);
  if (frame.size() < lame + 36) return 0;
  return lame;
}

// Adds extra samples to the delay and padding recorded in the LAME header and renews its CRC.
// The header's own CRC is checked first, so a frame of an unexpected layout is left untouched.
bool extendDelayAndPadding(std::vector<unsigned char>& frame, int extraDelay, int extraPadding) {
  size_t lame = lameExtensionOffset(frame);
  if (lame == 0) return false;
  unsigned char* crcBytes = &frame[lame + 34];
  uint16_t stored = static_cast<uint16_t>(crcBytes[0] << 8 | crcBytes[1]);
  if (crc16(frame.data(), lame + 34) != stored) return false;

  unsigned char* field = &frame[lame + 21];
  int delay = field[0] << 4 | field[1] >> 4;
  int padding = (field[1] & 0x0F) << 8 | field[2];
  delay += extraDelay;
  padding += extraPadding;
  if (delay > 0xFFF || padding > 0xFFF) return false;
  field[0] = static_cast<unsigned char>(delay >> 4);
  field[1] = static_cast<unsigned char>((delay & 0x0F) << 4 | padding >> 8);
  field[2] = static_cast<unsigned char>(padding & 0xFF);

  uint16_t crc = crc16(frame.data(), lame + 34);
  crcBytes[0] = static_cast<unsigned char>(crc >> 8);
  crcBytes[1] = static_cast<unsigned char>(crc & 0xFF);
  return true;
}

// The loop with kLoopContextSamples of its end before it and of its start after it.
synth::Samples withLoopContext(const synth::Samples& pcm, int context) {
  synth::Samples out;
  out.reserve(pcm.size() + 2 * context);
  out.insert(out.end(), pcm.end() - context, pcm.end());
  out.insert(out.end(), pcm.begin(), pcm.end());
  out.insert(out.end(), pcm.begin(), pcm.begin() + context);
  return out;
}

}  // namespace

std::vector<unsigned char> encodeMp3(const synth::Samples& pcm, const Mp3Options& options) {
  int context = options.loop ? std::min<int>(kLoopContextSamples, static_cast<int>(pcm.size())) : 0;
  synth::Samples input = context ? withLoopContext(pcm, context) : pcm;

  lame_global_flags* lame = lame_init();
  if (!lame) return {};
  lame_set_num_channels(lame, 1);
  lame_set_in_samplerate(lame, synth::kSampleRate);
  lame_set_out_samplerate(lame, synth::kSampleRate);
  lame_set_mode(lame, MONO);
  lame_set_VBR(lame, vbr_off);
  lame_set_brate(lame, options.bitrateKbps);
  lame_set_quality(lame, 2);
  lame_set_bWriteVbrTag(lame, 1);
  // A loop's every frame stands on its own: a player that jumps back to the start finds no
  // frame that borrows bits from one it has not read.
  if (options.loop) lame_set_disable_reservoir(lame, 1);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    return {};
  }

  std::vector<unsigned char> out(input.size() * 5 / 4 + 7200 + 4 * 1152);
  int written = lame_encode_buffer_ieee_float(lame, input.data(), nullptr,
                                              static_cast<int>(input.size()), out.data(),
                                              static_cast<int>(out.size()));
  int flushed = written < 0 ? -1
                            : lame_encode_flush(lame, out.data() + written,
                                                static_cast<int>(out.size()) - written);
  if (written < 0 || flushed < 0) {
    lame_close(lame);
    return {};
  }
  out.resize(written + flushed);

  // The encoder leaves room for the Info frame at the start; it is complete only now.
  std::vector<unsigned char> tag(2880);
  tag.resize(lame_get_lametag_frame(lame, tag.data(), tag.size()));
  lame_close(lame);
  if (tag.empty() || tag.size() > out.size()) return {};
  if (context && !extendDelayAndPadding(tag, context, context))
    std::fprintf(stderr, "artgen: could not record the loop's seams in the MP3 header\n");
  std::copy(tag.begin(), tag.end(), out.begin());
  return out;
}

}  // namespace artgen
