#include "engine/platform/sdl_window.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <thread>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/image/png.h"
#include "engine/platform/gles2_renderer.h"
#include "engine/platform/sdl_audio.h"
#include "engine/render/draw_pass.h"

namespace bw {

Size fitWindowSize(int usableWidth, int usableHeight) {
  const int width = std::min(usableWidth, usableHeight * 16 / 9);
  const int height = width * 9 / 16;  // whole points, rounded down
  return {float(width), float(height)};
}

Letterbox Letterbox::fit(Size picture, Size drawable) {
  if (picture.width <= 0 || picture.height <= 0 || drawable.width <= 0 || drawable.height <= 0)
    return {};
  Letterbox box;
  box.scale = std::min(drawable.width / picture.width, drawable.height / picture.height);
  box.offset = {(drawable.width - picture.width * box.scale) / 2,
                (drawable.height - picture.height * box.scale) / 2};
  return box;
}

void SdlInputReader::read(const SDL_Event& event, std::vector<WindowInput>& out) {
  using Kind = WindowInput::Kind;
  auto pixel = [this](int x, int y) {
    return letterbox_.toPicture(Vec2{float(x) * scale_.x, float(y) * scale_.y});
  };
  switch (event.type) {
    case SDL_QUIT: out.push_back({Kind::Quit, {}}); return;
    case SDL_MOUSEBUTTONDOWN:
      if (touching_ || event.button.button != SDL_BUTTON_LEFT) return;
      touching_ = true;
      lastTouch_ = pixel(event.button.x, event.button.y);
      out.push_back({Kind::TouchDown, lastTouch_});
      return;
    case SDL_MOUSEMOTION:
      if (!touching_) return;
      lastTouch_ = pixel(event.motion.x, event.motion.y);
      out.push_back({Kind::TouchMove, lastTouch_});
      return;
    case SDL_MOUSEBUTTONUP:
      if (!touching_ || event.button.button != SDL_BUTTON_LEFT) return;
      touching_ = false;
      lastTouch_ = pixel(event.button.x, event.button.y);
      out.push_back({Kind::TouchUp, lastTouch_});
      return;
    case SDL_KEYDOWN: {
      if (event.key.repeat != 0) return;
      const SDL_Keycode key = event.key.keysym.sym;
      const Uint16 mods = event.key.keysym.mod;
      if ((mods & KMOD_CTRL) != 0 && key == SDLK_q) {
        out.push_back({Kind::Quit, {}});
      } else if (key == SDLK_F11 ||
                 ((mods & KMOD_ALT) != 0 && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        out.push_back({Kind::ToggleFullscreen, {}});
      }
      return;
    }
    case SDL_KEYUP:
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE)
        out.push_back({Kind::Back, {}});
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN: goToBackground(out); return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN: comeBack(out); return;
        default: return;
      }
    default: return;
  }
}

// The cancel goes out before Background, so the game closes its touch while still in front.
// Clearing touching_ here means a button still held on return starts nothing until it is pressed
// anew.
void SdlInputReader::goToBackground(std::vector<WindowInput>& out) {
  if (background_) return;
  if (touching_) out.push_back({WindowInput::Kind::TouchCancel, lastTouch_});
  touching_ = false;
  background_ = true;
  out.push_back({WindowInput::Kind::Background, {}});
}

void SdlInputReader::comeBack(std::vector<WindowInput>& out) {
  // The reader starts in the foreground, so the shown and focus events of a newly opened window
  // report nothing.
  if (!background_) return;
  background_ = false;
  out.push_back({WindowInput::Kind::Foreground, {}});
}

std::unique_ptr<SdlWindow> SdlWindow::open(const WindowOptions& options, std::string* why) {
  auto fail = [why](const std::string& reason) -> std::unique_ptr<SdlWindow> {
    if (why != nullptr) *why = reason;
    return nullptr;
  };
#ifdef __linux__
  // Without either variable there is no desktop to show a window on (and probing for one makes
  // the display libraries print their own complaints).
  auto unset = [](const char* name) { return !std::getenv(name) || !*std::getenv(name); };
  if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("SDL_VIDEODRIVER"))
    return fail("no display: neither DISPLAY nor WAYLAND_DISPLAY is set");
