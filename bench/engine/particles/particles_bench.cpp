// One frame of particle simulation for a busy screen: 20 effects of 200 live particles each.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/random.h"
#include "engine/particles/particle_emitter.h"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kSystems = 20;
constexpr int kParticles = 200;

// A full pool that stays full: particles live 2 s and are replaced as they die.
bw::ParticleConfig busyEffect(bw::EmitterType type) {
  bw::ParticleConfig c;
  c.emitterType = type;
  c.maxParticles = kParticles;
  c.duration = bw::kEndless;
  c.life = 2;
  c.lifeVariance = 0.5f;
  // At 400 births a second the 200 places fill in about half a second. With a mean life of 2 s
  // about 100 particles die each second, so births outpace deaths and maxParticles is the limit.
  c.emissionRate = 400;
  c.angle = 90;
  c.angleVariance = 40;
  c.speed = 150;
  c.speedVariance = 40;
  c.gravity = {0, -300};
  c.radialAcceleration = 20;
  c.tangentialAcceleration = 10;
  // Gravity and radius settings are both filled in, so the two benchmarks differ only in
  // emitterType.
  c.startRadius = 120;
  c.endRadius = 10;
  c.rotatePerSecond = 180;
  c.startSize = 24;
  c.endSize = 4;
  c.endSpin = 360;
  c.startColor = {1, 0.8f, 0.2f, 1};
  c.startColorVariance = {0, 0.2f, 0.2f, 0};
  c.endColor = {1, 0, 0, 0};
  return c;
}

void simulateFrame(benchmark::State& state, bw::EmitterType type) {
  // The generator is shared, so a fixed seed before the emitters are built makes runs repeatable.
  bw::Random::shared().seed(3);
  std::vector<bw::ParticleEmitter> systems;
  for (int i = 0; i < kSystems; ++i) systems.emplace_back(busyEffect(type));
  // 180 frames are 3 s, longer than the longest life of 2.5 s, so timing starts with particles of
  // mixed ages.
  for (int frame = 0; frame < 180; ++frame) {
    for (auto& s : systems) s.update(kFrame);
  }
  // Counted once, before timing: 20 full pools give 4000.
  size_t live = 0;
  for (auto& s : systems) live += s.particles().size();
  for (auto _ : state) {
    for (auto& s : systems) s.update(kFrame, {100, 100});
    // Makes the compiler treat the particle writes as observed, so it cannot drop them.
    benchmark::ClobberMemory();
  }
  state.counters["particles"] = double(live);
}

void BM_TwentyGravitySystemsOneFrame(benchmark::State& state) {
  simulateFrame(state, bw::EmitterType::Gravity);
}
void BM_TwentyRadiusSystemsOneFrame(benchmark::State& state) {
  simulateFrame(state, bw::EmitterType::Radius);
}

BENCHMARK(BM_TwentyGravitySystemsOneFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TwentyRadiusSystemsOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
