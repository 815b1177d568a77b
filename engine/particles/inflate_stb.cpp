// Inflating embedded particle pictures with stb's inflater, for the web build, which has no zlib
// of its own (see engine/image/png_stb.cpp, which holds stb's code). The gzip wrapper is read
// here; its trailing checksum and length are not checked, as the PNG inside has checksums of
// its own.
#include <stb/stb_image.h>

#include <cstdint>
#include <cstdlib>

#include "engine/particles/particle_config.h"

namespace bw {
namespace {

// The offset of the deflate data inside a gzip member, or 0 when the header is broken.
size_t gzipDataOffset(std::string_view data) {
  if (data.size() < 18 || uint8_t(data[0]) != 0x1f || uint8_t(data[1]) != 0x8b || data[2] != 8)
    return 0;
  const uint8_t flags = uint8_t(data[3]);
  size_t at = 10;
  if (flags & 4) {  // extra field
    if (at + 2 > data.size()) return 0;
    at += 2 + (uint8_t(data[at]) | uint8_t(data[at + 1]) << 8);
  }
  for (uint8_t zeroEnded : {uint8_t(8), uint8_t(16)}) {  // file name, comment
    if (!(flags & zeroEnded)) continue;
    while (at < data.size() && data[at] != 0) ++at;
    ++at;
  }
  if (flags & 2) at += 2;  // header checksum
  return at < data.size() ? at : 0;
}

}  // namespace

bool inflateData(std::string_view data, size_t limit, std::string& out) {
  out.clear();
  const bool gzip = data.size() >= 2 && uint8_t(data[0]) == 0x1f && uint8_t(data[1]) == 0x8b;
  const size_t offset = gzip ? gzipDataOffset(data) : 0;
  if (gzip && offset == 0) return false;
  const std::string_view deflated = data.substr(offset);
  int length = 0;
  char* inflated = stbi_zlib_decode_malloc_guesssize_headerflag(
      deflated.data(), int(deflated.size()), 16384, &length, gzip ? 0 : 1);
  if (!inflated) return false;
  const bool fits = size_t(length) <= limit;
  if (fits) out.assign(inflated, size_t(length));
  std::free(inflated);
  return fits;
}

}  // namespace bw