#endif
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail(SDL_GetError());
  // SDL falls back on drivers that show nothing; a window there would play unseen.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return fail("no display: SDL has only its " + driver + " video driver");
  }

  std::unique_ptr<SdlWindow> window(new SdlWindow());
  const SurfaceAttributes& s = options.surface;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, s.redBits);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, s.greenBits);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, s.blueBits);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, s.alphaBits);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, s.depthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, s.stencilBits);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, s.samples > 0 ? 1 : 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, s.samples);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);

  // The first size: asked for, or the largest 16:9 window in the display's usable area; a
  // fullscreen start is made at the display's size, so the game fits the display's shape.
  SDL_Rect usable{0, 0, 1365, 768}, display{0, 0, 1365, 768};
  SDL_GetDisplayUsableBounds(0, &usable);
  SDL_GetDisplayBounds(0, &display);
  Size size{float(options.width), float(options.height)};
  if (options.width <= 0 || options.height <= 0) size = fitWindowSize(usable.w, usable.h);
  if (options.fullscreen) size = {float(display.w), float(display.h)};
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, int(size.width), int(size.height),
                                     flags);
  if (window->window_ == nullptr) {
    const std::string reason = SDL_GetError();
    window.reset();
    return fail(reason);
  }
  window->context_ = SDL_GL_CreateContext(window->window_);
  if (window->context_ == nullptr) {
    const std::string reason = std::string("no OpenGL ES 2.0 context: ") + SDL_GetError();
    window.reset();
    return fail(reason);
  }
  SDL_GL_SetSwapInterval(1);
  if (options.iconSize > 0 &&
      options.iconRgba.size() == size_t(options.iconSize) * options.iconSize * 4) {
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(options.iconRgba.data()), options.iconSize, options.iconSize, 32,
        options.iconSize * 4, SDL_PIXELFORMAT_RGBA32);
    if (icon != nullptr) SDL_SetWindowIcon(window->window_, icon);
    SDL_FreeSurface(icon);
  }
  SDL_GL_GetDrawableSize(window->window_, &window->pictureWidth_, &window->pictureHeight_);
  if (!window->makePicture(why)) return nullptr;
  window->findPartCopy();
  window->reader_.emplace();
  if (!window->windowManagerRuns()) window->hearIconifyRequests();
  if (options.fullscreen) window->setFullscreen(true);
  window->updateMapping();
  return window;
}

namespace {

// The quad's corners run from -1 to 1 and become texture coordinates from 0 to 1: (-1, -1) samples
// (0, 0). No vertical flip is needed, as the picture was drawn by GL with its bottom row first.
constexpr const char* kShowVertex = R"(
attribute vec2 a_position;
varying vec2 v_uv;
void main() {
  v_uv = a_position * 0.5 + 0.5;
  gl_Position = vec4(a_position, 0.0, 1.0);
})";
constexpr const char* kShowFragment = R"(
precision mediump float;
varying vec2 v_uv;
uniform sampler2D u_picture;
void main() { gl_FragColor = texture2D(u_picture, v_uv); })";

