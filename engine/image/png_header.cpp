// The size of a PNG file from its first 24 bytes, the same for both decoders: the signature
// (8 bytes), then the header chunk's length, type, width and height.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "engine/image/png.h"

namespace bw {
namespace {

constexpr size_t kHeaderBytes = 24;
constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t bigEndian32(const uint8_t* p) {
  // Each byte is widened before its shift, since a bare uint8_t would become a signed int and a
  // first byte of 0x80 or more would overflow it. Bytes 00 00 02 80 give 2 * 256 + 128 = 640.
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

}  // namespace

std::string pngHeaderProblem(const uint8_t* bytes, size_t size, int& width, int& height) {
  if (size == 0) return "is empty";
  // A file shorter than the signature is compared only as far as it goes, so three matching bytes
  // are reported as cut short, not as some other format.
  if (std::memcmp(bytes, kSignature, std::min(size, sizeof kSignature)) != 0) return "is not a PNG";
  if (size < kHeaderBytes) return "is cut short before its size";
  if (std::memcmp(bytes + 12, "IHDR", 4) != 0) return "is a damaged PNG (no header chunk)";
  const uint32_t w = bigEndian32(bytes + 16);
  const uint32_t h = bigEndian32(bytes + 20);
  if (!isAcceptedPictureSize(w, h)) {
    return "claims " + std::to_string(w) + "x" + std::to_string(h) + " pixels (at most " +
           std::to_string(kMaxPictureSide) + "x" + std::to_string(kMaxPictureSide) + ")";
  }
  // Written only once every test has passed, so a failure leaves the caller's values as they were.
  width = int(w);
  height = int(h);
  return {};
}

bool readPngSize(const std::string& path, int& width, int& height, std::string* problem) {
  uint8_t header[kHeaderBytes];
  size_t read = 0;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file) {
    read = std::fread(header, 1, sizeof header, file);
    std::fclose(file);
  }
  // A short read needs no test of its own: the real count goes along, and the unfilled rest of the
  // buffer is not looked at.
  std::string why = file ? pngHeaderProblem(header, read, width, height) : "cannot be opened";
  if (problem) *problem = why;
  return why.empty();
}

bool isAcceptedPictureSize(uint64_t width, uint64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}

}  // namespace bw
