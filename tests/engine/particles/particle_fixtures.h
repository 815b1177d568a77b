#pragma once
// Small builders for particle-file tests: plist text from key/value pairs, and the gzip and
// base64 wrapping of an embedded picture, the way designer tools save it.
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/image/png.h"

namespace bw::testing {

inline std::string fixturePath(const std::string& name) {
  return std::string(BW_SOURCE_DIR) + "/tests/engine/particles/fixtures/" + name;
}

inline std::string readText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

inline void writeText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A plist dictionary; values are written as <real> unless they start with '<' (a whole element).
inline std::string plistWith(const std::vector<std::pair<std::string, std::string>>& entries) {
  std::string text =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n";
  for (const auto& [key, value] : entries) {
    text += "  <key>" + key + "</key>\n  ";
    text += value.starts_with("<") ? value : "<real>" + value + "</real>";
    text += "\n";
  }
  return text + "</dict>\n</plist>\n";
}

// A one-particle-a-frame effect with no spread: easy to predict.
inline std::vector<std::pair<std::string, std::string>> steadyEffect() {
  return {{"maxParticles", "100"}, {"duration", "-1"},       {"particleLifespan", "1"},
          {"emissionRate", "60"},  {"speed", "60"},          {"startParticleSize", "10"},
          {"startColorRed", "1"},  {"startColorAlpha", "1"}, {"finishColorAlpha", "1"}};
}

inline std::string pngBytes(const Image& image) {
  const std::string path = std::filesystem::temp_directory_path() /
                           ("bw_particles_fixture_" + std::to_string(::getpid()) + ".png");
  savePngRgba(path, image);
  std::string bytes = readText(path);
  std::remove(path.c_str());
  return bytes;
}

// windowBits 15 + 16 writes a gzip stream, 15 alone a zlib stream.
inline std::string deflated(const std::string& data, bool gzip) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, gzip ? 15 + 16 : 15, 8, Z_DEFAULT_STRATEGY);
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

inline std::string base64(const std::string& data) {
  static const char* digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < data.size(); i += 3) {
    uint32_t group = uint32_t(uint8_t(data[i])) << 16;
    if (i + 1 < data.size()) group |= uint32_t(uint8_t(data[i + 1])) << 8;
    if (i + 2 < data.size()) group |= uint8_t(data[i + 2]);
    out += digits[(group >> 18) & 63];
    out += digits[(group >> 12) & 63];
    out += i + 1 < data.size() ? digits[(group >> 6) & 63] : '=';
    out += i + 2 < data.size() ? digits[group & 63] : '=';
    if (out.size() % 77 == 76) out += '\n';  // tools wrap long lines
  }
  return out;
}

// A 2x2 picture with four distinct pixels.
inline Image smallPicture() {
  return Image{2, 2, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 64, 255, 255, 255, 0}};
}

}  // namespace bw::testing