// Returns 0 when compiling fails, which is never a valid shader name, so makePicture can test for
// it.
GLuint compile(GLenum type, const char* source) {
  GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// The picture the game draws into, and what shows it: a framebuffer with a texture of the
// opening drawable size, and a program drawing that texture over a quad.
bool SdlWindow::makePicture(std::string* why) {
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pictureWidth_, pictureHeight_, 0, GL_RGBA,
               GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  const GLuint vertex = compile(GL_VERTEX_SHADER, kShowVertex);
  const GLuint fragment = compile(GL_FRAGMENT_SHADER, kShowFragment);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE || vertex == 0 ||
      fragment == 0) {
    if (why != nullptr) *why = "the window's picture cannot be made";
    return false;
  }
  program_ = glCreateProgram();
  glAttachShader(program_, vertex);
  glAttachShader(program_, fragment);
  glBindAttribLocation(program_, 0, "a_position");
  glLinkProgram(program_);
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  const float corners[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenBuffers(1, &quad_);
  glBindBuffer(GL_ARRAY_BUFFER, quad_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
  glViewport(0, 0, pictureWidth_, pictureHeight_);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  return true;
}

Size SdlWindow::currentDrawableSize() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return {float(w), float(h)};
}

// Must run after each change of the window's size, or touches land in the wrong place. A drawable
// 2560 pixels wide over 1280 points gives 2 pixels a point; a side of zero points falls back to 1.
void SdlWindow::updateMapping() {
  int points = 0, pointsHigh = 0;
  SDL_GetWindowSize(window_, &points, &pointsHigh);
  const Size drawable = currentDrawableSize();
  reader_->setMapping({points > 0 ? drawable.width / float(points) : 1.0f,
                       pointsHigh > 0 ? drawable.height / float(pointsHigh) : 1.0f},
                      letterbox());
}

// Whether a window manager looks after the display's windows (it names itself on the root).
bool SdlWindow::windowManagerRuns() const {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
    return true;
  Display* display = info.info.x11.display;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &count, &left,
                                        &data) == Success &&
                     count == 1;
  if (data != nullptr) XFree(data);
  return found;
}

// Without a window manager a request to iconify (XIconifyWindow sends it to the root) reaches
// no one; the window hears it itself and does what a manager would: it unmaps, which SDL tells as
// hidden (the background), until something maps it again (shown: the foreground).
void SdlWindow::hearIconifyRequests() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  Display* display = info.info.x11.display;
  const Window root = DefaultRootWindow(display);
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, root, &attributes) == 0) return;
  XSelectInput(display, root, attributes.your_event_mask | SubstructureNotifyMask);
  xWindow_ = info.info.x11.window;
  changeState_ = XInternAtom(display, "WM_CHANGE_STATE", False);
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void SdlWindow::actOnX(const SDL_Event& event) {
  if (changeState_ == 0 || event.syswm.msg == nullptr ||
      event.syswm.msg->subsystem != SDL_SYSWM_X11)
    return;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type == ClientMessage && x.xclient.message_type == changeState_ &&
      x.xclient.window == xWindow_ && x.xclient.data.l[0] == IconicState) {
    XUnmapWindow(x.xclient.display, xWindow_);
    XFlush(x.xclient.display);
  }
}

void SdlWindow::setFullscreen(bool on) {
  if (on == fullscreen_) return;
  fullscreen_ = on;
  if (on) {
    // The place and size are saved before anything moves, for the way back out of fullscreen.
    SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
    SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    // The choice is remembered, so leaving undoes the same method that entering used, even if a
    // window manager started or ended meanwhile.
    ownFullscreen_ = !windowManagerRuns();
    if (ownFullscreen_) {
      // Nobody would act on a fullscreen request: the window covers the display itself.
      SDL_Rect display{};
      SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_), &display);
      SDL_SetWindowBordered(window_, SDL_FALSE);
      SDL_SetWindowPosition(window_, display.x, display.y);
      SDL_SetWindowSize(window_, display.w, display.h);
      SDL_RaiseWindow(window_);
    } else {
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }
  } else {
    if (ownFullscreen_) {
      SDL_SetWindowBordered(window_, SDL_TRUE);
    } else {
      SDL_SetWindowFullscreen(window_, 0);
    }
    SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
    SDL_SetWindowPosition(window_, windowedX_, windowedY_);
  }
  updateMapping();
}

SdlWindow::~SdlWindow() {
  if (context_ != nullptr) {
    // GL objects can be deleted only with their context current, and the context goes before its
    // window. The null and zero checks let a half-opened window from a failed open pass through
    // here.
    makeCurrent();
    if (program_ != 0) glDeleteProgram(program_);
    if (quad_ != 0) glDeleteBuffers(1, &quad_);
    if (framebuffer_ != 0) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_ != 0) glDeleteTextures(1, &texture_);
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  }
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // SDL is shut down entirely only when no other subsystem, such as audio, is still in use.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // SDL's own helpers (D-Bus) go too
}

