/*
 * Turns the text of a particle file into a ParticleConfig. Loading from disk passes the text to
 * the parser, and the parsed dictionary goes through three passes, for emission, motion and looks,
 * that share one KeyReader and fill one local config. An embedded picture is then unpacked in
 * steps: base64 to bytes, inflating unless the bytes are already a PNG, and decoding into a shared
 * image. Odd numbers are clamped or ignored, while a value that is no dictionary or a broken
 * picture fails the whole read with a reason in the error string.
 */
#include "engine/particles/particle_config.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/particles/plist.h"

namespace bw {

namespace {

// Far beyond any effect the game shows; keeps a corrupt count from exhausting memory.
constexpr int kMaxParticleLimit = 10000;
// An embedded picture larger than this once inflated is treated as broken.
constexpr size_t kMaxEmbeddedBytes = 16u << 20;

// Reads the particle file's keys into a config, leaving defaults where a key is missing or not a
// number.
class KeyReader {
 public:
  explicit KeyReader(const PlistValue& dict) : dict_(dict) {}

  void read(const char* key, float& field) const {
    double value = 0;
    if (const PlistValue* v = dict_.find(key); v && v->toNumber(value)) {
      // Clamped while still a double, so a huge number in the file ends as 1e9 and cannot become
      // infinity in the float.
      field = float(std::clamp(value, -1e9, 1e9));
    }
  }

  void read(const char* key, int& field, int low, int high) const {
    double value = 0;
    if (const PlistValue* v = dict_.find(key); v && v->toNumber(value)) {
      // The clamp must come before the cast, because converting a double outside the range of int
      // is undefined. The cast drops the fraction, so 2.7 reads as 2.
      field = int(std::clamp(value, double(low), double(high)));
    }
  }

  void read(const char* key, bool& field) const {
    double value = 0;
    if (const PlistValue* v = dict_.find(key); v && v->toNumber(value)) field = value != 0;
  }

  void read(const char* x, const char* y, ParticlePoint& field) const {
    read(x, field.x);
    read(y, field.y);
  }

  // Four keys named prefix + "Red", "Green", "Blue", "Alpha".
  void read(const std::string& prefix, ParticleColor& field) const {
    read((prefix + "Red").c_str(), field.r);
    read((prefix + "Green").c_str(), field.g);
    read((prefix + "Blue").c_str(), field.b);
    read((prefix + "Alpha").c_str(), field.a);
  }

  // Takes only 0, 1 and 0x0300 to 0x0308 as blend factors; any other number leaves the field at
  // its default. The start value of -1 stands for a missing key, and the clamp keeps strays
  // outside the known set: 70000 becomes 0xFFFF and is ignored.
  void readBlend(const char* key, uint32_t& field) const {
    int value = -1;
    read(key, value, -1, 0xFFFF);
    const bool known = value == 0 || value == 1 || (value >= 0x0300 && value <= 0x0308);
    if (known) field = uint32_t(value);
  }

  // Null both for a missing key and for a value that is not a string, so callers need a single
  // test.
  const PlistValue* text(const char* key) const {
    const PlistValue* v = dict_.find(key);
    return v && v->type() == PlistValue::Type::String ? v : nullptr;
  }

  bool has(const char* key) const { return dict_.find(key) != nullptr; }

