/*
 * Draws textured, tinted quads with GLES 2, queueing them in a batch and sending them to the GL as
 * late as possible. A flush uploads the whole queue and issues one draw per run. Changing the
 * view, its clips or its limit flushes first, because queued quads must be drawn under the state
 * they were queued in. That state is one view record; drawing into a target saves the record on a
 * stack, and ending the target restores it. Colours are premultiplied by alpha from upload to
 * blending. The GL context must be current throughout, destruction included.
 */
#include "engine/platform/gles2_renderer.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

#include "engine/core/log.h"

namespace bw {
namespace {

// The tint arrives with straight alpha and is premultiplied here to match the textures: white at
// alpha 0.5 becomes (0.5, 0.5, 0.5, 0.5), which fades the whole texel evenly.
const char* kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_uv;
attribute vec4 a_colour;
uniform vec4 u_projection;  // xy scale, zw offset: world points to clip space
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
  gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
  v_uv = a_uv;
  v_colour = vec4(a_colour.rgb * a_colour.a, a_colour.a);
}
)";

// On the desktop, full floats where the GL has them, for the texel too (a sampler's default is
// lowp): a software GL works mediump and lowp in half floats, which costs conversions on every
// pixel and rounds texel times tint a step off on some pixels. Phones and browsers draw on GPUs,
// where mediump is the usual and cheaper precision for pictures, and keep it.
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)
const char* kFragmentPrecision = "precision mediump float;\n";
#else
const char* kFragmentPrecision = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
precision highp sampler2D;
#else
precision mediump float;
#endif
)";
#endif

// Texel and tint are both premultiplied, so their product is too: (0.5, 0, 0, 0.5) under a
// half-opaque white tint gives (0.25, 0, 0, 0.25).
const char* kTintedFragmentShader = R"(
uniform sampler2D u_texture;
varying vec2 v_uv;
varying vec4 v_colour;
void main() {
  gl_FragColor = texture2D(u_texture, v_uv) * v_colour;
}
)";

// For quads whose every corner is white and opaque: the same pixels (the tinted shader
// multiplies by exactly 1.0 there), without interpolating and multiplying a colour per pixel,
// which a software rasteriser pays for on every pixel.
const char* kUntintedFragmentShader = R"(
uniform sampler2D u_texture;
varying vec2 v_uv;
void main() {
  gl_FragColor = texture2D(u_texture, v_uv);
}
)";

// Attribute slots fixed for both programs, so one set of vertex pointers serves whichever program
// a run uses.
enum Attribute : GLuint { kPosition = 0, kUv = 1, kColour = 2 };

// Fragment shaders start with kFragmentPrecision.
GLuint compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  // The GL joins the two strings into one source. A vertex shader needs no precision line, since
  // its floats are highp by default.
  const char* parts[] = {type == GL_FRAGMENT_SHADER ? kFragmentPrecision : "", source};
  glShaderSource(shader, 2, parts, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok) return shader;
  char message[512] = {};
  glGetShaderInfoLog(shader, sizeof message, nullptr, message);
  logf("GLES2 renderer: shader does not compile: %s\n", message);
  glDeleteShader(shader);
  return 0;
}

GLuint link(GLuint vertex, GLuint fragment) {
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  // Locations take effect only at the next link, so they must be bound before glLinkProgram.
  glBindAttribLocation(program, kPosition, "a_position");
  glBindAttribLocation(program, kUv, "a_uv");
  glBindAttribLocation(program, kColour, "a_colour");
  glLinkProgram(program);
  // Once detached, the shaders are really freed when buildPrograms deletes them; a shader still
  // attached would live as long as its program.
  glDetachShader(program, vertex);
  glDetachShader(program, fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok) return program;
  log("GLES2 renderer: shader program does not link\n");
  glDeleteProgram(program);
  return 0;
}