// A software GL (Mesa's, on a virtual display) takes the window's new size for its drawable only
// at a swap, and presents that copy parts never swap: they would go on drawing at the old size,
// the picture shifted by the height the window lost and an old frame left above it. So a resize
// takes one swap, of a black frame; the present that follows is whole.
void SdlWindow::takeNewSize() {
  if (!copying_) return;
  makeCurrent();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  SDL_GL_SwapWindow(window_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void SdlWindow::pollInput(std::vector<WindowInput>& out) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_SYSWMEVENT) {
      actOnX(event);
      continue;
    }
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      takeNewSize();
      updateMapping();
    }
    if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                          event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                          event.window.event == SDL_WINDOWEVENT_SHOWN ||
                                          event.window.event == SDL_WINDOWEVENT_RESTORED))
      wholePending_ = true;
    reader_->read(event, out);
  }
}

// The window's GL is GLX when SDL made it so; its part copy is looked up by name, so nothing
// of GLX is linked.
void SdlWindow::findPartCopy() {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(window_, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return;
  using QueryExtensions = const char* (*)(void* display, int screen);
  using CurrentDrawable = unsigned long (*)();
  auto query = reinterpret_cast<QueryExtensions>(SDL_GL_GetProcAddress("glXQueryExtensionsString"));
  auto current = reinterpret_cast<CurrentDrawable>(SDL_GL_GetProcAddress("glXGetCurrentDrawable"));
  if (query == nullptr || current == nullptr) return;
  Display* display = info.info.x11.display;
  const char* extensions = query(display, DefaultScreen(display));
  if (extensions == nullptr || std::strstr(extensions, "GLX_MESA_copy_sub_buffer") == nullptr)
    return;
  drawable_ = current();
  if (drawable_ == 0) return;
  display_ = display;
  copyPart_ = reinterpret_cast<CopyPart>(SDL_GL_GetProcAddress("glXCopySubBufferMESA"));
}

void SdlWindow::drawPicture(const PixelRect* scissor) {
  const Size drawable = currentDrawableSize();
  const Letterbox box = letterbox();
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glDisable(GL_BLEND);
  glViewport(0, 0, GLsizei(drawable.width), GLsizei(drawable.height));
  if (scissor != nullptr) {
    glEnable(GL_SCISSOR_TEST);
    glScissor(scissor->x, scissor->y, scissor->width, scissor->height);
  } else {
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
  }
  // GL counts rows from the bottom.
  const float shownWidth = float(pictureWidth_) * box.scale,
              shownHeight = float(pictureHeight_) * box.scale;
  glViewport(GLint(box.offset.x + 0.5f), GLint(drawable.height - box.offset.y - shownHeight + 0.5f),
             GLsizei(shownWidth + 0.5f), GLsizei(shownHeight + 0.5f));
  glUseProgram(program_);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glUniform1i(glGetUniformLocation(program_, "u_picture"), 0);
  glBindBuffer(GL_ARRAY_BUFFER, quad_);
  for (GLuint attribute = 1; attribute < 4; ++attribute) glDisableVertexAttribArray(attribute);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  glDisable(GL_SCISSOR_TEST);
}

PixelRect SdlWindow::toDrawable(const PixelRect& part) const {
  const Size drawable = currentDrawableSize();
  const Letterbox box = letterbox();
  const float left = box.offset.x,
              bottom = drawable.height - box.offset.y - float(pictureHeight_) * box.scale;
  const int reach = int(std::ceil(std::max(1.0f, box.scale))) + 1;
  const int x0 = std::max(0, int(std::floor(left + float(part.x) * box.scale)) - reach);
  const int y0 = std::max(0, int(std::floor(bottom + float(part.y) * box.scale)) - reach);
  const int x1 = std::min(int(drawable.width),
                          int(std::ceil(left + float(part.x + part.width) * box.scale)) + reach);
  const int y1 = std::min(int(drawable.height),
                          int(std::ceil(bottom + float(part.y + part.height) * box.scale)) + reach);
  return PixelRect{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

void SdlWindow::present() {
  makeCurrent();
  drawPicture(nullptr);
  if (copying_) {
    const Size drawable = currentDrawableSize();
    copyPart_(display_, drawable_, 0, 0, int(drawable.width), int(drawable.height));
  } else {
    using Clock = std::chrono::steady_clock;
    // A software GL draws the frame when it is flushed: that is not the swap's waiting.
    if (copyPart_ != nullptr && swapsTimed_ < kSwapsToTime) glFinish();
    // Only the swap is timed, so a long wait here points to the display and not to drawing.
    const Clock::time_point before = Clock::now();
    SDL_GL_SwapWindow(window_);
    timeSwap(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
  }
  wholePending_ = false;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, pictureWidth_, pictureHeight_);
}

// A swap that returns at once does not wait for the display: copying parts then shows the same
// frames for far less. The back buffer is undefined after a swap, so the first copy is whole.
void SdlWindow::timeSwap(double milliseconds) {
  // Timing ends after kSwapsToTime swaps and the choice then stands. A swap over 4 ms counts as
  // having waited; 30 / 4 is 7 in integers, so copying begins when at most 6 of the 30 waited.
  if (copyPart_ == nullptr || swapsTimed_ >= kSwapsToTime) return;
  ++swapsTimed_;
  if (milliseconds > 4) ++swapsWaited_;
  if (swapsTimed_ == kSwapsToTime && swapsWaited_ < kSwapsToTime / 4) {
    copying_ = true;
    wholePending_ = true;
  }
}

void SdlWindow::presentChanged(const std::vector<PixelRect>& changed) {
  if (!copying_ || wholePending_) {
    present();
    return;
  }
  makeCurrent();
  std::vector<PixelRect> parts;
  for (const PixelRect& part : changed) parts.push_back(toDrawable(part));
  for (const PixelRect& part : parts) drawPicture(&part);
  for (const PixelRect& part : parts)
    copyPart_(display_, drawable_, part.x, part.y, part.width, part.height);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, pictureWidth_, pictureHeight_);
}

std::vector<uint8_t> SdlWindow::readPicture() {
  makeCurrent();
  const size_t stride = size_t(pictureWidth_) * 4;
  std::vector<uint8_t> rows(stride * pictureHeight_), topDown(rows.size());
  // Rows are packed without padding, matching the stride computed above.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, pictureWidth_, pictureHeight_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  // GL returns the bottom row first, so with a height of 900 row 0 of the result comes from row
  // 899.
  for (int y = 0; y < pictureHeight_; ++y)
    std::memcpy(&topDown[y * stride], &rows[(pictureHeight_ - 1 - y) * stride], stride);
  return topDown;
}

// Binds the picture as well as the context, so code that draws to the window itself must bind
// framebuffer 0 afterwards, as drawPicture does.
void SdlWindow::makeCurrent() {
  SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

std::string SdlWindow::rendererName() const {
  // glGetString returns null without a current context; the name is then empty.
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name != nullptr ? name : "";
}

std::unique_ptr<SdlPlatform> SdlPlatform::open(const WindowOptions& options, std::string* why) {
  std::unique_ptr<SdlPlatform> sdl(new SdlPlatform());
  sdl->window_ = SdlWindow::open(options, why);
  if (!sdl->window_) return nullptr;
  sdl->renderer_ = Gles2Renderer::create();
  if (!sdl->renderer_) {
    if (why != nullptr) *why = "the GLES 2 renderer cannot start in the window";
    return nullptr;
  }
  sdl->pass_ = std::make_unique<DrawPass>(*sdl->renderer_);
  sdl->pass_->makeActive();
  sdl->pass_->setRedrawingChangesOnly(sdl->window_->keepsPicture());
  return sdl;
}

SdlPlatform::~SdlPlatform() {
  if (window_) window_->makeCurrent();
  platform_.reset();  // the game and the engine go first, then the drawing, then the window
  pass_.reset();
  renderer_.reset();
  window_.reset();
}

void SdlPlatform::start(PlatformSetup setup) {
  if (platform_) return;
  setup.viewWidth = window_->drawableWidth();
  setup.viewHeight = window_->drawableHeight();
  platform_ = std::make_unique<Platform>(setup, window_.get());
  auto audible = std::make_unique<AudibleRecording>();
  audible_ = audible.get();
  Audio::shared().setBackend(std::move(audible));
}

int SdlPlatform::run() {
  using Clock = std::chrono::steady_clock;
  Clock::time_point last = Clock::now();
  for (;;) {
    const Clock::time_point now = Clock::now();
    const double elapsed = std::chrono::duration<double>(now - last).count();
    last = now;
    if (!frame(elapsed)) break;
    // Swaps wait for the screen; a window in the background draws nothing, so it waits here.
    if (platform_->inBackground()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } else if (!swapWaited_) {
      // No swap interval holds (or no frame was due): sleep until the next game frame, rather
      // than turning the loop as fast as the cores allow.
      const Clock::duration turn = Clock::now() - now;
      const auto untilDue = std::chrono::duration<double>(clock_.secondsToNextFrame()) - turn;
      if (untilDue.count() > 0) std::this_thread::sleep_for(untilDue);
    }
  }
  return 0;
}

bool SdlPlatform::frame(double elapsedSeconds) {
  input_.clear();
  window_->pollInput(input_);
  for (const WindowInput& input : input_) {
    handle(input);
    if (quit_) return false;
  }
  const uint64_t frames = clock_.framesFor(elapsedSeconds);
  if (frames > 0) platform_->advanceFrames(frames);
  swapWaited_ = false;
  if (!platform_->inBackground() && (frames > 0 || !drawnOnce_)) draw();
  return true;
}

void SdlPlatform::handle(const WindowInput& input) {
  using Kind = WindowInput::Kind;
  switch (input.kind) {
    case Kind::TouchDown: platform_->touch(TouchPhase::Began, 0, input.viewPixel); break;
    case Kind::TouchMove: platform_->touch(TouchPhase::Moved, 0, input.viewPixel); break;
    case Kind::TouchUp: platform_->touch(TouchPhase::Ended, 0, input.viewPixel); break;
    case Kind::TouchCancel: platform_->touch(TouchPhase::Cancelled, 0, input.viewPixel); break;
    case Kind::Back: platform_->back(); break;
    case Kind::Background:
      platform_->enterBackground();
      if (speaker_) speaker_->pause();
      break;
    case Kind::Foreground:
      if (speaker_) speaker_->resume();
      platform_->enterForeground();
      break;
    case Kind::Quit: quit_ = true; break;
    case Kind::ToggleFullscreen: window_->setFullscreen(!window_->fullscreen()); break;
  }
}

void SdlPlatform::draw() {
  using Clock = std::chrono::steady_clock;
  if (drawnOnce_ && !speakerTried_) openSpeaker();  // the first frame is on the screen
  window_->makeCurrent();
  drawnOnce_ = true;
  const bool drawn = pass_->drawFrameIfChanged();
  if (!drawn && !window_->needsPresent()) return;  // the screen already shows this frame
  const Clock::time_point before = Clock::now();
  if (drawn) {
    platform_->presentChanged(pass_->redrawnPixels());
  } else {
    platform_->present();
  }
  // A swap that waits for the display takes a good part of a frame; one that does not, none.
  swapWaited_ = Clock::now() - before > std::chrono::milliseconds(4);
}

// The sound device is opened on the loop's turn after the first frame: looking for one takes a
// good part of a second's tenth, more where there is none. A missing device is a note about the
// machine, not a log line (the replay has no device to miss), and the game plays silently.
void SdlPlatform::openSpeaker() {
  speakerTried_ = true;
  std::string why;
  std::unique_ptr<SdlAudio> speaker = SdlAudio::open(&why);
  if (!speaker) {
    const std::string line = "audio: no sound device (" + why + "); playing silently";
    if (machineNote_) {
      machineNote_(line);
    } else {
      std::cerr << line << '\n';
    }
    return;
  }
  speaker_ = speaker.get();
  if (platform_->inBackground()) speaker_->pause();
  audible_->attachSpeaker(std::move(speaker));
}

bool SdlPlatform::saveShot(const std::string& path) {
  window_->makeCurrent();
  Image image;
  if (!pass_->captureFrame(image)) {
    logf("shot: the frame cannot be rendered for \"%s\"", path.c_str());
    return false;
  }
  if (!savePngRgba(path, image)) {
    logf("shot: cannot write \"%s\"", path.c_str());
    return false;
  }
  return true;
}

}  // namespace bw
