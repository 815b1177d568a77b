// The generated particle files: every name the game loads exists, is a well-formed property list
// with the emitter keys the engine reads, names a texture that exists, and two runs agree.

#include <gtest/gtest.h>
#include <unistd.h>
#include <zlib.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tools/artgen/particles/particle_files.h"
#include "tools/artgen/particles/plist_writer.h"
#include "tests/tools/artgen/artgen_fixture.h"

namespace fs = std::filesystem;

namespace {

using artgen::testing::freshDir;

// The text stays as it stands in the file, entities and all, so a test can check the element type
// first and parse the number where it needs it.
struct Value {
  std::string type;  // real, integer or string
  std::string text;
};
using Dict = std::map<std::string, Value>;

// A strict reader for the one flat dictionary a particle file holds: any other structure, an
// unknown element, a duplicate key or a number that does not parse is an error.
class PlistReader {
 public:
  explicit PlistReader(std::string xml) : xml_(std::move(xml)) {}

  // Takes the header in its fixed order, then key and value pairs up to the closing tag. On
  // failure the error is set and the dictionary keeps the pairs read before it.
  bool read(Dict& dict, std::string& error) {
    if (!skipPast("<?xml version=\"1.0\"", "?>") || !skipPast("<!DOCTYPE plist", ">") ||
        !expect("<plist version=\"1.0\">") || !expect("<dict>"))
      return fail(error, "bad header");
    // The closing tag is looked at but not consumed here. A file cut short also leaves the loop:
    // with no text left, the next key fails to match.
    while (!peek("</dict>")) {
      std::string key, type, text;
      if (!element("key", key)) return fail(error, "expected a key");
      if (!anyValue(type, text)) return fail(error, "no value for " + key);
      if (!validNumber(type, text)) return fail(error, "bad number for " + key + ": " + text);
      // An insert that finds the key present changes nothing and reports false, which is how a
      // repeated key is caught.
      if (!dict.emplace(key, Value{type, text}).second) return fail(error, "duplicate key " + key);
    }
    if (!expect("</dict>") || !expect("</plist>")) return fail(error, "bad ending");
    // White space after the closing tag, such as a final newline, is accepted; other text is not.
    skipSpace();
    if (pos_ != xml_.size()) return fail(error, "text after the plist");
    return true;
  }

 private:
  static bool fail(std::string& error, const std::string& why) {
    error = why;
    return false;
  }
  void skipSpace() {
    while (pos_ < xml_.size() && std::isspace(static_cast<unsigned char>(xml_[pos_]))) ++pos_;
  }
  // Skips white space first, so indentation between elements does not matter. The position stays
  // in front of the tag for a later call to consume.
  bool peek(const std::string& s) {
    skipSpace();
    return xml_.compare(pos_, s.size(), s) == 0;
  }
  bool expect(const std::string& s) {
    if (!peek(s)) return false;
    pos_ += s.size();
    return true;
  }
  // Whatever stands between the two markers goes unchecked, so the XML declaration may carry
  // further attributes and the document type any identifiers.
  bool skipPast(const std::string& start, const std::string& end) {
    if (!expect(start)) return false;
    size_t found = xml_.find(end, pos_);
    if (found == std::string::npos) return false;
    pos_ = found + end.size();
    return true;
  }
  // Takes the text up to the first matching closing tag. A nested element would leave a '<' in
  // that text, and the last line refuses it.
  bool element(const std::string& tag, std::string& text) {
    if (!expect("<" + tag + ">")) return false;
    size_t close = xml_.find("</" + tag + ">", pos_);
    if (close == std::string::npos) return false;
    text = xml_.substr(pos_, close - pos_);
    // The 3 counts the "</" and ">" around the tag name: for "key" the step is 3 + 3 = 6, the
    // length of "</key>".
    pos_ = close + tag.size() + 3;
    return text.find('<') == std::string::npos;
  }
  bool anyValue(std::string& type, std::string& text) {
    // The comma stores the type first and then returns whether the element itself could be read,
    // so a value with no closing tag still fails.
    for (const char* t : {"real", "integer", "string"})
      if (peek(std::string("<") + t + ">")) return type = t, element(t, text);
    return false;
  }
  // A number is valid when parsing stops at the very end of the text: "1.5" passes as a real, but
  // as an integer it stops at the point and fails.
  static bool validNumber(const std::string& type, const std::string& text) {
    if (type == "string") return true;
    // Empty text needs its own test: parsing would stop at once on the terminator and look like
    // success.
    if (text.empty()) return false;
    char* end = nullptr;
    if (type == "real")
      std::strtod(text.c_str(), &end);
    else
      std::strtol(text.c_str(), &end, 10);
    return *end == '\0';
  }