 private:
  const PlistValue& dict_;
};

void readEmission(const KeyReader& keys, ParticleConfig& c) {
  int type = 0;
  keys.read("emitterType", type, 0, 1);
  // The clamp to 0..1 above is what makes this cast name a real enumerator; a new emitter type
  // needs a wider range there.
  c.emitterType = EmitterType(type);
  keys.read("maxParticles", c.maxParticles, 0, kMaxParticleLimit);
  keys.read("duration", c.duration);
  // Every negative duration becomes the one value the emitter compares against exactly; a stray -2
  // would otherwise end emission after the first update.
  if (c.duration < 0) c.duration = kEndless;
  int position = 0;
  keys.read("positionType", position, 0, 2);
  c.positionType = PositionType(position);
  keys.read("particleLifespan", c.life);
  keys.read("particleLifespanVariance", c.lifeVariance);
  c.life = std::max(c.life, 0.0f);
  keys.read("angle", c.angle);
  keys.read("angleVariance", c.angleVariance);
  keys.read("sourcePositionx", "sourcePositiony", c.sourcePosition);
  keys.read("sourcePositionVariancex", "sourcePositionVariancey", c.sourcePositionVariance);
  // Without an explicit rate the emitter keeps its pool full: one particle per slot per life.
  c.emissionRate = c.life > 0 ? float(c.maxParticles) / c.life : 0;
  // The computed rate needs the final life and particle count, so both are read and clamped before
  // it: 100 particles living 2 seconds give 50 a second. A rate in the file replaces it.
  keys.read("emissionRate", c.emissionRate);
  c.emissionRate = std::max(c.emissionRate, 0.0f);
}

void readMotion(const KeyReader& keys, ParticleConfig& c) {
  keys.read("speed", c.speed);
  keys.read("speedVariance", c.speedVariance);
  keys.read("gravityx", "gravityy", c.gravity);
  keys.read("radialAcceleration", c.radialAcceleration);
  keys.read("radialAccelVariance", c.radialAccelerationVariance);
  keys.read("tangentialAcceleration", c.tangentialAcceleration);
  keys.read("tangentialAccelVariance", c.tangentialAccelerationVariance);
  keys.read("rotationIsDir", c.rotationIsDirection);

  // Particles of a radius emitter travel from the file's maximum radius to its minimum, hence max
  // fills the start and min the end. These keys are read whatever the emitter type is.
  keys.read("maxRadius", c.startRadius);
  keys.read("maxRadiusVariance", c.startRadiusVariance);
  keys.read("minRadius", c.endRadius);
  keys.read("minRadiusVariance", c.endRadiusVariance);
  keys.read("rotatePerSecond", c.rotatePerSecond);
  keys.read("rotatePerSecondVariance", c.rotatePerSecondVariance);
}

void readLooks(const KeyReader& keys, ParticleConfig& c) {
  keys.read("startParticleSize", c.startSize);
  keys.read("startParticleSizeVariance", c.startSizeVariance);
  // A finish size of -1 means "stay at the start size".
  keys.read("finishParticleSize", c.endSize);
  keys.read("finishParticleSizeVariance", c.endSizeVariance);
  if (c.endSize == -1) c.endSize = c.startSize, c.endSizeVariance = c.startSizeVariance;
  keys.read("rotationStart", c.startSpin);
  keys.read("rotationStartVariance", c.startSpinVariance);
  keys.read("rotationEnd", c.endSpin);
  keys.read("rotationEndVariance", c.endSpinVariance);

  keys.read("startColor", c.startColor);
  keys.read("startColorVariance", c.startColorVariance);
  keys.read("finishColor", c.endColor);
  keys.read("finishColorVariance", c.endColorVariance);

  keys.readBlend("blendFuncSource", c.blendSource);
  keys.readBlend("blendFuncDestination", c.blendDestination);
}

bool startsWithPngSignature(const std::string& bytes) {
  return bytes.size() >= 8 && std::memcmp(bytes.data(), "\x89PNG\r\n\x1a\n", 8) == 0;
}

// textureImageData: a PNG, usually gzipped, in base64.
bool readEmbeddedTexture(const std::string& base64, ParticleConfig& c, std::string& error) {
  std::string packed;
  if (!decodeBase64(base64, packed)) {
    error = "textureImageData is not base64";
    return false;
  }
  std::string png;
  // Bytes that already begin as a PNG skip the inflater, which expects a gzip or zlib wrapper.
  if (startsWithPngSignature(packed)) {
    png = std::move(packed);
  } else if (!inflateData(packed, kMaxEmbeddedBytes, png)) {
    error = "textureImageData does not inflate";
    return false;
  }
  auto image = std::make_shared<Image>();
  if (!decodePngMemory(reinterpret_cast<const uint8_t*>(png.data()), png.size(), *image)) {
    error = "textureImageData is not a PNG";
    return false;
  }
  c.embeddedTexture = std::move(image);
  return true;
}

}  // namespace

bool readParticleConfig(const PlistValue& dict, ParticleConfig& out, std::string& error) {
  if (!dict.isDict()) {
    error = "not a dictionary";
    return false;
  }
  // Filled on the side and moved to the caller at the end, so a broken picture leaves the caller's
  // config untouched.
  ParticleConfig c;
  const KeyReader keys(dict);
  readEmission(keys, c);
  readMotion(keys, c);
  readLooks(keys, c);
  if (const PlistValue* name = keys.text("textureFileName")) c.textureFileName = name->text();
  if (const PlistValue* data = keys.text("textureImageData"); data && !data->text().empty()) {
    if (!readEmbeddedTexture(data->text(), c, error)) return false;
  }
  out = std::move(c);
  error.clear();
  return true;
}

bool parseParticleConfig(std::string_view text, ParticleConfig& out, std::string& error) {
  PlistValue root;
  if (!parsePlist(text, root, error)) return false;
  return readParticleConfig(root, out, error);
}

bool loadParticleConfig(const std::string& path, ParticleConfig& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "missing";
    return false;
  }
  const std::string text{std::istreambuf_iterator<char>(in), {}};
  if (in.bad()) {
    error = "unreadable";
    return false;
  }
  return parseParticleConfig(text, out, error);
}

// Gathers six bits a character and writes a byte whenever eight are waiting. Missing padding is
// accepted, and after a failure the output may hold the bytes decoded so far.
bool decodeBase64(std::string_view text, std::string& out) {
  out.clear();
  out.reserve(text.size() / 4 * 3);
  uint32_t bits = 0;
  int bitCount = 0;
  int padding = 0;
  for (const char c : text) {
    int value;
    if (c >= 'A' && c <= 'Z')
      value = c - 'A';
    else if (c >= 'a' && c <= 'z')
      value = c - 'a' + 26;
    else if (c >= '0' && c <= '9')
      value = c - '0' + 52;
    else if (c == '+')
      value = 62;
    else if (c == '/')
      value = 63;
    else if (c == '=') {
      ++padding;
      continue;
    } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t')
      continue;
    else
      return false;
    if (padding > 0) return false;  // data after padding
    // For "TWE=" the values 19, 22 and 4 arrive: after two characters 12 bits are held and the top
    // eight give 77 ('M'), after the third 10 bits are held and give 97 ('a'), and the two left
    // over are dropped. Old bits shifted out at the top do no harm, as the mask below takes only
    // the eight wanted.
    bits = (bits << 6) | uint32_t(value);
    bitCount += 6;
    if (bitCount >= 8) {
      bitCount -= 8;
      out += char((bits >> bitCount) & 0xFF);
    }
  }
  // A lone trailing character (six bits) cannot end a byte; padding is at most two characters.
  return bitCount != 6 && padding <= 2;
}

}  // namespace bw
