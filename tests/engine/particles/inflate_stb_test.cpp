// The web build's inflater for embedded particle pictures, fed what zlib writes: gzip and zlib
// wrappers, a limit, and data that is cut short or not compressed at all.
#include <gtest/gtest.h>
#include <zlib.h>

#include <string>

#include "engine/particles/particle_config.h"

namespace bw {
namespace {

std::string deflated(const std::string& data, bool gzip) {
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
  std::string out(deflateBound(&stream, uLong(data.size())) + 32, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = uInt(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

TEST(InflateStb, ReadsGzipAndZlibWithinTheLimit) {
  std::string big;
  for (int i = 0; i < 20000; ++i) big += std::to_string(i * 7919 % 1000);
  for (bool gzip : {true, false}) {
    SCOPED_TRACE(gzip ? "gzip" : "zlib");
    std::string out;
    EXPECT_TRUE(inflateData(deflated(big, gzip), big.size(), out));
    EXPECT_EQ(out, big);
    EXPECT_FALSE(inflateData(deflated(big, gzip), big.size() - 1, out));
    EXPECT_TRUE(out.empty());
  }
}

TEST(InflateStb, RefusesWhatDoesNotInflate) {
  const std::string gz = deflated(std::string(5000, 'q'), true);
  for (const std::string& broken :
       {std::string(), std::string("hello"), gz.substr(0, 9), gz.substr(0, gz.size() / 2)}) {
    std::string out = "left over";
    EXPECT_FALSE(inflateData(broken, 1 << 20, out)) << broken.size();
    EXPECT_TRUE(out.empty());
  }
}

}  // namespace
}  // namespace bw
