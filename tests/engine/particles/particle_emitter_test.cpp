/*
 * Drives a ParticleEmitter directly, with no stage or scene, and compares its particles with
 * values worked out by hand. A config is parsed from built plist text or a fixture file, sometimes
 * adjusted in code, and handed to an emitter; run() steps it in whole frames, and the test then
 * reads particles() and the state flags. The random generator is shared, so the fixture seeds it
 * before each test and results do not depend on test order. Counts are mostly compared with some
 * slack, because a birth or death may fall on either side of a frame boundary.
 */
#include "engine/particles/particle_emitter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/random.h"
#include "tests/engine/particles/particle_fixtures.h"

namespace bw {
namespace {

using namespace bw::testing;

constexpr float kFrame = 1.0f / 60;

// A failed parse is reported with EXPECT, since ASSERT cannot be used in a function that returns a
// value; the test goes on with whatever config holds.
ParticleConfig configOf(const std::vector<std::pair<std::string, std::string>>& entries) {
  ParticleConfig config;
  std::string error;
  EXPECT_TRUE(parseParticleConfig(plistWith(entries), config, error)) << error;
  return config;
}

ParticleConfig steady() { return configOf(steadyEffect()); }

ParticleConfig fromFixture(const std::string& name) {
  ParticleConfig config;
  std::string error;
  EXPECT_TRUE(loadParticleConfig(fixturePath(name), config, error)) << error;
  return config;
}

// Runs whole frames for `seconds`.
void run(ParticleEmitter& emitter, float seconds, ParticlePoint origin = {}) {
  // Rounding keeps the frame count right when the float quotient lands just under a whole number:
  // 0.1 s is 6 frames, where truncating 5.9999 would give 5.
  for (int i = 0, frames = int(std::lround(seconds / kFrame)); i < frames; ++i) {
    emitter.update(kFrame, origin);
  }
}

class ParticleEmitterTest : public ::testing::Test {
 protected:
  void SetUp() override { Random::shared().seed(7); }
};

TEST_F(ParticleEmitterTest, EmitsAtTheRateUpToThePoolSize) {
  ParticleEmitter emitter(steady());
  run(emitter, 0.5f);
  // Half a second at 60 a second is 30 particles, and none has reached its 1 s lifespan yet.
  EXPECT_NEAR(double(emitter.particles().size()), 30, 1);

  ParticleConfig small = steady();
  small.maxParticles = 5;
  small.emissionRate = 1000;
  ParticleEmitter full(small);
  // About 16 particles are due each frame for only 5 places. The first five die after 1 s, so a
  // count of 5 at 2 s also needs freed places to be filled again.
  run(full, 2);
  EXPECT_EQ(full.particles().size(), 5u);
}

TEST_F(ParticleEmitterTest, EndlessEffectKeepsEmittingAndNeverFinishes) {
  ParticleEmitter emitter(steady());
  run(emitter, 30);
  EXPECT_TRUE(emitter.isActive());
  EXPECT_FALSE(emitter.isFinished());
  EXPECT_NEAR(double(emitter.particles().size()), 60, 2);  // one second of life at 60 a second
}

TEST_F(ParticleEmitterTest, FiniteEffectStopsAfterItsDurationAndFinishesWhenTheLastDies) {
  ParticleConfig config = steady();
  config.duration = 0.5f;
  ParticleEmitter emitter(config);
  // 27 frames, or 0.45 s, are still inside the duration; the next 6 end at 0.55 s, just past it.
  run(emitter, 0.45f);
  EXPECT_TRUE(emitter.isActive());
  run(emitter, 0.1f);
  EXPECT_FALSE(emitter.isActive());
  const size_t out = emitter.particles().size();
  EXPECT_GT(out, 0u);
  EXPECT_FALSE(emitter.isFinished());
  run(emitter, 0.9f);  // the youngest particle is ~0.9 s from its end
  EXPECT_FALSE(emitter.isFinished());
  run(emitter, 0.1f);
  EXPECT_TRUE(emitter.isFinished());
}

TEST_F(ParticleEmitterTest, StoppedParticlesPlayOutAndNoNewOnesComeUntilRestart) {
  ParticleEmitter emitter(steady());
  run(emitter, 0.5f);
  emitter.stop();
  const size_t out = emitter.particles().size();
  ASSERT_GT(out, 0u);
  emitter.update(kFrame);
  EXPECT_EQ(emitter.particles().size(), out);  // none emitted, none died yet
  // About 1.07 s since the start: particles from the first few frames are gone, while those born
  // just before the stop at 0.5 s last until about 1.5 s.
  run(emitter, 0.55f);
  EXPECT_LT(emitter.particles().size(), out);
  EXPECT_GT(emitter.particles().size(), 0u);
  run(emitter, 0.5f);
  EXPECT_TRUE(emitter.isFinished());

  emitter.restart();
  EXPECT_TRUE(emitter.isActive());
  EXPECT_EQ(emitter.elapsed(), 0);
  run(emitter, 0.1f);
  EXPECT_GT(emitter.particles().size(), 0u);
}

TEST_F(ParticleEmitterTest, EmptyEffectIsFinishedFromTheStartAndStaysSo) {
  ParticleEmitter empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_TRUE(empty.isFinished());
  // Neither a restart nor a second of updates may wake an emitter that was built without a config.
  empty.restart();
  run(empty, 1);
  EXPECT_TRUE(empty.isFinished());
  EXPECT_TRUE(empty.particles().empty());
}

TEST_F(ParticleEmitterTest, GravityParticlesFlyAndFallWhileColourSizeAndSpinChange) {
  // One place and a high rate put a single particle out in the first frame, so its age is nearly
  // the time run.
  ParticleConfig c = configOf({{"maxParticles", "1"},
                               {"particleLifespan", "2"},
                               {"emissionRate", "1000"},
                               {"angle", "0"},
                               {"speed", "100"},
                               {"gravityy", "-50"},
                               {"startParticleSize", "10"},
                               {"finishParticleSize", "30"},
                               {"rotationStart", "0"},
                               {"rotationEnd", "90"},
                               {"startColorRed", "1"},
                               {"startColorAlpha", "1"},
                               {"finishColorBlue", "1"},
                               {"finishColorAlpha", "0"}});
  ParticleEmitter emitter(c);
  run(emitter, 1);
  ASSERT_EQ(emitter.particles().size(), 1u);
  const Particle& p = emitter.particles()[0];
  // One frame at speed 100 is worth 1.67 units, which the slack of 2 covers.
  EXPECT_NEAR(p.position.x, 100, 2);
  EXPECT_NEAR(p.position.y, -25, 1.5);  // -g t^2 / 2
  EXPECT_NEAR(p.size, 20, 0.3);         // half way through its life
  EXPECT_NEAR(p.rotation, 45, 0.5);
  EXPECT_NEAR(p.color.r, 0.5, 0.01);
  EXPECT_NEAR(p.color.b, 0.5, 0.01);
  EXPECT_NEAR(p.color.a, 0.5, 0.01);
}

TEST_F(ParticleEmitterTest, RadialAndTangentialAccelerationPushAwayAndAround) {
  // A particle starting to the right of the origin with no speed.
  ParticleConfig c = configOf(
      {{"maxParticles", "1"}, {"particleLifespan", "5"}, {"emissionRate", "1000"}});
  ParticleEmitter pushed(c);
  pushed.update(kFrame);
  ASSERT_EQ(pushed.particles().size(), 1u);
  EXPECT_EQ(pushed.particles()[0].position.x, 0);  // at the origin: no direction to push in

  c.speed = 10;  // flies off to the right, then radial acceleration takes over
  c.radialAcceleration = 100;
  ParticleEmitter radial(c);
  run(radial, 0.5f);
  // Speed alone would reach only 5 in half a second; the acceleration adds roughly 100 * 0.5 * 0.5
  // / 2 = 12.5.
  EXPECT_GT(radial.particles()[0].position.x, 10);
  EXPECT_NEAR(radial.particles()[0].position.y, 0, 1e-3);

  // The config is reused, so the radial push is cleared first; any rise in y then comes from the
  // tangential one.
  c.radialAcceleration = 0;
  c.tangentialAcceleration = 100;  // counter-clockwise: up, seen from the right
  ParticleEmitter tangential(c);
  run(tangential, 0.5f);
  EXPECT_GT(tangential.particles()[0].position.y, 1);
}

TEST_F(ParticleEmitterTest, RadiusParticlesCircleFromStartToEndRadius) {
  ParticleConfig c = fromFixture("radius.plist");
  ParticleEmitter emitter(c);
  emitter.update(kFrame);
  ASSERT_FALSE(emitter.particles().empty());
  // A copy, not a reference: its starting angle is needed after later updates have changed the
  // particles.
  const Particle first = emitter.particles()[0];
  EXPECT_NEAR(std::hypot(first.position.x, first.position.y), 100, 1);
  // 59 more frames make 1 s in all, so the first particle has turned for 59/60 of a second since
  // the copy was taken.
  run(emitter, 1 - kFrame);
  // Find the same particle again by its age: the oldest one is the first one emitted.
  const Particle* oldest = &emitter.particles()[0];
  // The least time to live marks the oldest only while the particles share one lifespan.
  for (const Particle& p : emitter.particles()) {
    if (p.timeToLive < oldest->timeToLive) oldest = &p;
  }
  EXPECT_NEAR(std::hypot(oldest->position.x, oldest->position.y), 60, 1.5);    // half way to 20
  EXPECT_NEAR(oldest->angle - first.angle, 3.14159 / 2 * (1 - kFrame), 0.01);  // 90° a second
}

TEST_F(ParticleEmitterTest, ParticlesRememberWhereTheEmitterWas) {
  ParticleEmitter emitter(steady());
  emitter.update(kFrame, {10, 20});
  emitter.update(kFrame, {300, 400});
  // At 60 a second each update emits one particle, so index 0 was born at the first origin and
  // must keep it after the emitter moves.
  ASSERT_EQ(emitter.particles().size(), 2u);
  EXPECT_EQ(emitter.particles()[0].origin.x, 10);
  EXPECT_EQ(emitter.particles()[1].origin.y, 400);
}

TEST_F(ParticleEmitterTest, ColourOverridesApplyToNewParticles) {
  ParticleEmitter emitter(fromFixture("gravity.plist"));
  ParticleConfig& c = emitter.config();
  // Colours are picked at birth, so the overrides go in before the first update. Equal ends and no
  // variance give a delta of exactly zero, which allows exact comparison.
  c.startColor = c.endColor = {0, 1, 0, 1};
  c.startColorVariance = c.endColorVariance = {0, 0, 0, 0};
  run(emitter, 0.3f);
  ASSERT_FALSE(emitter.particles().empty());
  for (const Particle& p : emitter.particles()) {
    EXPECT_EQ(p.color, (ParticleColor{0, 1, 0, 1}));
    EXPECT_EQ(p.colorDelta, (ParticleColor{0, 0, 0, 0}));
  }

  // White with full variance everywhere (the tracing sparkle): any colour, never out of range.
  ParticleEmitter sparkle(fromFixture("gravity.plist"));
  ParticleConfig& s = sparkle.config();
  s.startColor = s.startColorVariance = s.endColor = s.endColorVariance = {1, 1, 1, 1};
  run(sparkle, 0.3f);
  // An effect that ignored the variance would stay pure white and pass the range checks, so at
  // least one red value must be clearly below 1.
  float lowestRed = 1;
  for (const Particle& p : sparkle.particles()) {
    lowestRed = std::min(lowestRed, p.color.r);
    EXPECT_GE(p.color.r, 0);
    EXPECT_LE(p.color.r, 1.0001f);
  }
  EXPECT_LT(lowestRed, 0.9f);
}

TEST_F(ParticleEmitterTest, SameSeedSameRun) {
  const auto snapshot = [] {
    Random::shared().seed(99);
    ParticleEmitter emitter(fromFixture("gravity.plist"));
    run(emitter, 0.4f);
    std::vector<float> xs;
    for (const Particle& p : emitter.particles()) xs.push_back(p.position.x);
    return xs;
  };
  const std::vector<float> first = snapshot();
  // Two empty runs would also compare equal.
  EXPECT_FALSE(first.empty());
  EXPECT_EQ(snapshot(), first);
}

}  // namespace
}  // namespace bw