// Null pixels allocate storage with undefined contents, which createTarget then clears. The new
// texture stays bound, so callers must not count on the earlier binding.
GLuint makeTexture(int width, int height, const void* premultiplied) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               premultiplied);
  // GLES 2 samples a texture whose sides are not powers of two as black unless it clamps at the
  // edges and uses no mipmaps, so these settings are required, not just a matter of looks.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return texture;
}

std::vector<uint8_t> premultiply(int width, int height, const uint8_t* rgba) {
  // Widening before the multiplication keeps a large picture's byte count from overflowing int.
  std::vector<uint8_t> out(rgba, rgba + static_cast<size_t>(width) * height * 4);
  for (size_t i = 0; i < out.size(); i += 4) {
    unsigned a = out[i + 3];
    // Adding 127 rounds to the nearest value: 201 at alpha 128 is 100.9 and gives 101. Alpha 255
    // leaves the colour unchanged.
    for (size_t c = 0; c < 3; ++c) out[i + c] = static_cast<uint8_t>((out[i + c] * a + 127) / 255);
  }
  return out;
}

}  // namespace

std::unique_ptr<Gles2Renderer> Gles2Renderer::create() {
  std::unique_ptr<Gles2Renderer> renderer(new Gles2Renderer());
  // A renderer that fails halfway is destroyed here, and its destructor releases whatever init had
  // already made.
  if (!renderer->init()) return nullptr;
  return renderer;
}

// Both programs share the vertex shader; false if either cannot be built.
bool Gles2Renderer::buildPrograms() {
  GLuint vertex = compile(GL_VERTEX_SHADER, kVertexShader);
  GLuint tinted = compile(GL_FRAGMENT_SHADER, kTintedFragmentShader);
  GLuint untinted = compile(GL_FRAGMENT_SHADER, kUntintedFragmentShader);
  if (vertex != 0 && tinted != 0 && untinted != 0) {
    tinted_.id = link(vertex, tinted);
    untinted_.id = link(vertex, untinted);
  }
  // Deleting shader 0 does nothing, so this also cleans up when only some of the three compiled.
  glDeleteShader(vertex);
  glDeleteShader(tinted);
  glDeleteShader(untinted);
  if (tinted_.id == 0 || untinted_.id == 0) return false;
  for (Program* program : {&tinted_, &untinted_}) {
    program->projectionLocation = glGetUniformLocation(program->id, "u_projection");
    glUseProgram(program->id);
    // Samplers read texture unit 0, the unit flush makes active. The value is kept in the program,
    // so setting it once is enough.
    glUniform1i(glGetUniformLocation(program->id, "u_texture"), 0);
  }
  return true;
}

bool Gles2Renderer::init() {
  if (!buildPrograms()) return false;

  glGenBuffers(1, &vertexBuffer_);

  // Stands in for texture ids that are not known: such quads show their plain tint, since white
  // multiplies by 1.
  const uint8_t white[4] = {255, 255, 255, 255};
  whiteTexture_ = makeTexture(1, 1, white);

  // Outside a frame, drawing goes to whatever framebuffer the platform has bound.
  GLint bound = 0, viewport[4] = {};
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  glGetIntegerv(GL_VIEWPORT, viewport);
  view_.framebuffer = static_cast<unsigned>(bound);
  view_.width = viewport[2];
  view_.height = viewport[3];
  // Until the first beginFrame one world unit is one pixel of the viewport found here.
  view_.world = RenderRect{0, 0, static_cast<float>(viewport[2]), static_cast<float>(viewport[3])};
  return true;
}

Gles2Renderer::~Gles2Renderer() {
  for (auto& [id, target] : targets_) glDeleteFramebuffers(1, &target.framebuffer);
  // This frees the targets' textures too, as they are registered in the same map.
  for (auto& [id, texture] : textures_) glDeleteTextures(1, &texture);
  if (whiteTexture_ != 0) glDeleteTextures(1, &whiteTexture_);
  if (vertexBuffer_ != 0) glDeleteBuffers(1, &vertexBuffer_);
  if (tinted_.id != 0) glDeleteProgram(tinted_.id);
  if (untinted_.id != 0) glDeleteProgram(untinted_.id);
}

