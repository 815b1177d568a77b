#pragma once
// The simulation of one particle effect, free of nodes and drawing: an emitter that throws out
// particles at the configured rate and moves, colours, sizes and spins them each update. Every
// random choice comes from bw::Random::shared(), so a run repeats exactly for the same seed.
#include <vector>

#include "engine/particles/particle_config.h"

namespace bw {

struct Particle {
  ParticlePoint position;  // offset from `origin`, in the emitter's own units
  ParticlePoint origin;    // where the emitter was when the particle came out
  ParticleColor color;     // may leave 0..1 by rounding; drawing clamps it
  float size = 0;          // diameter in points
  float rotation = 0;      // degrees, clockwise
  float timeToLive = 0;

  // How it changes each second.
  ParticleColor colorDelta;
  float sizeDelta = 0;
  float rotationDelta = 0;

  // Gravity emitters: velocity and accelerations.
  ParticlePoint velocity;
  float radialAcceleration = 0;
  float tangentialAcceleration = 0;

  // Radius emitters: polar place around the origin (angle in radians).
  float angle = 0;
  float angularSpeed = 0;
  float radius = 0;
  float radiusDelta = 0;
};

class ParticleEmitter {
 public:
  // An emitter that never emits: the empty effect of a missing or broken file.
  ParticleEmitter();
  explicit ParticleEmitter(ParticleConfig config);

  // Emits what is due, ends emission once the duration is over, then advances every particle by
  // dt seconds and drops those whose life is over. `origin` is the emitter's current place in
  // whatever space the caller keeps particles in; new particles remember it.
  void update(float dt, ParticlePoint origin = {});

  // Ends emission; particles already out play out.
  void stop();
  // Starts emitting again from the beginning of the duration; particles already out play on.
  void restart();

  // Whether it is still emitting.
  bool isActive() const { return active_; }
  // Emission is over and no particle is left (always true for the empty effect).
  bool isFinished() const { return !active_ && particles_.empty(); }
  bool isEmpty() const { return empty_; }

  // Live particles, in no particular order.
  const std::vector<Particle>& particles() const { return particles_; }

  const ParticleConfig& config() const { return config_; }
  // The config for overrides (colours, duration); they apply to particles emitted afterwards.
  ParticleConfig& config() { return config_; }

  // Seconds since emission started or restarted.
  float elapsed() const { return elapsed_; }

 private:
  void emitDue(float dt, ParticlePoint origin);
  void emitOne(ParticlePoint origin);
  void advance(Particle& p, float dt) const;

  ParticleConfig config_;
  std::vector<Particle> particles_;
  bool empty_ = true;
  bool active_ = false;
  float elapsed_ = 0;
  float emitClock_ = 0;  // time owed to emission, in seconds
};

}  // namespace bw
