#pragma once
// Writes one particle emitter as the usual XML property list that the engine's particle reader
// loads: every value as <real>, <integer> or <string>, keys in a fixed order.

#include <string>
#include <vector>

namespace artgen {

struct ParticleColour {
  double r = 1, g = 1, b = 1, a = 1;
};

// One emitter's settings, named as the file's keys are. Angles in degrees (90 is up), lengths in
// points, times in seconds, gravity and accelerations in points per second squared (y up).
struct EmitterConfig {
  int maxParticles = 50;
  double duration = 0.2;  // -1: emits until stopped
  double particleLifespan = 1, particleLifespanVariance = 0;
  double angle = 90, angleVariance = 0;
  double speed = 100, speedVariance = 0;
  double gravityx = 0, gravityy = 0;
  double radialAcceleration = 0, radialAccelVariance = 0;
  double tangentialAcceleration = 0, tangentialAccelVariance = 0;
  double startParticleSize = 20, startParticleSizeVariance = 0;
  double finishParticleSize = 20, finishParticleSizeVariance = 0;
  double rotationStart = 0, rotationStartVariance = 0;
  double rotationEnd = 0, rotationEndVariance = 0;
  ParticleColour startColor, startColorVariance{0, 0, 0, 0};
  ParticleColour finishColor{1, 1, 1, 0}, finishColorVariance{0, 0, 0, 0};
  double sourcePositionx = 0, sourcePositiony = 0;
  double sourcePositionVariancex = 0, sourcePositionVariancey = 0;
  int emitterType = 0;  // 0 gravity, 1 radius
  double maxRadius = 0, maxRadiusVariance = 0, minRadius = 0;
  double rotatePerSecond = 0, rotatePerSecondVariance = 0;
  int blendFuncSource = 770, blendFuncDestination = 771;  // GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA
  double emissionRate = 0;  // 0: not written, the reader then uses maxParticles / particleLifespan
  int positionType = 0;     // 0 free, 1 relative, 2 grouped
  std::string textureFileName;
  std::vector<unsigned char> textureImageData;  // a PNG to embed (base64 of its gzip), or empty
};

// Blend factors for glowing effects: colours add up where particles overlap.
constexpr int kBlendAdditive = 1;  // GL_ONE, as the destination factor with GL_SRC_ALPHA

std::string toPlist(const EmitterConfig& config);

// The pieces of the embedded texture's encoding, exposed for the tests.
std::string base64(const std::vector<unsigned char>& bytes);
std::vector<unsigned char> gzip(const std::vector<unsigned char>& bytes);

}  // namespace artgen
