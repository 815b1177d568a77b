#pragma once
// The OpenGL ES 2.0 backend of the renderer interface: two shader programs for textured quads
// (tinted, and untinted for quads whose corners are all white and opaque), one streamed vertex
// buffer, framebuffer objects for targets and the scissor for clips. See
// engine/render/renderer.h for the colour and texture conventions it keeps (premultiplied
// blending, v = 0 at every texture's top row).
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/render/quad_batch.h"
#include "engine/render/renderer.h"

namespace bw {

class Gles2Renderer : public Renderer {
 public:
  // Needs a current GLES 2 context (EglOffscreen, or a window's); null and a log line if its
  // shaders cannot be built. The renderer must be destroyed while that context is current.
  static std::unique_ptr<Gles2Renderer> create();
  ~Gles2Renderer() override;
  Gles2Renderer(const Gles2Renderer&) = delete;
  Gles2Renderer& operator=(const Gles2Renderer&) = delete;

  TextureId createTexture(int width, int height, const uint8_t* rgba) override;
  TextureId createPremultipliedTexture(int width, int height, const uint8_t* rgba) override;
  void destroyTexture(TextureId texture) override;

  void beginFrame(int viewWidth, int viewHeight, const RenderRect& world) override;
  void endFrame() override { flush(); }
  void clear(float r, float g, float b, float a) override;
  void limitFrameTo(const PixelRect& pixels) override;
  void drawQuad(const Quad& quad, TextureId texture, BlendState blend) override;
  void flush() override;

  void pushClip(const RenderRect& world) override;
  void popClip() override;

  TargetId createTarget(int width, int height) override;
  void destroyTarget(TargetId target) override;
  TextureId targetTexture(TargetId target) const override;
  void beginTarget(TargetId target, const RenderRect& world) override;
  void endTarget() override;
  bool readTarget(TargetId target, std::vector<uint8_t>& rgba) override;

  const RenderStats& stats() const override { return stats_; }

 private:
  // Where drawing goes: a framebuffer, its size, the world it shows and the clips in force.
  // Targets show their world upside down, so their rows are stored top-down like pictures.
  struct View {
    unsigned framebuffer = 0;
    int width = 0, height = 0;
    RenderRect world;
    bool rowsTopDown = false;
    std::vector<PixelRect> clips;
    std::optional<PixelRect> limit;  // the part of a frame being redrawn (limitFrameTo)
  };
  struct Target {
    unsigned framebuffer = 0;
    TextureId texture = 0;
    int width = 0, height = 0;
  };

  struct Program {
    unsigned id = 0;
    int projectionLocation = -1;
  };

  Gles2Renderer() = default;
  bool init();
  bool buildPrograms();
  // Every corner of the run white and opaque: drawn by the untinted program.
  bool isUntinted(const QuadBatch::Run& run) const;
  unsigned glTextureOf(TextureId texture) const;
  TextureId addTexture(unsigned glTexture);
  // Adds the quad's pixels inside the view and the clip in force to the frame's counts.
  void countPixels(const Quad& quad, BlendState blend);
  // Whether a picture of this size can be a texture here (and has pixels).
  bool canHoldTexture(int width, int height, const uint8_t* rgba) const;
  PixelRect toPixels(const RenderRect& world) const;
  void applyView();
  void applyClip();
  // The scissor in force: the innermost clip within the frame's limit, if either is set.
  std::optional<PixelRect> scissor() const;
  void bindPipeline();

  Program tinted_;    // texture times the corners' colour
  Program untinted_;  // the texture alone
  unsigned vertexBuffer_ = 0;
  unsigned whiteTexture_ = 0;

  std::map<TextureId, unsigned> textures_;  // picture and target textures by id
  std::map<TargetId, Target> targets_;
  TextureId nextId_ = 1;

  View view_;
  std::vector<View> savedViews_;  // views to return to, one per beginTarget
  QuadBatch batch_;
  std::vector<Vertex> triangles_;  // the batch as it is uploaded
  RenderStats stats_;
};

}  // namespace bw
