/*
 * Turns an EmitterConfig into property list text. toPlist hands the settings one after another to
 * a PlistBody, which appends a key and a value element for each to one growing string, and then
 * wraps that string in the XML header and the dict element. An embedded texture takes a longer
 * path: its bytes go through gzip, then base64, and enter as an ordinary string value.
 */
#include "tools/artgen/particles/plist_writer.h"

#include <zlib.h>

#include <charconv>
#include <cstdio>

namespace artgen {
namespace {

// Shortest round-trip form, independent of the locale.
std::string number(double v) {
  // The shortest form of a double takes at most 24 characters, so the buffer is large enough and
  // the error code is not looked at.
  char text[32];
  auto result = std::to_chars(text, text + sizeof text, v);
  std::string s(text, result.ptr);
  // A whole number comes out without a point, so 90 becomes 90.0. 0.2 already has its point, and
  // 100000 comes out as 1e+05, where an added .0 would spoil the exponent.
  if (s.find_first_of(".e") == std::string::npos && s != "inf" && s != "-inf" && s != "nan")
    s += ".0";
  return s;
}

// Collects the inside of the dict in call order. It does not look for repeated keys, so each key
// must be added once.
class PlistBody {
 public:
  void real(const char* key, double v) { entry(key, "<real>" + number(v) + "</real>"); }
  void integer(const char* key, int v) {
    entry(key, "<integer>" + std::to_string(v) + "</integer>");
  }
  void string(const char* key, const std::string& v) {
    entry(key, "<string>" + escaped(v) + "</string>");
  }
  // Splits a colour into four reals whose keys extend the prefix: startColor gives startColorRed,
  // startColorGreen, startColorBlue and startColorAlpha.
  void colour(const char* prefix, const ParticleColour& c) {
    real((std::string(prefix) + "Red").c_str(), c.r);
    real((std::string(prefix) + "Green").c_str(), c.g);
    real((std::string(prefix) + "Blue").c_str(), c.b);
    real((std::string(prefix) + "Alpha").c_str(), c.a);
  }
  const std::string& text() const { return text_; }

 private:
  // A dict pairs each key with the element after it, so both are appended together. Only the key
  // is escaped here; the value arrives as finished markup.
  void entry(const std::string& key, const std::string& value) {
    text_ += "\t<key>" + escaped(key) + "</key>\n\t" + value + "\n";
  }
  // Works character by character, so the ampersands it writes are not escaped again.
  static std::string escaped(const std::string& s) {
    std::string out;
    for (char c : s) {
      if (c == '&')
        out += "&amp;";
      else if (c == '<')
        out += "&lt;";
      else if (c == '>')
        out += "&gt;";
      else
        out += c;
    }
    return out;
  }
  std::string text_;
};

}  // namespace

std::string base64(const std::vector<unsigned char>& bytes) {
  static const char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  // Every started group of three bytes gives four characters: 4 bytes need (4 + 2) / 3 * 4 = 8.
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    // Missing bytes of the last group stay zero bits. The single byte 77 gives the six-bit values
    // 19 and 16, then two padding signs: TQ==.
    unsigned v = bytes[i] << 16;
    if (i + 1 < bytes.size()) v |= bytes[i + 1] << 8;
    if (i + 2 < bytes.size()) v |= bytes[i + 2];
    out += kAlphabet[v >> 18 & 63];
    out += kAlphabet[v >> 12 & 63];
    out += i + 1 < bytes.size() ? kAlphabet[v >> 6 & 63] : '=';
    out += i + 2 < bytes.size() ? kAlphabet[v & 63] : '=';
  }
  return out;
}

std::vector<unsigned char> gzip(const std::vector<unsigned char>& bytes) {
  z_stream z{};
  // 15 window bits + 16 asks for a gzip header; zlib writes no time or name into it.
  if (deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY) != Z_OK)
    return {};
  // With room for the worst case, a single deflate call can finish the stream; the loop that a
  // smaller buffer needs is avoided.
  std::vector<unsigned char> out(deflateBound(&z, bytes.size()) + 32);
  z.next_in = const_cast<Bytef*>(bytes.data());
  z.avail_in = static_cast<uInt>(bytes.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int rc = deflate(&z, Z_FINISH);
  // Cuts the worst-case buffer down to the bytes really produced.
  out.resize(z.total_out);
  deflateEnd(&z);
  if (rc != Z_STREAM_END) {
    std::fprintf(stderr, "artgen: could not compress an embedded particle texture\n");
    return {};
  }
  return out;
}

std::string toPlist(const EmitterConfig& c) {
  PlistBody body;
  body.integer("maxParticles", c.maxParticles);
  body.real("duration", c.duration);
  body.real("particleLifespan", c.particleLifespan);
  body.real("particleLifespanVariance", c.particleLifespanVariance);
  body.real("angle", c.angle);
  body.real("angleVariance", c.angleVariance);
  body.real("speed", c.speed);
  body.real("speedVariance", c.speedVariance);
  body.real("gravityx", c.gravityx);
  body.real("gravityy", c.gravityy);
  body.real("radialAcceleration", c.radialAcceleration);
  body.real("radialAccelVariance", c.radialAccelVariance);
  body.real("tangentialAcceleration", c.tangentialAcceleration);
  body.real("tangentialAccelVariance", c.tangentialAccelVariance);
  body.real("startParticleSize", c.startParticleSize);
  body.real("startParticleSizeVariance", c.startParticleSizeVariance);
  body.real("finishParticleSize", c.finishParticleSize);
  body.real("finishParticleSizeVariance", c.finishParticleSizeVariance);
  body.real("rotationStart", c.rotationStart);
  body.real("rotationStartVariance", c.rotationStartVariance);
  body.real("rotationEnd", c.rotationEnd);
  body.real("rotationEndVariance", c.rotationEndVariance);
  body.colour("startColor", c.startColor);
  body.colour("startColorVariance", c.startColorVariance);
  body.colour("finishColor", c.finishColor);
  body.colour("finishColorVariance", c.finishColorVariance);
  body.real("sourcePositionx", c.sourcePositionx);
  body.real("sourcePositiony", c.sourcePositiony);
  body.real("sourcePositionVariancex", c.sourcePositionVariancex);
  body.real("sourcePositionVariancey", c.sourcePositionVariancey);
  body.integer("emitterType", c.emitterType);
  body.real("maxRadius", c.maxRadius);
  body.real("maxRadiusVariance", c.maxRadiusVariance);
  body.real("minRadius", c.minRadius);
  body.real("rotatePerSecond", c.rotatePerSecond);
  body.real("rotatePerSecondVariance", c.rotatePerSecondVariance);
  body.integer("blendFuncSource", c.blendFuncSource);
  body.integer("blendFuncDestination", c.blendFuncDestination);
  // A negative rate is left out just as zero is.
  if (c.emissionRate > 0) body.real("emissionRate", c.emissionRate);
  body.integer("positionType", c.positionType);
  body.string("textureFileName", c.textureFileName);
  // Compression comes first because its output is binary, and base64 then makes it text that XML
  // can hold. Without picture bytes the key is left out and only the file name names the texture.
  if (!c.textureImageData.empty())
    body.string("textureImageData", base64(gzip(c.textureImageData)));
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<!DOCTYPE plist SYSTEM \"PropertyList-1.0.dtd\">\n"
         "<plist version=\"1.0\">\n<dict>\n" +
         body.text() + "</dict>\n</plist>\n";
}

}  // namespace artgen
