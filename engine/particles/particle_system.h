#pragma once
// A particle effect in the tree. It owns a ParticleEmitter, advances it every frame while in the
// running scene, and hands its particles to the draw pass as squares in its own space (position,
// size, spin, colour) with one texture and blend. Scale, rotation, actions and the rest come
// from Node like for any other node.
//
// A missing or broken particle file gives an empty effect: a node that draws nothing and, with
// auto-remove on, leaves its parent on its first frame, plus one log line naming the file.
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/node.h"
#include "engine/core/texture.h"
#include "engine/particles/particle_emitter.h"

namespace bw {

// One particle as the draw pass needs it, in the system's own (node) space.
struct ParticleSquare {
  Vec2 center;
  float size = 0;       // side in points
  float rotation = 0;   // degrees, clockwise
  ParticleColor color;  // straight colour, each channel within 0..1
};

class ParticleSystem : public Node {
 public:
  // From a particle file by asset name or path; never null. Each file is read (and its embedded
  // picture decoded) once per engine: later effects of the same file share its texture. The
  // picture the file names is looked for inside the asset folders only: an absolute name or one
  // with a ".." part is refused with a log line.
  static RefPtr<ParticleSystem> create(const std::string& file);
  // From a config already in hand (tests, generated effects); `name` is for logs and the trace.
  static RefPtr<ParticleSystem> createWithConfig(ParticleConfig config, std::string name = {});

  const char* typeName() const override { return "ParticleSystem"; }

  // The file the effect was made from, as the game named it.
  const std::string& file() const { return file_; }
  // Made from a missing or broken file: it never emits.
  bool isEmpty() const { return emitter_.isEmpty(); }

  // Ends emission; particles already out play out.
  void stop() { emitter_.stop(); }
  // Emits again from the start of its duration.
  void restart() { emitter_.restart(); }
  bool isActive() const { return emitter_.isActive(); }
  // Emission over and no particle left.
  bool isFinished() const { return emitter_.isFinished(); }

  // Removes itself from its parent on the frame it finishes.
  bool autoRemoveOnFinish() const { return autoRemove_; }
  void setAutoRemoveOnFinish(bool autoRemove) { autoRemove_ = autoRemove; }

  // Overrides of the file's settings; they apply from the next particle on. A duration of
  // kEndless (-1) emits until stopped.
  float duration() const { return emitter_.config().duration; }
  void setDuration(float seconds);
  void setStartColor(ParticleColor color) { emitter_.config().startColor = color; }
  void setStartColorVariance(ParticleColor color) { emitter_.config().startColorVariance = color; }
  void setEndColor(ParticleColor color) { emitter_.config().endColor = color; }
  void setEndColorVariance(ParticleColor color) { emitter_.config().endColorVariance = color; }
  PositionType positionType() const { return emitter_.config().positionType; }
  void setPositionType(PositionType type) { emitter_.config().positionType = type; }

  // The picture every particle is drawn with: the file's (by name, else the embedded one) unless
  // overridden. Null draws plain squares.
  Texture* texture() const { return texture_.get(); }
  void setTexture(RefPtr<Texture> texture) { texture_ = std::move(texture); }
  // Overrides the picture by asset name (a missing picture logs once and draws plain squares).
  void setTextureFile(const std::string& imageFile);

  // The blend the file asks for, for straight colour.
  BlendFunc blendFunc() const { return blend_; }
  void setBlendFunc(BlendFunc blend) { blend_ = blend; }

  // The live particles, placed in this node's space according to the position type. Replaces
  // the contents of `out`.
  void collectSquares(std::vector<ParticleSquare>& out) const;

  const ParticleEmitter& emitter() const { return emitter_; }

  // Advances the simulation (scheduled every frame) and, when finished with auto-remove on,
  // leaves the parent.
  void update(float dt) override;
  // Schedules the simulation, also after a removal with cleanup ended it.
  void onEnter() override;

 protected:
  ParticleSystem() = default;

 private:
  void adopt(ParticleConfig config, const RefPtr<Texture>& embedded);
  // The emitter's origin now, in the space its particles are kept in.
  ParticlePoint currentOrigin() const;
  // Maps that space into this node's space.
  Transform2D originToLocal() const;

  std::string file_;
  ParticleEmitter emitter_;
  RefPtr<Texture> texture_;
  BlendFunc blend_;
  bool autoRemove_ = false;
};

// The engine's blend factor for a GL factor number as particle files write them (source alpha
// for numbers it does not know).
BlendFactor blendFactorFromGl(uint32_t glFactor);

}  // namespace bw
