#include "engine/platform/sdl_window.h"

#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdlib>


namespace bw {

void SdlInputReader::read(const SDL_Event& event, std::vector<WindowInput>& out) {
  using Kind = WindowInput::Kind;
  auto pixel = [this](int x, int y) { return Vec2{float(x) * scale_.x, float(y) * scale_.y}; };
  switch (event.type) {
    case SDL_QUIT:
      out.push_back({Kind::Quit, {}});
      return;
    case SDL_MOUSEBUTTONDOWN:
      if (background_ || touching_ || event.button.button != SDL_BUTTON_LEFT) return;
      touching_ = true;
      lastTouch_ = pixel(event.button.x, event.button.y);
      out.push_back({Kind::TouchDown, lastTouch_});
      return;
    case SDL_MOUSEMOTION:
      if (background_ || !touching_) return;
      lastTouch_ = pixel(event.motion.x, event.motion.y);
      out.push_back({Kind::TouchMove, lastTouch_});
      return;
    case SDL_MOUSEBUTTONUP:
      if (background_ || !touching_ || event.button.button != SDL_BUTTON_LEFT) return;
      touching_ = false;
      lastTouch_ = pixel(event.button.x, event.button.y);
      out.push_back({Kind::TouchUp, lastTouch_});
      return;
    case SDL_KEYUP:
      if (background_) return;
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE)
        out.push_back({Kind::Back, {}});
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          goToBackground(out);
          return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          comeBack(out);
          return;
        default:
          return;
      }
    default:
      return;
  }
}

void SdlInputReader::goToBackground(std::vector<WindowInput>& out) {
  if (background_) return;
  if (touching_) out.push_back({WindowInput::Kind::TouchCancel, lastTouch_});
  touching_ = false;
  background_ = true;
  out.push_back({WindowInput::Kind::Background, {}});
}

void SdlInputReader::comeBack(std::vector<WindowInput>& out) {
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

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                     SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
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

  int points = 0, pointsHigh = 0;
  SDL_GetWindowSize(window->window_, &points, &pointsHigh);
  SDL_GL_GetDrawableSize(window->window_, &window->drawableWidth_, &window->drawableHeight_);
  window->reader_.emplace(Vec2{points > 0 ? float(window->drawableWidth_) / float(points) : 1.0f,
                               pointsHigh > 0 ? float(window->drawableHeight_) / float(pointsHigh)
                                              : 1.0f});
  return window;
}

SdlWindow::~SdlWindow() {
  if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();  // SDL's own helpers (D-Bus) go too
}

void SdlWindow::pollInput(std::vector<WindowInput>& out) {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) reader_->read(event, out);
}

void SdlWindow::present() { SDL_GL_SwapWindow(window_); }

void SdlWindow::makeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

std::string SdlWindow::rendererName() const {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return name != nullptr ? name : "";
}

}  // namespace bw
