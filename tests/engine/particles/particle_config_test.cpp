/*
 * Turns particle effect plists into ParticleConfig values and checks the fields, the defaults and
 * the refusals. Whole effects come from fixture files through loaded(), while single odd entries
 * are built as text by plistWith() and go through parsed(). An embedded picture passes through
 * base64, then gzip or zlib if it is packed, then the PNG decoder, and the failure test breaks
 * that chain at each stage. The last test checks the base64 and inflate steps on their own.
 */
#include "engine/particles/particle_config.h"

#include <gtest/gtest.h>

#include "tests/engine/particles/particle_fixtures.h"

namespace bw {
namespace {

using namespace bw::testing;

// A load failure is reported with its error text but does not stop the test, which then goes on
// with whatever the config holds.
ParticleConfig loaded(const std::string& name) {
  ParticleConfig config;
  std::string error;
  EXPECT_TRUE(loadParticleConfig(fixturePath(name), config, error)) << error;
  return config;
}

// Does the same as loaded() for text in memory, for tests that expect the text to parse.
ParticleConfig parsed(const std::string& text) {
  ParticleConfig config;
  std::string error;
  EXPECT_TRUE(parseParticleConfig(text, config, error)) << error;
  return config;
}

TEST(ParticleConfig, ReadsAGravityEffect) {
  const ParticleConfig c = loaded("gravity.plist");
  EXPECT_EQ(c.emitterType, EmitterType::Gravity);
  EXPECT_EQ(c.maxParticles, 50);
  EXPECT_FLOAT_EQ(c.duration, 0.5f);
  // The rate is derived as maxParticles / life, 50 / 1.25 = 40, which keeps the effect at its full
  // number of particles once it is running.
  EXPECT_FLOAT_EQ(c.emissionRate, 40);  // no rate in the file: 50 particles per 1.25 s life
  EXPECT_EQ(c.positionType, PositionType::Free);
  EXPECT_FLOAT_EQ(c.life, 1.25f);
  EXPECT_FLOAT_EQ(c.lifeVariance, 0.25f);
  EXPECT_FLOAT_EQ(c.angle, 90);
  EXPECT_FLOAT_EQ(c.angleVariance, 20);
  EXPECT_FLOAT_EQ(c.speed, 120);
  EXPECT_FLOAT_EQ(c.speedVariance, 30);
  EXPECT_FLOAT_EQ(c.gravity.y, -200);
  EXPECT_FLOAT_EQ(c.radialAcceleration, 5);
  EXPECT_FLOAT_EQ(c.radialAccelerationVariance, 1);
  EXPECT_FLOAT_EQ(c.tangentialAcceleration, -3);
  EXPECT_FLOAT_EQ(c.tangentialAccelerationVariance, 2);
  EXPECT_FLOAT_EQ(c.startSize, 32);
  EXPECT_FLOAT_EQ(c.startSizeVariance, 8);
  EXPECT_FLOAT_EQ(c.endSize, 4);
  EXPECT_FLOAT_EQ(c.endSizeVariance, 2);
  EXPECT_FLOAT_EQ(c.startSpinVariance, 45);
  EXPECT_FLOAT_EQ(c.endSpin, 180);
  EXPECT_FLOAT_EQ(c.endSpinVariance, 10);
  EXPECT_EQ(c.startColor, (ParticleColor{1, 0.5f, 0.25f, 1}));
  EXPECT_EQ(c.startColorVariance, (ParticleColor{0, 0.1f, 0.1f, 0}));
  EXPECT_EQ(c.endColor, (ParticleColor{0.2f, 0.4f, 1, 0}));
  EXPECT_EQ(c.endColorVariance, (ParticleColor{0.05f, 0, 0, 0}));
  EXPECT_FLOAT_EQ(c.sourcePosition.x, 160);
  EXPECT_FLOAT_EQ(c.sourcePosition.y, 240);
  EXPECT_FLOAT_EQ(c.sourcePositionVariance.x, 10);
  EXPECT_FLOAT_EQ(c.sourcePositionVariance.y, 4);
  EXPECT_EQ(c.blendSource, 770u);
  EXPECT_EQ(c.blendDestination, 1u);
  EXPECT_EQ(c.textureFileName, "bubble.png");
  // The file only names its picture, so nothing is decoded into the config.
  EXPECT_EQ(c.embeddedTexture, nullptr);
}

TEST(ParticleConfig, ReadsARadiusEffect) {
  const ParticleConfig c = loaded("radius.plist");
  EXPECT_EQ(c.emitterType, EmitterType::Radius);
  EXPECT_EQ(c.maxParticles, 120);
  EXPECT_EQ(c.duration, kEndless);
  EXPECT_FLOAT_EQ(c.emissionRate, 60);
  EXPECT_EQ(c.positionType, PositionType::Grouped);
  EXPECT_FLOAT_EQ(c.startRadius, 100);
  EXPECT_FLOAT_EQ(c.endRadius, 20);
  EXPECT_FLOAT_EQ(c.rotatePerSecond, 90);
  EXPECT_FLOAT_EQ(c.angleVariance, 180);
  EXPECT_FLOAT_EQ(c.endSize, 12);  // finish size -1: stays at the start size
  EXPECT_EQ(c.endColor, (ParticleColor{1, 0, 0, 1}));
  EXPECT_EQ(c.blendSource, 1u);
  EXPECT_EQ(c.blendDestination, 771u);
  EXPECT_EQ(c.textureFileName, "spark.png");
}

TEST(ParticleConfig, BringsHostileNumbersIntoRange) {
  // Each entry breaks one rule, and the parse must still succeed: a bad number is replaced or
  // limited and does not fail the file.
  const ParticleConfig c = parsed(plistWith({{"maxParticles", "1e12"},
                                             {"particleLifespan", "-3"},
                                             {"duration", "-7"},
                                             {"emissionRate", "-5"},
                                             {"emitterType", "9"},
                                             {"positionType", "-2"},
                                             {"speed", "<string>25</string>"},
                                             {"angle", "<string>north</string>"},
                                             {"blendFuncSource", "12345"},
                                             {"blendFuncDestination", "<integer>0</integer>"}}));
  // 1e12 does not fit in a 32-bit integer, so the limit has to be applied before any conversion to
  // one.
  EXPECT_EQ(c.maxParticles, 10000);
  EXPECT_EQ(c.life, 0);
  // A negative duration means endless, whereas a negative life or emission rate becomes 0.
  EXPECT_EQ(c.duration, kEndless);
  EXPECT_EQ(c.emissionRate, 0);
  // Out-of-range types still end up as one of the enum's own values: 9 gives Radius and -2 gives
  // Free.
  EXPECT_EQ(c.emitterType, EmitterType::Radius);
  EXPECT_EQ(c.positionType, PositionType::Free);
  EXPECT_EQ(c.speed, 25);             // a number written as a string still counts
  EXPECT_EQ(c.angle, 0);              // not a number: the default
  EXPECT_EQ(c.blendSource, 0x0302u);  // not a blend factor: the default
  // Zero is a valid blend factor and must not be taken for a missing entry, which would bring in a
  // default.
  EXPECT_EQ(c.blendDestination, 0u);
}

TEST(ParticleConfig, DecodesEmbeddedPicturesGzippedZlibbedOrPlain) {
  // The same PNG bytes go in packed three ways, so the three results must be equal. The plist does
  // not say which packing was used, so the parser has to find out from the data.
  const std::string png = pngBytes(smallPicture());
  const std::pair<const char*, std::string> wrappings[] = {
      {"gzip", deflated(png, true)}, {"zlib", deflated(png, false)}, {"plain", png}};
  for (const auto& [name, packed] : wrappings) {
    SCOPED_TRACE(name);
    const ParticleConfig c = parsed(
        plistWith({{"maxParticles", "1"},
                   {"textureFileName", "<string>dot.png</string>"},
                   {"textureImageData", "<string>" + base64(packed) + "</string>"}}));
    // Fatal, because the next lines read through the pointer.
    ASSERT_NE(c.embeddedTexture, nullptr);
    EXPECT_EQ(c.embeddedTexture->width, 2);
    EXPECT_EQ(c.embeddedTexture->rgba, smallPicture().rgba);
    EXPECT_EQ(c.textureFileName, "dot.png");
  }
}

TEST(ParticleConfig, BrokenEmbeddedPictureOrWrongRootFailsTheFile) {
  const std::string png = pngBytes(smallPicture());
  const std::string gz = deflated(png, true);
  // The first four entries fail one stage later each time. "@" is not a base64 character.
  // "aGVsbG8=" decodes to "hello", which is neither packed data nor a PNG. Half a gzip stream
  // starts well but never ends. The packed "hello" inflates completely and then fails as a
  // picture.
  const std::pair<const char*, std::string> broken[] = {
      {"not base64", plistWith({{"textureImageData", "<string>@@@@</string>"}})},
      {"not compressed", plistWith({{"textureImageData", "<string>aGVsbG8=</string>"}})},
      {"cut short", plistWith({{"textureImageData",
                                "<string>" + base64(gz.substr(0, gz.size() / 2)) + "</string>"}})},
      {"inflates to no picture",
       plistWith(
           {{"textureImageData", "<string>" + base64(deflated("hello", true)) + "</string>"}})},
      {"array root", "<plist><array/></plist>"},
      {"malformed xml", readText(fixturePath("malformed.plist"))},
  };
  for (const auto& [name, text] : broken) {
    SCOPED_TRACE(name);
    ParticleConfig c;
    // A marker value: a failed parse must leave the caller's config as it was, not half filled or
    // reset to defaults.
    c.maxParticles = 77;
    std::string error;
    EXPECT_FALSE(parseParticleConfig(text, c, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(c.maxParticles, 77);  // untouched
  }
  ParticleConfig c;
  std::string error;
  EXPECT_FALSE(loadParticleConfig(fixturePath("no such effect.plist"), c, error));
  // A file that is not there gives this exact text, so a caller can tell it from a file that is
  // broken.
  EXPECT_EQ(error, "missing");
}

TEST(ParticleConfig, Base64AndInflateEdges) {
  std::string out;
  // Covers zero, one and two padding characters. The last text has a space and a line break inside
  // it, as wrapped plist data does, and both are skipped.
  const std::pair<const char*, const char*> good[] = {
      {"", ""}, {"YQ==", "a"}, {"YWI=", "ab"}, {"YWJj", "abc"}, {"YW Jj\nZA==", "abcd"}};
  for (const auto& [text, expected] : good) {
    EXPECT_TRUE(decodeBase64(text, out)) << text;
    EXPECT_EQ(out, expected) << text;
  }
  // In turn: a single character carries only 6 bits, too few for a byte; data follows the padding;
  // there is one padding character too many; and "*" is not in the alphabet.
  for (const char* text : {"Y", "YQ=a", "YQ===", "Y*Q="})
    EXPECT_FALSE(decodeBase64(text, out)) << text;

  const std::string big(100000, 'x');
  // A limit equal to the inflated size is still enough. One byte less must fail, and must also
  // clear out, which holds the full text from this call.
  EXPECT_TRUE(inflateData(deflated(big, true), big.size(), out));
  EXPECT_EQ(out, big);
  EXPECT_FALSE(inflateData(deflated(big, true), big.size() - 1, out));  // over the limit
  EXPECT_TRUE(out.empty());
}

}  // namespace
}  // namespace bw