  std::string xml_;
  // Moves forward only over text that has been matched, so it stays within the string, as the
  // compare in peek requires.
  size_t pos_ = 0;
};

// Binary mode keeps picture bytes unchanged. A file that cannot be opened reads as empty text,
// which then fails the plist header or the PNG signature.
std::string readText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<unsigned char> bytesOf(const std::string& s) { return {s.begin(), s.end()}; }

// Gathers six bits per character and emits a byte once eight are waiting. For "Zg==", Z is 25 and
// g is 32, giving 1632 in 12 bits; shifted right by 4 that is 102, the letter f. The first
// character outside the alphabet, such as the padding, ends the reading.
std::vector<unsigned char> fromBase64(const std::string& text) {
  std::vector<unsigned char> out;
  unsigned bits = 0, count = 0;
  for (char c : text) {
    const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // A null character is ruled out first because strchr would find it at the alphabet's own
    // terminator.
    const char* at = c ? std::strchr(kAlphabet, c) : nullptr;
    if (!at) break;
    bits = bits << 6 | static_cast<unsigned>(at - kAlphabet);
    // Bits already emitted stay in the upper part of the number; the cast to a byte drops them.
    if ((count += 6) >= 8) out.push_back(static_cast<unsigned char>(bits >> (count -= 8)));
  }
  return out;
}

// Unpacks in a single call, so the result must fit the buffer of 1 << 20 bytes. Larger, damaged or
// truncated data does not reach the end of the stream and gives an empty result.
std::vector<unsigned char> gunzip(const std::vector<unsigned char>& in) {
  z_stream z{};
  // 15 is the largest window, and adding 16 makes zlib expect a gzip header and trailer instead of
  // its own.
  if (inflateInit2(&z, 15 + 16) != Z_OK) return {};
  std::vector<unsigned char> out(1 << 20);
  z.next_in = const_cast<Bytef*>(in.data());
  z.avail_in = static_cast<uInt>(in.size());
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  int rc = inflate(&z, Z_FINISH);
  out.resize(z.total_out);
  inflateEnd(&z);
  return rc == Z_STREAM_END ? out : std::vector<unsigned char>{};
}

// Checks the signature and that something follows it, not that the picture decodes. The size test
// also keeps the comparison inside short input.
bool isPng(const std::vector<unsigned char>& bytes) {
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() > 8 && std::equal(kSignature, kSignature + 8, bytes.begin());
}

// Every particle file the game's screens load, written out once from its description.
const std::vector<std::string> kFilesTheGameLoads = {
    "BombBlast.plist",          "Classroom_MopWaterParticle.plist", "PhaseComplete1.plist",
    "SoapBubble.plist",         "ToolCompleteParti1.plist",         "ToolCompleteParti4.plist",
    "ToolCompleteParti5.plist", "ToolCompleteParti6.plist",         "ToolCompletion.plist",
    "ToolFinish_phase1.plist",  "firework_02_yellow.plist",         "iceSpray.plist",
    "p2_milkSpilles.plist",     "shower_view1_particle.plist"};

// The keys the engine's reader takes, by value type; emissionRate and textureImageData are optional.
const std::map<std::string, std::string> kRequiredKeys = [] {
  std::map<std::string, std::string> keys;
  for (const char* k : {"maxParticles", "emitterType", "blendFuncSource", "blendFuncDestination"})
    keys[k] = "integer";
  keys["textureFileName"] = "string";
  for (const char* k : {"duration",
                        "particleLifespan",
                        "particleLifespanVariance",
                        "angle",
                        "angleVariance",
                        "speed",
                        "speedVariance",
                        "gravityx",
                        "gravityy",
                        "radialAcceleration",
                        "radialAccelVariance",
                        "tangentialAcceleration",
                        "tangentialAccelVariance",
                        "startParticleSize",
                        "startParticleSizeVariance",
                        "finishParticleSize",
                        "finishParticleSizeVariance",
                        "rotationStart",
                        "rotationStartVariance",
                        "rotationEnd",
                        "rotationEndVariance",
                        "sourcePositionx",
                        "sourcePositiony",
                        "sourcePositionVariancex",
                        "sourcePositionVariancey",
                        "maxRadius",
                        "maxRadiusVariance",
                        "minRadius",
                        "rotatePerSecond",
                        "rotatePerSecondVariance"})
    keys[k] = "real";
  // Joins each colour with each channel, giving keys such as startColorRed and
  // finishColorVarianceAlpha.
  for (const char* colour :
       {"startColor", "startColorVariance", "finishColor", "finishColorVariance"})
    for (const char* channel : {"Red", "Green", "Blue", "Alpha"})
      keys[std::string(colour) + channel] = "real";
  return keys;
}();

// The files are written once for the whole suite and shared through the static directory, so tests
// must only read from it; the one that generates again uses a directory of its own.
class GeneratedParticles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = freshDir("run1");
    artgen::writeParticleFiles(dir_.string());
  }
  // Uses EXPECT because a fatal assertion cannot stand in a function that returns a value. After a
  // failure the test goes on with the pairs read so far.
  static Dict load(const std::string& name) {
    Dict dict;
    std::string error;
    EXPECT_TRUE(PlistReader(readText(dir_ / name)).read(dict, error)) << name << ": " << error;
    return dict;
  }
  // A missing key counts as 0, so a check that the value is above zero fails for it too.
  static double real(const Dict& d, const std::string& key) {
    return d.count(key) ? std::strtod(d.at(key).text.c_str(), nullptr) : 0;
  }
  static fs::path dir_;
};
fs::path GeneratedParticles::dir_;

}  // namespace

