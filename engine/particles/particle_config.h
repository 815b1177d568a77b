#pragma once
// What a particle file describes: how an emitter throws out particles and how they change over
// their life. Read from the property-list dictionary particle designers save, with the keys their
// tools write; a missing key keeps the default below. Angles are in degrees, times in seconds,
// distances in points, colours in 0..1.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/image/png.h"

namespace bw {

class PlistValue;

struct ParticlePoint {
  float x = 0, y = 0;
};

struct ParticleColor {
  float r = 0, g = 0, b = 0, a = 0;
  bool operator==(const ParticleColor&) const = default;
};

// Gravity: particles fly off at a speed and are pulled by gravity and radial and tangential
// acceleration. Radius: particles circle the emitter while their distance goes from a start to
// an end radius.
enum class EmitterType { Gravity = 0, Radius = 1 };

// Which space emitted particles live in once out. Free: the world (they stay behind when the
// emitter moves). Relative: the emitter's parent (they follow the parent, not the emitter's own
// moves). Grouped: the emitter itself (they move with it).
enum class PositionType { Free = 0, Relative = 1, Grouped = 2 };

// The duration that means "emit until stopped".
inline constexpr float kEndless = -1;

struct ParticleConfig {
  EmitterType emitterType = EmitterType::Gravity;
  int maxParticles = 0;
  float duration = kEndless;
  float emissionRate = 0;  // particles a second
  PositionType positionType = PositionType::Free;

  float life = 0, lifeVariance = 0;
  float angle = 0, angleVariance = 0;
  ParticlePoint sourcePosition;  // the emitter's place on the designer's canvas
  ParticlePoint sourcePositionVariance;

  // Gravity emitters.
  float speed = 0, speedVariance = 0;
  ParticlePoint gravity;
  float radialAcceleration = 0, radialAccelerationVariance = 0;
  float tangentialAcceleration = 0, tangentialAccelerationVariance = 0;
  bool rotationIsDirection = false;  // spin follows the direction of flight

  // Radius emitters.
  float startRadius = 0, startRadiusVariance = 0;
  float endRadius = 0, endRadiusVariance = 0;
  float rotatePerSecond = 0, rotatePerSecondVariance = 0;

  float startSize = 0, startSizeVariance = 0;
  float endSize = 0, endSizeVariance = 0;
  float startSpin = 0, startSpinVariance = 0;
  float endSpin = 0, endSpinVariance = 0;

  ParticleColor startColor, startColorVariance;
  ParticleColor endColor, endColorVariance;

  // GL blend factor numbers as the file states them, for straight (not premultiplied) colour.
  uint32_t blendSource = 0x0302;       // source alpha
  uint32_t blendDestination = 0x0303;  // one minus source alpha

  std::string textureFileName;
  // The picture embedded in the file, if any (shared: many effects come from one file).
  std::shared_ptr<const Image> embeddedTexture;
};

// Fills `out` from a particle file's dictionary. False (with a reason) if it is not a dictionary
// or its embedded picture is broken; numbers out of range are brought into range.
bool readParticleConfig(const PlistValue& dict, ParticleConfig& out, std::string& error);

// Parses the text of a particle file.
bool parseParticleConfig(std::string_view text, ParticleConfig& out, std::string& error);

// Reads a particle file from disk.
bool loadParticleConfig(const std::string& path, ParticleConfig& out, std::string& error);

// Base64 (whitespace ignored) into bytes; false on any other character or bad padding.
bool decodeBase64(std::string_view text, std::string& out);

// Inflates gzip or zlib data, refusing output beyond `limit` bytes.
bool inflateData(std::string_view data, size_t limit, std::string& out);

}  // namespace bw
