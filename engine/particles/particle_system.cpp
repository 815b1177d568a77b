#include "engine/particles/particle_system.h"

#include <algorithm>

#include "engine/core/files.h"
#include "engine/core/log.h"

namespace bw {

BlendFactor blendFactorFromGl(uint32_t glFactor) {
  switch (glFactor) {
    case 0: return BlendFactor::Zero;
    case 1: return BlendFactor::One;
    case 0x0300: return BlendFactor::SrcColor;
    case 0x0301: return BlendFactor::OneMinusSrcColor;
    case 0x0302: return BlendFactor::SrcAlpha;
    case 0x0303: return BlendFactor::OneMinusSrcAlpha;
    case 0x0304: return BlendFactor::DstAlpha;
    case 0x0305: return BlendFactor::OneMinusDstAlpha;
    case 0x0306: return BlendFactor::DstColor;
    case 0x0307: return BlendFactor::OneMinusDstColor;
    default: return BlendFactor::SrcAlpha;
  }
}

namespace {

// The picture a config names: the file if it is there, else the picture embedded in the
// particle file, else whatever the texture store says (it logs a missing file once).
RefPtr<Texture> textureOf(const ParticleConfig& config, const std::string& effectName) {
  const std::string& name = config.textureFileName;
  if (config.embeddedTexture && (name.empty() || !fileExists(name))) {
    return Texture::fromImage(*config.embeddedTexture, name.empty() ? effectName : name);
  }
  if (name.empty()) return nullptr;
  return TextureStore::instance().get(name);
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& file) {
  RefPtr<ParticleSystem> system(new ParticleSystem);
  system->file_ = file;

  std::vector<uint8_t> bytes;
  std::string error = "missing";
  ParticleConfig config;
  const bool loaded =
      readFile(file, bytes) &&
      parseParticleConfig(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                          config, error);
  if (!loaded) {
    logOnce("particles:" + file, "cannot load particle file \"" + file + "\": " + error);
    return system;
  }
  system->adopt(std::move(config));
  return system;
}

RefPtr<ParticleSystem> ParticleSystem::createWithConfig(ParticleConfig config, std::string name) {
  RefPtr<ParticleSystem> system(new ParticleSystem);
  system->file_ = std::move(name);
  system->adopt(std::move(config));
  return system;
}

void ParticleSystem::adopt(ParticleConfig config) {
  texture_ = textureOf(config, file_);
  blend_ = {blendFactorFromGl(config.blendSource), blendFactorFromGl(config.blendDestination)};
  // The designer's emitter place stands until the game places the effect itself.
  setPosition(config.sourcePosition.x, config.sourcePosition.y);
  emitter_ = ParticleEmitter(std::move(config));
}

void ParticleSystem::setDuration(float seconds) {
  emitter_.config().duration = seconds < 0 ? kEndless : seconds;
}

void ParticleSystem::setTextureFile(const std::string& imageFile) {
  texture_ = TextureStore::instance().get(imageFile);
}

ParticlePoint ParticleSystem::currentOrigin() const {
  Vec2 origin;
  switch (positionType()) {
    case PositionType::Free: origin = localToWorld({0, 0}); break;
    case PositionType::Relative: origin = localToParentTransform().apply({0, 0}); break;
    case PositionType::Grouped: break;
  }
  return {origin.x, origin.y};
}

Transform2D ParticleSystem::originToLocal() const {
  switch (positionType()) {
    case PositionType::Free: return worldToNodeTransform();
    case PositionType::Relative: return localToParentTransform().inverse();
    case PositionType::Grouped: break;
  }
  return Transform2D::identity();
}

void ParticleSystem::onEnter() {
  Node::onEnter();
  scheduleUpdate();
}

void ParticleSystem::update(float dt) {
  emitter_.update(dt, currentOrigin());
  if (autoRemove_ && emitter_.isFinished() && parent()) removeFromParent();
}

void ParticleSystem::collectSquares(std::vector<ParticleSquare>& out) const {
  out.clear();
  const std::vector<Particle>& particles = emitter_.particles();
  out.reserve(particles.size());
  const Transform2D toLocal = originToLocal();
  for (const Particle& p : particles) {
    const Vec2 origin = toLocal.apply({p.origin.x, p.origin.y});
    ParticleSquare square;
    square.center = {origin.x + p.position.x, origin.y + p.position.y};
    square.size = p.size;
    square.rotation = p.rotation;
    square.color = {clamp01(p.color.r), clamp01(p.color.g), clamp01(p.color.b), clamp01(p.color.a)};
    out.push_back(square);
  }
}

}  // namespace bw
