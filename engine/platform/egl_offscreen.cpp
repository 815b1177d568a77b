/*
 * Opens a GLES 2 context on a surfaceless EGL display and gives it a texture-backed framebuffer to
 * stand in for the screen. create() runs start() for the display and context, then
 * makeFramebuffer(), which needs that context current. Drawing then lands in the framebuffer until
 * readPixels() copies it out. Resizing and destruction both make the context current first,
 * because GL names can be deleted only in the context they belong to.
 */
#include "engine/platform/egl_offscreen.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include <cstring>

#include "engine/core/log.h"

namespace bw {
namespace {

// The extension list is asked for without a display, since it decides whether this kind of display
// can be had. The entry point belongs to an extension too, so it is looked up at run time. Each
// missing piece gives EGL_NO_DISPLAY.
EGLDisplay surfacelessDisplay() {
  const char* extensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
  if (extensions == nullptr || std::strstr(extensions, "EGL_MESA_platform_surfaceless") == nullptr)
    return EGL_NO_DISPLAY;
  auto getPlatformDisplay = reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(
      eglGetProcAddress("eglGetPlatformDisplayEXT"));
  if (getPlatformDisplay == nullptr) return EGL_NO_DISPLAY;
  return getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
}

}  // namespace

// A failure at either step destroys the half-built object, and its destructor copes with that:
// without a context it touches neither EGL nor GL.
std::unique_ptr<EglOffscreen> EglOffscreen::create(int width, int height, std::string* why) {
  std::unique_ptr<EglOffscreen> offscreen(new EglOffscreen());
  std::string reason;
  if (!offscreen->start(reason)) {
    offscreen.reset();
  } else if (!offscreen->makeFramebuffer(width, height)) {
    reason = "no framebuffer of " + std::to_string(width) + "x" + std::to_string(height);
    offscreen.reset();
  }
  if (offscreen) return offscreen;
  logf("EGL offscreen: %s\n", reason.c_str());
  if (why != nullptr) *why = reason;
  return nullptr;
}

bool EglOffscreen::start(std::string& why) {
  EGLDisplay display = surfacelessDisplay();
  if (display == EGL_NO_DISPLAY) {
    why = "no surfaceless display (EGL_MESA_platform_surfaceless)";
    return false;
  }
  if (!eglInitialize(display, nullptr, nullptr)) {
    why = "eglInitialize failed";
    return false;
  }
  display_ = display;
  if (!eglBindAPI(EGL_OPENGL_ES_API)) {
    why = "no OpenGL ES API";
    return false;
  }
  // A surface type of 0 puts no demand on surfaces. Left out, EGL would look for configs that
  // support windows, which a surfaceless display need not have.
  const EGLint configAttributes[] = {EGL_SURFACE_TYPE, 0, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                     EGL_NONE};
  EGLConfig config = nullptr;
  EGLint configs = 0;
  eglChooseConfig(display, configAttributes, &config, 1, &configs);
  const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
  // With no matching config the context is asked for without one, which works where the driver
  // supports configless contexts.
  context_ = eglCreateContext(display, configs > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT,
                              contextAttributes);
  if (context_ == EGL_NO_CONTEXT) {
    // The destructor tests context_ against nullptr to know whether there is something to release.
    context_ = nullptr;
    why = "no GLES 2 context";
    return false;
  }
  if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context_)) {
    why = "cannot make the context current without a surface";
    return false;
  }
  return true;
}

EglOffscreen::~EglOffscreen() {
  if (context_ != nullptr) {
    // Current for the deletes, then released before the destroy, because EGL puts off destroying a
    // context that is still current.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    releaseFramebuffer();
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
  }
  // The display stays initialised for the rest of the process: EGL shares one per platform,
  // and terminating it unloads the driver while others may still hold contexts on it.
}

// Needs the context current. width_ and height_ change only on success, so after a failure they
// still hold the last working size.
bool EglOffscreen::makeFramebuffer(int width, int height) {
  GLint maxSize = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
  if (width <= 0 || height <= 0 || width > maxSize || height > maxSize) return false;
  glGenTextures(1, &colour_);
  glBindTexture(GL_TEXTURE_2D, colour_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  // The default minifying filter expects mipmaps, which this texture does not have; without this
  // it would count as incomplete when sampled.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    releaseFramebuffer();
    return false;
  }
  width_ = width;
  height_ = height;
  glViewport(0, 0, width, height);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  return true;
}

void EglOffscreen::releaseFramebuffer() {
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
  if (colour_ != 0) glDeleteTextures(1, &colour_);
  // Zeroed names let a second call, or a later makeFramebuffer(), start from a clean state.
  framebuffer_ = 0;
  colour_ = 0;
}

void EglOffscreen::makeCurrent() {
  eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, width_, height_);
}

// The old framebuffer goes before the new one is made, so the two never take memory together. If
// the new size fails, one of the old size is made again, cleared to black.
bool EglOffscreen::resize(int width, int height) {
  makeCurrent();
  int oldWidth = width_, oldHeight = height_;
  releaseFramebuffer();
  if (makeFramebuffer(width, height)) return true;
  logf("EGL offscreen: no framebuffer of %dx%d, keeping %dx%d\n", width, height, oldWidth,
       oldHeight);
  makeFramebuffer(oldWidth, oldHeight);
  return false;
}

std::vector<uint8_t> EglOffscreen::readPixels() const {
  std::vector<uint8_t> rows(static_cast<size_t>(width_) * height_ * 4);
  GLint bound = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
  // Reads this object's framebuffer whatever is bound, then puts the caller's binding back. With 3
  // rows, GL row 2 becomes row 0 of the result.
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
  // GL counts rows from the bottom; callers want the top row first.
  const size_t stride = static_cast<size_t>(width_) * 4;
  std::vector<uint8_t> topDown(rows.size());
  for (int y = 0; y < height_; ++y)
    std::memcpy(&topDown[y * stride], &rows[(height_ - 1 - y) * stride], stride);
  return topDown;
}

void EglOffscreen::finish() const { glFinish(); }

std::string EglOffscreen::rendererName() const {
  const GLubyte* name = glGetString(GL_RENDERER);
  // glGetString gives null on an error, such as no current context, and std::string must not be
  // built from null.
  return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

}  // namespace bw
