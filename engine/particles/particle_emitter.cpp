/*
 * Simulates one particle effect over time. Each update first emits what the rate has made due,
 * then checks the duration, and last ages and moves the live particles, so a new particle already
 * takes its first step in the update that created it. Emission draws a particle's start and end
 * values at random and stores the differences as rates per second, which the advancing step only
 * has to add up. Because the draws come from one shared random source, reordering them changes
 * what a given seed produces.
 */
#include "engine/particles/particle_emitter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace bw {

namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180;

// A value spread evenly over base ± variance.
float vary(float base, float variance) {
  // A draw of 0.75 with base 10 and variance 4 gives 10 + 4 * 0.5 = 12. A variance of zero still
  // uses up a draw, so the sequence stays in step.
  return base + variance * float(Random::shared().real01() * 2 - 1);
}

ParticleColor varyColor(const ParticleColor& base, const ParticleColor& variance) {
  const auto channel = [](float b, float v) { return std::clamp(vary(b, v), 0.0f, 1.0f); };
  // Written out so the channels draw their random numbers in a fixed order.
  ParticleColor c;
  c.r = channel(base.r, variance.r);
  c.g = channel(base.g, variance.g);
  c.b = channel(base.b, variance.b);
  c.a = channel(base.a, variance.a);
  return c;
}

// The spin of a particle flying along `velocity` (clockwise degrees).
float directionOf(ParticlePoint velocity) {
  // The minus turns the counter-clockwise angle of atan2 into a clockwise one: a velocity of (0,
  // 1) gives -90.
  return -std::atan2(velocity.y, velocity.x) / kRadiansPerDegree;
}

}  // namespace

ParticleEmitter::ParticleEmitter() = default;

ParticleEmitter::ParticleEmitter(ParticleConfig config)
    : config_(std::move(config)), empty_(false), active_(true) {
  // Reads the member, as the parameter has been moved from by now. The lower bound keeps a
  // negative count from turning into a huge size_t.
  particles_.reserve(size_t(std::max(config_.maxParticles, 0)));
}

void ParticleEmitter::update(float dt, ParticlePoint origin) {
  // Written as a negation so that a NaN step is turned away along with zero and negative ones.
  if (!(dt > 0)) return;
  if (active_) {
    emitDue(dt, origin);
    elapsed_ += dt;
    if (config_.duration != kEndless && elapsed_ > config_.duration) stop();
  }
  for (size_t i = 0; i < particles_.size();) {
    Particle& p = particles_[i];
    p.timeToLive -= dt;
    if (p.timeToLive > 0) {
      advance(p, dt);
      ++i;
    } else {
      // The last particle fills the gap and the index stays put, so that one is aged in this same
      // pass too.
      p = particles_.back();
      particles_.pop_back();
    }
  }
}

void ParticleEmitter::stop() { active_ = false; }

void ParticleEmitter::restart() {
  // The empty effect must stay inactive, or it would no longer count as finished.
  if (empty_) return;
  active_ = true;
  elapsed_ = 0;
  emitClock_ = 0;
}

void ParticleEmitter::emitDue(float dt, ParticlePoint origin) {
  const size_t capacity = size_t(std::max(config_.maxParticles, 0));
  if (config_.emissionRate <= 0 || particles_.size() >= capacity) {
    emitClock_ = 0;  // a full pool does not build up a burst for later
    return;
  }
  const float interval = 1 / config_.emissionRate;
  emitClock_ += dt;
  // At 50 a second the interval is 0.02: a first step of 1/60 emits nothing, a second brings the
  // clock to 0.033, emits one and carries 0.013 over. A long step catches up with several, at most
  // until the pool is full.
  while (particles_.size() < capacity && emitClock_ >= interval) {
    emitOne(origin);
    emitClock_ -= interval;
  }
  if (particles_.size() >= capacity) emitClock_ = 0;
}

