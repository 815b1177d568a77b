// Inflating embedded particle pictures with zlib.
#include <zlib.h>

#include <algorithm>
#include <cstdint>

#include "engine/particles/particle_config.h"

namespace bw {

bool inflateData(std::string_view data, size_t limit, std::string& out) {
  out.clear();
  z_stream stream{};
  // 15 + 32: accept a zlib or a gzip header.
  if (inflateInit2(&stream, 15 + 32) != Z_OK) return false;
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = uInt(std::min(data.size(), size_t(UINT32_MAX)));
  char chunk[16384];
  int result = Z_OK;
  // Z_OK means more output may follow. Truncated input makes inflate return Z_BUF_ERROR once it
  // can get no further, so the loop ends instead of spinning.
  while (result == Z_OK) {
    stream.next_out = reinterpret_cast<Bytef*>(chunk);
    stream.avail_out = sizeof chunk;
    result = inflate(&stream, Z_NO_FLUSH);
    const size_t produced = sizeof chunk - stream.avail_out;
    // Checked before appending, so `out` never grows past `limit`; exactly `limit` bytes still
    // pass. The break leads to inflateEnd and the clearing below.
    if (out.size() + produced > limit) {
      result = Z_MEM_ERROR;
      break;
    }
    out.append(chunk, produced);
  }
  inflateEnd(&stream);
  if (result != Z_STREAM_END) out.clear();
  return result == Z_STREAM_END;
}

}  // namespace bw
