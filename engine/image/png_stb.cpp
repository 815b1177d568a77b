// PNG files through the stb headers, for the web build: the browser's toolchain has no libpng of
// its own, and Debian's header-only stb compiles there as it is, with nothing to fetch while
// building. The same contract as png.cpp (libpng): pictures larger than the same limit are
// broken files, failures return false and log nothing, saves are atomic.
#include "engine/image/png.h"

#include <cstdio>
#include <cstring>
#include <vector>

#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_SIMD
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STBI_WRITE_NO_STDIO
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace bw {
namespace {

bool readWhole(const std::string& path, std::vector<uint8_t>& out) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  uint8_t buf[65536];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, file)) > 0) out.insert(out.end(), buf, buf + n);
  const bool ok = !std::ferror(file);
  std::fclose(file);
  return ok;
}

uint32_t bigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

uint32_t crc32(const uint8_t* data, size_t size) {
  static const std::vector<uint32_t> table = [] {
    std::vector<uint32_t> t(256);
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  uint32_t c = 0xffffffffu;
  for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xff] ^ (c >> 8);
  return c ^ 0xffffffffu;
}

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// What libpng checks and stb does not: the signature, every chunk whole with its checksum, IHDR
// first and IEND last. So a truncated or damaged file is a broken file here too.
bool wellFormed(const uint8_t* data, size_t size) {
  if (size < 8 || std::memcmp(data, kSignature, 8) != 0) return false;
  size_t at = 8;
  bool first = true;
  while (at + 12 <= size) {
    const uint32_t length = bigEndian32(data + at);
    if (length > size - at - 12) return false;
    const uint8_t* type = data + at + 4;
    if (first && std::memcmp(type, "IHDR", 4) != 0) return false;
    first = false;
    if (crc32(type, length + 4) != bigEndian32(type + 4 + length)) return false;
    at += 12 + length;
    if (std::memcmp(type, "IEND", 4) == 0) return true;
  }
  return false;
}

void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

// Encodes into a temporary file next to `path`, then renames it over `path`.
bool savePng(const std::string& path, const Image& image, int channels) {
  if (image.width <= 0 || image.height <= 0 ||
      image.rgba.size() < size_t(image.width) * image.height * 4) {
    return false;
  }
  std::vector<uint8_t> pixels;
  if (channels == 4) {
    pixels = image.rgba;
  } else {
    pixels.reserve(size_t(image.width) * image.height * 3);
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4)
      pixels.insert(pixels.end(), image.rgba.begin() + long(i), image.rgba.begin() + long(i) + 3);
  }
  std::vector<uint8_t> encoded;
  if (!stbi_write_png_to_func(appendBytes, &encoded, image.width, image.height, channels,
                              pixels.data(), image.width * channels)) {
    return false;
  }
  const std::string temporary = path + ".tmp";
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) return false;
  bool ok = std::fwrite(encoded.data(), 1, encoded.size(), file) == encoded.size();
  if (std::fclose(file) != 0) ok = false;
  if (ok) ok = std::rename(temporary.c_str(), path.c_str()) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

}  // namespace

bool decodePngMemory(const uint8_t* data, size_t size, Image& out) {
  out = Image{};
  int width = 0, height = 0, channels = 0;
  if (!data || size > size_t(INT32_MAX) || !wellFormed(data, size)) return false;
  const int length = int(size);
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return false;
  // The header alone decides, before stb allocates anything (see kMaxPictureSide).
  if (width <= 0 || height <= 0) return false;
  if (uint32_t(width) > kMaxPictureSide || uint32_t(height) > kMaxPictureSide) return false;
  stbi_uc* pixels = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (!pixels) return false;
  out.width = width;
  out.height = height;
  out.rgba.assign(pixels, pixels + size_t(width) * height * 4);
  stbi_image_free(pixels);
  return true;
}

bool decodePng(const std::string& path, Image& out) {
  std::vector<uint8_t> bytes;
  if (!readWhole(path, bytes)) {
    out = Image{};
    return false;
  }
  return decodePngMemory(bytes.data(), bytes.size(), out);
}

bool savePngRgb(const std::string& path, const Image& image) { return savePng(path, image, 3); }

bool savePngRgba(const std::string& path, const Image& image) { return savePng(path, image, 4); }

}  // namespace bw