TextureId Gles2Renderer::addTexture(unsigned glTexture) {
  TextureId id = nextId_++;
  textures_[id] = glTexture;
  return id;
}

unsigned Gles2Renderer::glTextureOf(TextureId texture) const {
  auto it = textures_.find(texture);
  return it == textures_.end() ? whiteTexture_ : it->second;
}

TextureId Gles2Renderer::createTexture(int width, int height, const uint8_t* rgba) {
  // Checked before premultiply, which reads the pixels and sizes its copy from these numbers.
  if (!canHoldTexture(width, height, rgba)) return 0;
  return createPremultipliedTexture(width, height, premultiply(width, height, rgba).data());
}

TextureId Gles2Renderer::createPremultipliedTexture(int width, int height, const uint8_t* rgba) {
  if (!canHoldTexture(width, height, rgba)) return 0;
  TextureId id = addTexture(makeTexture(width, height, rgba));
  ++stats_.textureUploads;
  ++stats_.texturesAlive;
  return id;
}

bool Gles2Renderer::canHoldTexture(int width, int height, const uint8_t* rgba) const {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  return width > 0 && height > 0 && rgba != nullptr && width <= maxSize && height <= maxSize;
}

void Gles2Renderer::destroyTexture(TextureId texture) {
  auto it = textures_.find(texture);
  if (it == textures_.end()) return;
  // The owning target still has this texture attached to its framebuffer, so the call is ignored
  // and destroyTarget frees both.
  for (const auto& [targetId, target] : targets_)
    if (target.texture == texture) return;  // a target's texture goes with its target
  // Queued quads keep only the id, which is looked up at flush time. Deleting first would draw
  // them with the white texture instead.
  if (batch_.uses(texture)) flush();
  glDeleteTextures(1, &it->second);
  textures_.erase(it);
  --stats_.texturesAlive;
}

void Gles2Renderer::beginFrame(int viewWidth, int viewHeight, const RenderRect& world) {
  // Leftover quads belong to the old view, and drawing them before the counters are reset keeps
  // them out of the new frame's numbers.
  flush();
  GLint bound = 0;
  // Whatever framebuffer is bound now becomes the frame's screen, so the platform must bind its
  // own before the frame begins.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  savedViews_.clear();
  view_ = View{static_cast<unsigned>(bound), viewWidth, viewHeight, world, false, {}, std::nullopt};
  applyView();
  stats_.drawCalls = 0;
  stats_.quads = 0;
  stats_.blendedPixels = 0;
  stats_.unblendedPixels = 0;
}

void Gles2Renderer::clear(float r, float g, float b, float a) {
  // glClear obeys the scissor box. The clips are set aside so that the clear covers the whole
  // view, or the frame's limit if there is one, and applyClip then puts them back.
  flush();
  if (view_.limit) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(view_.limit->x, view_.limit->y, view_.limit->width, view_.limit->height);
  } else {
    glDisable(GL_SCISSOR_TEST);
  }
  glClearColor(r, g, b, a);
  glClear(GL_COLOR_BUFFER_BIT);
  applyClip();
}

void Gles2Renderer::limitFrameTo(const PixelRect& pixels) {
  flush();
  // The rectangle goes to glScissor as it is, so it is in framebuffer pixels counted from the
  // lower left. It belongs to the current view: beginFrame drops it, and a target starts without
  // one.
  view_.limit = pixels;
  applyClip();
}

void Gles2Renderer::drawQuad(const Quad& quad, TextureId texture, BlendState blend) {
  if (batch_.full()) flush();
  batch_.add(quad, texture, blend);
  ++stats_.quads;
  countPixels(quad, blend);
}

