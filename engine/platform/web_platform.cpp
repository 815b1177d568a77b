#include "engine/platform/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/platform/gles2_renderer.h"
#include "engine/platform/platform.h"
#include "engine/platform/web_audio.h"
#include "engine/render/draw_pass.h"
#include "engine/script/trace_events.h"

namespace bw {

// The canvas as the platform's surface. The browser shows what a frame drew once its animation
// frame returns, so presenting has nothing to do, and its one context stays current.
class WebCanvas : public Surface {
 public:
  void setSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  int widthPixels() const override { return width_; }
  int heightPixels() const override { return height_; }
  void makeCurrent() override {}
  void present() override {}

 private:
  int width_ = 1, height_ = 1;
};

namespace {

WebPlatform* runningGame = nullptr;  // the page's one game, for the callbacks below

EM_BOOL onAnimationFrame(double timeMs, void* user) {
  static_cast<WebPlatform*>(user)->animationFrame(timeMs);
  return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
  TouchPhase phase = TouchPhase::Began;
  switch (type) {
    case EMSCRIPTEN_EVENT_TOUCHSTART: phase = TouchPhase::Began; break;
    case EMSCRIPTEN_EVENT_TOUCHMOVE: phase = TouchPhase::Moved; break;
    case EMSCRIPTEN_EVENT_TOUCHEND: phase = TouchPhase::Ended; break;
    default: phase = TouchPhase::Cancelled; break;
  }
  auto* platform = static_cast<WebPlatform*>(user);
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (t.isChanged) platform->touch(phase, int(t.identifier), float(t.clientX), float(t.clientY));
  }
  return EM_TRUE;  // no mouse events made up from the touch
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
  auto* platform = static_cast<WebPlatform*>(user);
  static bool down = false;
  const float x = float(e->clientX), y = float(e->clientY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
    down = true;
    platform->touch(TouchPhase::Began, WebPlatform::kMouseFinger, x, y);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && down) {
    platform->touch(TouchPhase::Moved, WebPlatform::kMouseFinger, x, y);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && e->button == 0 && down) {
    down = false;
    platform->touch(TouchPhase::Ended, WebPlatform::kMouseFinger, x, y);
  }
  return EM_TRUE;
}

EM_BOOL onKeyUp(int, const EmscriptenKeyboardEvent* e, void* user) {
  if (std::string_view(e->key) != "Escape") return EM_FALSE;
  static_cast<WebPlatform*>(user)->back();
  return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
  auto* platform = static_cast<WebPlatform*>(user);
  if (e->hidden) {
    platform->enterBackground();
  } else {
    platform->enterForeground();
  }
  return EM_TRUE;
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* user) {
  static_cast<WebPlatform*>(user)->fitCanvas();
  return EM_TRUE;
}

// The scene's name as the test driver gives it: its main layer's class, else its first child's
// type, so a page's trace reads like a script's.
std::string sceneNameOf(Scene& scene) {
  for (const RefPtr<Node>& child : scene.children())
    if (!child->className().empty()) return child->className();
  if (!scene.children().empty()) return scene.children().front()->typeName();
  return scene.typeName();
}

// The browser's back gesture: a history entry of our own that going back pops, and that is laid
// again each time, so the page itself is never left by it.
void catchBrowserBack() {
  // clang-format off
  EM_ASM({
    history.pushState({brimwash : true}, "");
    window.addEventListener("popstate", function() {
      history.pushState({brimwash : true}, "");
      Module._bwWebBack();
    });
  });
  // clang-format on
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void bwWebBack() {
  if (runningGame) runningGame->back();
}

WebPlatform* WebPlatform::running() { return runningGame; }

WebPlatform::WebPlatform(ApplicationFactory makeApp, WebConfig config)
    : makeApp_(std::move(makeApp)), config_(std::move(config)) {}

WebPlatform::~WebPlatform() {
  if (runningGame == this) runningGame = nullptr;
  platform_.reset();  // the app and the engine go first, then the drawing
  pass_.reset();
  renderer_.reset();
  setLogSink({});
}

bool WebPlatform::start(std::string& why) {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 1;
  attributes.minorVersion = 0;
  attributes.alpha = EM_FALSE;
  attributes.depth = EM_FALSE;
  attributes.antialias = EM_FALSE;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(
      config_.canvas.c_str(), &attributes);
  if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
    why = "this browser gives no WebGL context";
    return false;
  }
  renderer_ = Gles2Renderer::create();
  if (!renderer_) {
    why = "the GLES 2 renderer cannot start on WebGL";
    return false;
  }
  canvas_ = std::make_unique<WebCanvas>();
  fitCanvas();

  // Log lines go to the browser's console, and to the trace as in a script.
  setLogSink([](std::string_view line) {
    emscripten_log(EM_LOG_CONSOLE, "%.*s", int(line.size()), line.data());
    traceLogLine(line);
  });
  PlatformSetup setup;
  setup.viewWidth = canvas_->widthPixels();
  setup.viewHeight = canvas_->heightPixels();
  setup.assetDirs = {config_.assetsDir};
  setup.writableDir = config_.writableDir;
  platform_ = std::make_unique<Platform>(setup, canvas_.get());
  // The platform started a fresh engine; the draw pass and the sound come after it.
  pass_ = std::make_unique<DrawPass>(*renderer_);
  pass_->makeActive();
  auto audio = std::make_unique<WebAudio>();
  audio_ = audio.get();
  Audio::shared().setBackend(std::move(audio));
  platform_->onSceneChange([](Scene* scene) { traceScene(sceneNameOf(*scene)); });

  std::unique_ptr<Application> app = makeApp_ ? makeApp_() : nullptr;
  if (!app) {
    why = "the game gave no application";
    return false;
  }
  platform_->launch(std::move(app));
  runningGame = this;
  installCallbacks();
  emscripten_request_animation_frame_loop(onAnimationFrame, this);
  return true;
}

void WebPlatform::installCallbacks() {
  const char* canvas = config_.canvas.c_str();
  emscripten_set_touchstart_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_touchmove_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_touchend_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_touchcancel_callback(canvas, this, EM_TRUE, onTouch);
  emscripten_set_mousedown_callback(canvas, this, EM_TRUE, onMouse);
  // Moves and the release anywhere on the page, so a finger that slides off is still let go.
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onMouse);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onKeyUp);
  emscripten_set_visibilitychange_callback(this, EM_TRUE, onVisibility);
  emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, onResize);
  catchBrowserBack();
}