void ParticleEmitter::emitOne(ParticlePoint origin) {
  const ParticleConfig& c = config_;
  Particle p;
  p.origin = origin;
  p.timeToLive = std::max(vary(c.life, c.lifeVariance), 0.0f);
  p.position.x = vary(0, c.sourcePositionVariance.x);
  p.position.y = vary(0, c.sourcePositionVariance.y);

  // Rates of change spread the change over the particle's life (none for a particle that dies
  // on its first update).
  const float perSecond = p.timeToLive > 0 ? 1 / p.timeToLive : 0;
  p.color = varyColor(c.startColor, c.startColorVariance);
  const ParticleColor end = varyColor(c.endColor, c.endColorVariance);
  p.colorDelta = {(end.r - p.color.r) * perSecond, (end.g - p.color.g) * perSecond,
                  (end.b - p.color.b) * perSecond, (end.a - p.color.a) * perSecond};

  p.size = std::max(vary(c.startSize, c.startSizeVariance), 0.0f);
  const float endSize = std::max(vary(c.endSize, c.endSizeVariance), 0.0f);
  // A size going from 10 to 30 over a life of 2 seconds changes by 10 a second.
  p.sizeDelta = (endSize - p.size) * perSecond;

  p.rotation = vary(c.startSpin, c.startSpinVariance);
  const float endSpin = vary(c.endSpin, c.endSpinVariance);
  p.rotationDelta = (endSpin - p.rotation) * perSecond;

  const float angle = vary(c.angle, c.angleVariance) * kRadiansPerDegree;
  if (c.emitterType == EmitterType::Gravity) {
    const float speed = vary(c.speed, c.speedVariance);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    p.radialAcceleration = vary(c.radialAcceleration, c.radialAccelerationVariance);
    p.tangentialAcceleration = vary(c.tangentialAcceleration, c.tangentialAccelerationVariance);
    if (c.rotationIsDirection) p.rotation = directionOf(p.velocity);
  } else {
    p.radius = vary(c.startRadius, c.startRadiusVariance);
    const float endRadius = vary(c.endRadius, c.endRadiusVariance);
    p.radiusDelta = (endRadius - p.radius) * perSecond;
    p.angle = angle;
    p.angularSpeed = vary(c.rotatePerSecond, c.rotatePerSecondVariance) * kRadiansPerDegree;
    // Replaces the random source offset drawn earlier, so the source position variance does not
    // affect radius emitters.
    p.position = {std::cos(angle) * p.radius, std::sin(angle) * p.radius};
  }
  particles_.push_back(p);
}

// The emitter type and gravity come from the current config, not from the particle. Switching the
// type while particles are out would move them by fields their emission never set.
void ParticleEmitter::advance(Particle& p, float dt) const {
  if (config_.emitterType == EmitterType::Gravity) {
    // Radial acceleration pushes away from the origin, tangential acceleration at a right angle
    // to it (counter-clockwise for positive values).
    ParticlePoint radial;
    const float distance = std::hypot(p.position.x, p.position.y);
    // At the origin itself there is no direction, so both accelerations drop out instead of
    // dividing by zero. A place of (3, 4) gives a radial of (0.6, 0.8) and a tangential direction
    // of (-0.8, 0.6).
    if (distance > 0) radial = {p.position.x / distance, p.position.y / distance};
    const ParticlePoint tangential = {-radial.y * p.tangentialAcceleration,
                                      radial.x * p.tangentialAcceleration};
    p.velocity.x += (radial.x * p.radialAcceleration + tangential.x + config_.gravity.x) * dt;
    p.velocity.y += (radial.y * p.radialAcceleration + tangential.y + config_.gravity.y) * dt;
    // Uses the velocity just updated; swapping the two steps would change every path.
    p.position.x += p.velocity.x * dt;
    p.position.y += p.velocity.y * dt;
    if (config_.rotationIsDirection) p.rotation = directionOf(p.velocity);
  } else {
    p.angle += p.angularSpeed * dt;
    p.radius += p.radiusDelta * dt;
    p.position = {std::cos(p.angle) * p.radius, std::sin(p.angle) * p.radius};
  }
  p.color.r += p.colorDelta.r * dt;
  p.color.g += p.colorDelta.g * dt;
  p.color.b += p.colorDelta.b * dt;
  p.color.a += p.colorDelta.a * dt;
  p.size = std::max(p.size + p.sizeDelta * dt, 0.0f);
  // A spin that follows the flight was set from the velocity above, and adding the delta would
  // turn it away again.
  if (!config_.rotationIsDirection || config_.emitterType != EmitterType::Gravity) {
    p.rotation += p.rotationDelta * dt;
  }
}

}  // namespace bw