TEST_F(GeneratedParticles, EveryFileTheGameLoadsIsWritten) {
  const auto& names = artgen::particleFileNames();
  // Compared as sets, so order is free, but a missing name and an extra one both fail.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
            std::set<std::string>(kFilesTheGameLoads.begin(), kFilesTheGameLoads.end()));
  for (const std::string& name : kFilesTheGameLoads)
    EXPECT_TRUE(fs::is_regular_file(dir_ / name)) << name;
  // The water pour draws its stream with this picture.
  EXPECT_TRUE(isPng(bytesOf(readText(dir_ / "Greydot.png"))));
}

TEST_F(GeneratedParticles, EveryFileIsAWellFormedEmitterWithATexture) {
  // The files hold these as decimal integers: 0x302 has to appear as 770.
  static const std::set<int> kBlendFactors = {0,     1,     0x300, 0x301, 0x302, 0x303,
                                              0x304, 0x305, 0x306, 0x307, 0x308};
  for (const std::string& name : artgen::particleFileNames()) {
    SCOPED_TRACE(name);
    Dict d = load(name);
    for (const auto& [key, type] : kRequiredKeys) {
      // Must stop the test here: indexing the map with an absent key would insert an empty entry.
      // Past this loop, the lookups of required keys below insert nothing.
      ASSERT_TRUE(d.count(key)) << "missing " << key;
      EXPECT_EQ(d[key].type, type) << key;
    }
    // The reverse check: a misspelt or new key fails even when the required ones are all there.
    for (const auto& [key, value] : d)
      EXPECT_TRUE(kRequiredKeys.count(key) || key == "emissionRate" || key == "positionType" ||
                  key == "textureImageData")
          << "unexpected key " << key;
    EXPECT_GT(std::atoi(d["maxParticles"].text.c_str()), 0);
    EXPECT_GT(real(d, "particleLifespan"), 0.0);
    EXPECT_TRUE(d["emitterType"].text == "0" || d["emitterType"].text == "1");
    EXPECT_TRUE(kBlendFactors.count(std::atoi(d["blendFuncSource"].text.c_str())));
    EXPECT_TRUE(kBlendFactors.count(std::atoi(d["blendFuncDestination"].text.c_str())));
    const std::string& texture = d["textureFileName"].text;
    EXPECT_TRUE(isPng(bytesOf(readText(dir_ / texture)))) << texture;
  }
}