void WebPlatform::fitCanvas() {
  double cssWidth = 0, cssHeight = 0;
  emscripten_get_element_css_size(config_.canvas.c_str(), &cssWidth, &cssHeight);
  pixelRatio_ = std::max(1.0, emscripten_get_device_pixel_ratio());
  const int width = std::max(1, int(cssWidth * pixelRatio_ + 0.5));
  const int height = std::max(1, int(cssHeight * pixelRatio_ + 0.5));
  emscripten_set_canvas_element_size(config_.canvas.c_str(), width, height);
  canvas_->setSize(width, height);
  if (platform_) platform_->setViewSize(width, height);
}

void WebPlatform::animationFrame(double timeMs) {
  if (!platform_ || hidden_) return;
  // The first frame, and the first after the page was hidden, runs one frame's time.
  const double elapsed = lastFrameMs_ < 0 ? kFrameSeconds : (timeMs - lastFrameMs_) / 1000;
  lastFrameMs_ = timeMs;
  frame(elapsed);
}

void WebPlatform::frame(double elapsedSeconds) {
  const uint64_t frames = clock_.framesFor(elapsedSeconds);
  if (frames == 0) return;
  platform_->advanceFrames(frames);
  // One drawing per animation frame, of the last frame run.
  if (!platform_->inBackground()) pass_->drawFrame();
  platform_->present();
}

void WebPlatform::touch(TouchPhase phase, int finger, float cssX, float cssY) {
  if (!platform_) return;
  // The browser lets sound start only from a touch's own handler, so here.
  if (phase == TouchPhase::Began) audio_->unlock();
  platform_->touch(phase, finger, {float(cssX * pixelRatio_), float(cssY * pixelRatio_)});
}

void WebPlatform::back() {
  if (!platform_) return;
  platform_->back();
}

void WebPlatform::enterBackground() {
  if (!platform_ || hidden_) return;
  hidden_ = true;
  log("web: the page is hidden; the game pauses");
  platform_->enterBackground();
  audio_->setPaused(true);
}

void WebPlatform::enterForeground() {
  if (!platform_ || !hidden_) return;
  hidden_ = false;
  log("web: the page is shown again; the game goes on");
  clock_ = FrameClock();  // the time away is not caught up
  lastFrameMs_ = -1;
  audio_->setPaused(false);
  platform_->enterForeground();
}

}  // namespace bw