// Adds the area the quad covers inside the view and scissor to the blended or unblended count. It
// must run while the quad's own view is current, which is why drawQuad calls it straight away.
void Gles2Renderer::countPixels(const Quad& quad, BlendState blend) {
  const RenderRect& w = view_.world;
  if (w.width == 0 || w.height == 0) return;
  ViewScale scale;
  scale.kx = float(view_.width) / w.width;
  scale.ox = -w.x * scale.kx;
  scale.ky = float(view_.height) / w.height;
  scale.oy = -w.y * scale.ky;
  // Mirrors the rows for targets: with 200 pixels over a world of 0 to 100, y = 0 moves from row 0
  // to row 200 and y = 100 from row 200 to row 0.
  if (view_.rowsTopDown) scale.ky = -scale.ky, scale.oy = float(view_.height) - scale.oy;
  PixelRect within = scissor().value_or(PixelRect{0, 0, view_.width, view_.height});
  const int x0 = std::max(within.x, 0), y0 = std::max(within.y, 0);
  const int x1 = std::min(within.x + within.width, view_.width);
  const int y1 = std::min(within.y + within.height, view_.height);
  if (x1 <= x0 || y1 <= y0) return;
  within = PixelRect{x0, y0, x1 - x0, y1 - y0};
  const auto pixels = static_cast<int64_t>(std::lround(pixelsWithin(quad, scale, within)));
  const bool replaces = blend.src == blend::One && blend.dst == blend::Zero;
  (replaces ? stats_.unblendedPixels : stats_.blendedPixels) += pixels;
}

void Gles2Renderer::bindPipeline() {
  const RenderRect& w = view_.world;
  // Maps the world rectangle onto clip space, -1 to 1. For x = 100 and width 200 the scale is 0.01
  // and the offset -2, so 100 lands on -1 and 300 on 1. An empty world gets scale 0 instead of a
  // division by zero.
  const float sx = w.width != 0 ? 2.0f / w.width : 0.0f;
  float sy = w.height != 0 ? 2.0f / w.height : 0.0f;
  float oy = -1.0f - w.y * sy;
  if (view_.rowsTopDown) {
    sy = -sy;
    oy = -oy;
  }
  // Uniforms belong to a program, so both need the projection. The tinted one must stay last,
  // because flush assumes it is in use.
  for (const Program* program : {&untinted_, &tinted_}) {
    glUseProgram(program->id);
    glUniform4f(program->projectionLocation, sx, sy, -1.0f - w.x * sx, oy);
  }
  // The attribute pointers below are offsets into the buffer bound at the time of the call, so
  // this comes first.
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  const GLsizei stride = sizeof(Vertex);
  auto at = [](size_t field) { return reinterpret_cast<const void*>(field); };
  glEnableVertexAttribArray(kPosition);
  glEnableVertexAttribArray(kUv);
  glEnableVertexAttribArray(kColour);
  glVertexAttribPointer(kPosition, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, x)));
  glVertexAttribPointer(kUv, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex, u)));
  glVertexAttribPointer(kColour, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex, r)));
  glEnable(GL_BLEND);
}

// All queued quads go up in one upload, as two triangles each; each run is then one draw over
// its part of them.
void Gles2Renderer::flush() {
  if (batch_.empty()) return;
  bindPipeline();
  const std::vector<Vertex>& corners = batch_.vertices();
  triangles_.clear();
  for (size_t q = 0; q < corners.size(); q += 4) {
    const Vertex* c = &corners[q];
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must run in
    // order around the quad.
    triangles_.insert(triangles_.end(), {c[0], c[1], c[2], c[0], c[2], c[3]});
  }
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(triangles_.size() * sizeof(Vertex)),
               triangles_.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  // Zero matches no real texture, so the first run always binds its own; makeTexture may have left
  // another one bound.
  GLuint boundTexture = 0;
  std::optional<BlendState> boundBlend;
  GLuint boundProgram = tinted_.id;  // the last one bindPipeline used
  for (const QuadBatch::Run& run : batch_.runs()) {
    if (GLuint program = isUntinted(run) ? untinted_.id : tinted_.id; program != boundProgram) {
      glUseProgram(program);
      boundProgram = program;
    }
    if (GLuint texture = glTextureOf(run.texture); texture != boundTexture) {
      glBindTexture(GL_TEXTURE_2D, texture);
      boundTexture = texture;
    }
    if (!boundBlend || !(run.blend == *boundBlend)) {
      // {One, Zero} replaces: blending off spares the rasteriser reading the target back.
      const bool replaces = run.blend.src == blend::One && run.blend.dst == blend::Zero;
      if (replaces) {
        glDisable(GL_BLEND);
      } else {
        glEnable(GL_BLEND);
        glBlendFunc(run.blend.src, run.blend.dst);
      }
      boundBlend = run.blend;
    }
    // Four corners became six vertices: a run of 2 quads starting at quad 3 draws 12 vertices from
    // vertex 18.
    glDrawArrays(GL_TRIANGLES, run.firstQuad * 6, run.quadCount * 6);
    ++stats_.drawCalls;
  }
  batch_.clear();
}