TEST_F(GeneratedParticles, BurstsTheGameRemovesWhenDoneComeToAnEnd) {
  // These are added with automatic removal once emission is over, or replayed as one splash:
  // an endless one would stay on the screen for good.
  for (const char* name :
       {"ToolCompleteParti1.plist", "ToolCompleteParti4.plist", "ToolCompleteParti5.plist",
        "ToolCompleteParti6.plist", "PhaseComplete1.plist", "ToolFinish_phase1.plist",
        "ToolCompletion.plist", "BombBlast.plist", "Classroom_MopWaterParticle.plist"}) {
    Dict d = load(name);
    EXPECT_GT(real(d, "duration"), 0.0) << name;
    // The longest a particle can remain: emitted at the last moment and living its full variance
    // longer. A duration of 0.5, lifespan of 1 and variance of 0.25 would give 1.75, under the
    // limit.
    EXPECT_LT(
        real(d, "duration") + real(d, "particleLifespan") + real(d, "particleLifespanVariance"),
        5.0)
        << name;
  }
}

// Undoes the base64 and then the gzip layer, and compares the result byte for byte with the
// picture file the same emitter names.
TEST_F(GeneratedParticles, EmbeddedTextureIsTheNamedPicture) {
  int embedded = 0;
  for (const std::string& name : artgen::particleFileNames()) {
    Dict d = load(name);
    if (!d.count("textureImageData")) continue;
    ++embedded;
    std::vector<unsigned char> png = gunzip(fromBase64(d["textureImageData"].text));
    EXPECT_TRUE(isPng(png)) << name;
    EXPECT_EQ(png, bytesOf(readText(dir_ / d["textureFileName"].text))) << name;
  }
  // Files without embedded data are skipped above, so this keeps the test from passing with
  // nothing compared.
  EXPECT_GE(embedded, 1);
}

// Textures are compared along with the particle files. A random value or a time of writing that
// reached the output would show up as a difference.
TEST_F(GeneratedParticles, TwoRunsWriteIdenticalFiles) {
  fs::path second = freshDir("run2");
  artgen::writeParticleFiles(second.string());
  std::vector<std::string> all = artgen::particleFileNames();
  all.insert(all.end(), artgen::particleTextureFileNames().begin(),
             artgen::particleTextureFileNames().end());
  for (const std::string& name : all)
    EXPECT_EQ(readText(dir_ / name), readText(second / name)) << name;
}

// One byte left over takes two padding signs and two take one. The last case has bytes above 127,
// which would come out wrong if treated as signed: its 16 bits split into 63, 63 and 56, hence
// "//4=".
TEST(ParticlePlist, Base64PadsEveryLength) {
  const std::pair<std::string, std::string> cases[] = {
      {"", ""},        {"f", "Zg=="},        {"fo", "Zm8="},
      {"foo", "Zm9v"}, {"foob", "Zm9vYg=="}, {"\xff\xfe", "//4="}};
  for (const auto& [in, out] : cases) EXPECT_EQ(artgen::base64(bytesOf(in)), out) << out;
}

// The whole number 90 must be written as 90.0. The searches include the newline and tab between
// key and value, so they fix the layout as well.
TEST(ParticlePlist, TextIsEscapedAndRealsAlwaysLookReal) {
  artgen::EmitterConfig config;
  config.textureFileName = "a<b>&c.png";
  config.speed = 2.5;
  config.angle = 90;
  std::string xml = artgen::toPlist(config);
  EXPECT_NE(xml.find("<string>a&lt;b&gt;&amp;c.png</string>"), std::string::npos);
  EXPECT_NE(xml.find("<key>speed</key>\n\t<real>2.5</real>"), std::string::npos);
  EXPECT_NE(xml.find("<key>angle</key>\n\t<real>90.0</real>"), std::string::npos);
  Dict d;
  std::string error;
  // Reading the text back also proves the escaping: a bare '<' in the texture name would be
  // refused as a nested element.
  EXPECT_TRUE(PlistReader(xml).read(d, error)) << error;
}
