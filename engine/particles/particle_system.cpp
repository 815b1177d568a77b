#include "engine/particles/particle_system.h"

#include <algorithm>
#include <unordered_map>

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

// A particle file read once per engine: its settings and the texture of its embedded picture, so
// a burst made again and again decodes that picture only the first time.
struct ReadParticleFile {
  ParticleConfig config;
  RefPtr<Texture> embedded;  // null when the file embeds no picture
};

// The generation check runs before the table is handed out, so textures kept for an earlier engine
// are dropped first. Clearing invalidates iterators and references into the table, so fetch it
// anew rather than keeping one.
std::unordered_map<std::string, ReadParticleFile>& readFiles() {
  static std::unordered_map<std::string, ReadParticleFile> files;
  static uint64_t generation = 0;
  if (generation != TextureStore::instance().generation()) {
    files.clear();  // a fresh engine: the files may have changed
    generation = TextureStore::instance().generation();
  }
  return files;
}

// The picture a config names: the file if it is there, else the picture embedded in the
// particle file, else whatever the texture store says (it logs a missing file once).
RefPtr<Texture> textureOf(const ParticleConfig& config, const RefPtr<Texture>& embedded) {
  const std::string& name = config.textureFileName;
  // An embedded picture loses to a named file that exists, so an image on disk can replace the one
  // inside the particle file.
  if (embedded && (name.empty() || !fileExists(name))) return embedded;
  if (name.empty()) return nullptr;
  return TextureStore::instance().get(name);
}

RefPtr<Texture> embeddedTextureOf(const ParticleConfig& config, const std::string& effectName) {
  if (!config.embeddedTexture) return nullptr;
  const std::string& name = config.textureFileName;
  return Texture::fromImage(*config.embeddedTexture, name.empty() ? effectName : name);
}

// A particle file comes from outside like any asset: the picture it names is looked for in the
// asset folders only, never by a path that leaves them. A refused name is dropped (the embedded
// picture, if any, stands in) with a log line.
void keepPictureInsideAssets(const std::string& file, ParticleConfig& config) {
  std::string& name = config.textureFileName;
  if (name.empty() || isNameInsideAssets(name)) return;
  log("particle file \"" + file + "\" names the picture \"" + name +
      "\", outside the asset folders; not loaded");
  name.clear();
}

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

}  // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& file) {
  RefPtr<ParticleSystem> system(new ParticleSystem);
  system->file_ = file;

  auto& files = readFiles();
  auto it = files.find(file);
  if (it == files.end()) {
    std::vector<uint8_t> bytes;
    std::string error = "missing";
    ParticleConfig config;
    const bool loaded = readFile(file, bytes) &&
                        parseParticleConfig(
                            std::string_view(reinterpret_cast<const char*>(bytes.data()),
                                             bytes.size()),
                            config, error);
    if (!loaded) {
      logOnce("particles:" + file, "cannot load particle file \"" + file + "\": " + error);
      return system;
    }
    keepPictureInsideAssets(file, config);
    RefPtr<Texture> embedded = embeddedTextureOf(config, file);
    it = files.emplace(file, ReadParticleFile{std::move(config), std::move(embedded)}).first;
  }
  system->adopt(it->second.config, it->second.embedded);
  return system;
}

RefPtr<ParticleSystem> ParticleSystem::createWithConfig(ParticleConfig config, std::string name) {
  RefPtr<ParticleSystem> system(new ParticleSystem);
  system->file_ = std::move(name);
  RefPtr<Texture> embedded = embeddedTextureOf(config, system->file_);
  system->adopt(std::move(config), embedded);
  return system;
}

void ParticleSystem::adopt(ParticleConfig config, const RefPtr<Texture>& embedded) {
  texture_ = textureOf(config, embedded);
  blend_ = {blendFactorFromGl(config.blendSource), blendFactorFromGl(config.blendDestination)};
  // The designer's emitter place stands until the game places the effect itself.
  setPosition(config.sourcePosition.x, config.sourcePosition.y);
  // Moving the config comes last because the texture, blend and position above are still read from
  // it.
  emitter_ = ParticleEmitter(std::move(config));
}

void ParticleSystem::setDuration(float seconds) {
  // Any negative length means endless: -0.5 is stored as kEndless, while 0 stays 0.
  emitter_.config().duration = seconds < 0 ? kEndless : seconds;
}

void ParticleSystem::setTextureFile(const std::string& imageFile) {
  texture_ = TextureStore::instance().get(imageFile);
}

// Free uses this node's origin in the world, Relative its origin in the parent, and Grouped stays
// at zero so particles follow the node.
ParticlePoint ParticleSystem::currentOrigin() const {
  Vec2 origin;
  switch (positionType()) {
    case PositionType::Free: origin = localToWorld({0, 0}); break;
    case PositionType::Relative: origin = localToParentTransform().apply({0, 0}); break;
    case PositionType::Grouped: break;
  }
  return {origin.x, origin.y};
}

// Inverts the mapping used by currentOrigin. With Relative and a plain move, a particle with
// origin (10, 0) seen from a node now at (30, 0) maps to (-20, 0), so it stays put in the parent
// while the node moves on.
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
  // Removal is the last step because it may release the last reference to this node; touch no
  // members after it.
  if (autoRemove_ && emitter_.isFinished() && parent()) removeFromParent();
}

void ParticleSystem::collectSquares(std::vector<ParticleSquare>& out) const {
  out.clear();
  const std::vector<Particle>& particles = emitter_.particles();
  out.reserve(particles.size());
  const Transform2D toLocal = originToLocal();
  for (const Particle& p : particles) {
    // Only the origin goes through the transform. The particle's offset is already in node space
    // and is added afterwards: a mapped origin of (-20, 0) with offset (0, 5) gives centre (-20,
    // 5).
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