bool Gles2Renderer::isUntinted(const QuadBatch::Run& run) const {
  const std::vector<Vertex>& corners = batch_.vertices();
  const auto first = corners.begin() + run.firstQuad * 4;
  // The AND of the four bytes is 255 only if each is 255. One tinted or translucent corner sends
  // the whole run through the tinted program.
  return std::all_of(first, first + run.quadCount * 4,
                     [](const Vertex& v) { return (v.r & v.g & v.b & v.a) == 255; });
}

PixelRect Gles2Renderer::toPixels(const RenderRect& world) const {
  const RenderRect& w = view_.world;
  const float kx = w.width != 0 ? view_.width / w.width : 0.0f;
  const float ky = w.height != 0 ? view_.height / w.height : 0.0f;
  // Distance from the framebuffer's row 0 to the box. In a world 100 high, a box at y = 10 with
  // height 20 starts at 10 on the screen, but at 70 in a target, whose row 0 is the world's top.
  const float bottom = view_.rowsTopDown ? (w.y + w.height) - (world.y + world.height)
                                         : world.y - w.y;
  // Edges are rounded, not sizes, so neighbours share an edge without gap or overlap: at 1.5
  // pixels per unit, boxes 0 to 1 and 1 to 2 become pixels 0 to 2 and 2 to 3.
  const int x0 = static_cast<int>(std::lround((world.x - w.x) * kx));
  const int x1 = static_cast<int>(std::lround((world.x + world.width - w.x) * kx));
  const int y0 = static_cast<int>(std::lround(bottom * ky));
  const int y1 = static_cast<int>(std::lround((bottom + world.height) * ky));
  return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Gles2Renderer::pushClip(const RenderRect& world) {
  flush();
  PixelRect box = toPixels(world);
  if (!view_.clips.empty()) {
    const PixelRect& outer = view_.clips.back();
    const int x0 = std::max(box.x, outer.x), y0 = std::max(box.y, outer.y);
    const int x1 = std::min(box.x + box.width, outer.x + outer.width);
    const int y1 = std::min(box.y + box.height, outer.y + outer.height);
    // Clips are stored already cut to the one outside, so the last entry alone is the effective
    // clip. Boxes that do not meet get size 0, as glScissor rejects negative sizes.
    box = PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  }
  view_.clips.push_back(box);
  applyClip();
}

void Gles2Renderer::popClip() {
  if (view_.clips.empty()) {
    logOnce("gles2 popClip", "GLES2 renderer: popClip without pushClip\n");
    return;
  }
  flush();
  view_.clips.pop_back();
  applyClip();
}

// The box to draw within, where clip and limit overlap. No value means unrestricted, which differs
// from an empty box, where nothing may be drawn.
std::optional<PixelRect> Gles2Renderer::scissor() const {
  if (view_.clips.empty()) return view_.limit;
  const PixelRect& clip = view_.clips.back();
  if (!view_.limit) return clip;
  const PixelRect& limit = *view_.limit;
  const int x0 = std::max(clip.x, limit.x), y0 = std::max(clip.y, limit.y);
  const int x1 = std::min(clip.x + clip.width, limit.x + limit.width);
  const int y1 = std::min(clip.y + clip.height, limit.y + limit.height);
  return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void Gles2Renderer::applyClip() {
  const std::optional<PixelRect> box = scissor();
  if (!box) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  glEnable(GL_SCISSOR_TEST);
  glScissor(box->x, box->y, box->width, box->height);
}

void Gles2Renderer::applyView() {
  glBindFramebuffer(GL_FRAMEBUFFER, view_.framebuffer);
  glViewport(0, 0, view_.width, view_.height);
  applyClip();
}

TargetId Gles2Renderer::createTarget(int width, int height) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) return 0;
  flush();
  Target target{0, 0, width, height};
  GLuint texture = makeTexture(width, height, nullptr);
  glGenFramebuffers(1, &target.framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  if (complete) {
    // The clear has to reach every pixel of the new target, whose contents are undefined, so the
    // current clip must not cut it.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // Rebinds the current view's framebuffer and clip whether or not the target is usable, so
  // creating one in the middle of a frame does not disturb the drawing.
  applyView();
  if (!complete) {
    glDeleteFramebuffers(1, &target.framebuffer);
    glDeleteTextures(1, &texture);
    return 0;
  }
  target.texture = addTexture(texture);
  TargetId id = nextId_++;
  targets_[id] = target;
  return id;
}

void Gles2Renderer::destroyTarget(TargetId target) {
  auto it = targets_.find(target);
  if (it == targets_.end()) return;
  if (it->second.framebuffer == view_.framebuffer) {
    logf("GLES2 renderer: target %u destroyed while drawing into it\n", target);
    // Goes back to the saved view first, so later drawing does not aim at a deleted framebuffer.
    endTarget();
  }
  // Quads showing this target's picture may still be queued and need the texture until they are
  // drawn.
  if (batch_.uses(it->second.texture)) flush();
  glDeleteFramebuffers(1, &it->second.framebuffer);
  glDeleteTextures(1, &textures_[it->second.texture]);
  textures_.erase(it->second.texture);
  targets_.erase(it);
}

TextureId Gles2Renderer::targetTexture(TargetId target) const {
  auto it = targets_.find(target);
  return it == targets_.end() ? 0 : it->second.texture;
}

void Gles2Renderer::beginTarget(TargetId target, const RenderRect& world) {
  auto it = targets_.find(target);
  if (it == targets_.end()) {
    logOnce("gles2 beginTarget", "GLES2 renderer: beginTarget of an unknown target\n");
    return;
  }
  flush();
  // The copy holds the outer clips and limit as well, so they do not cut drawing in the target and
  // return with endTarget. Targets can nest this way.
  savedViews_.push_back(view_);
  view_ = View{
      it->second.framebuffer, it->second.width, it->second.height, world, true, {}, std::nullopt};
  applyView();
}

void Gles2Renderer::endTarget() {
  if (savedViews_.empty()) {
    logOnce("gles2 endTarget", "GLES2 renderer: endTarget without beginTarget\n");
    return;
  }
  flush();
  view_ = savedViews_.back();
  savedViews_.pop_back();
  applyView();
}

bool Gles2Renderer::readTarget(TargetId target, std::vector<uint8_t>& rgba) {
  auto it = targets_.find(target);
  if (it == targets_.end()) return false;
  // Quads still queued for this target must be drawn before its pixels are read. The bytes come
  // back premultiplied, as they are stored.
  flush();
  const Target& t = it->second;
  rgba.resize(static_cast<size_t>(t.width) * t.height * 4);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // Targets keep their rows top-down already (see View), so no flip here.
  glReadPixels(0, 0, t.width, t.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // Only the binding needs restoring, since glReadPixels neither uses nor changes the viewport and
  // scissor.
  glBindFramebuffer(GL_FRAMEBUFFER, view_.framebuffer);
  return true;
}

}  // namespace bw
