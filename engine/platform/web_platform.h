#pragma once
// The browser platform, a backend of template_platform.h's shape, on emscripten's html5 API: the
// platform contract (platform.h) with a
// WebGL 1 context on a canvas as its surface. The canvas fills the window and follows its size
// and device pixel ratio; touches keep their ids (several fingers), the mouse is one finger,
// Escape or the browser's back gesture is the back key, the page hidden or shown is the
// background and foreground, and each animation frame advances the real time elapsed, cut into
// the contract's frames of 1/60 s by the frame clock (frame_clock.h), as the window's are.
//
// What it does, in order: start() makes the context, sizes the canvas, sets up the platform,
// launches the app and hands the frame loop to the browser; from then on the browser calls in.
// Settings live where the page's storage keeps them (see web/web_main.cpp); sound goes through
// Web Audio (web_audio.h), which the first touch starts and which pauses while the page is
// hidden. Scenes and log lines go to the trace as a script's would, when a trace sink is set.
//
// It does not run threads: everything happens on the page's one thread.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/input.h"
#include "engine/platform/application.h"
#include "engine/platform/frame_clock.h"

namespace bw {

class DrawPass;
class Gles2Renderer;
class Platform;
class WebAudio;
class WebCanvas;

struct WebConfig {
  std::string canvas = "#canvas";  // the canvas element's selector
  std::string assetsDir;           // in emscripten's file system
  std::string writableDir;
};

class WebPlatform {
 public:
  // The finger the mouse stands for; touches keep the ids the browser gives them.
  static constexpr int kMouseFinger = -1;

  WebPlatform(ApplicationFactory makeApp, WebConfig config);
  ~WebPlatform();
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  // Makes the context, launches the app and starts the frame loop; false (with why) when no
  // WebGL context can be made.
  bool start(std::string& why);

  // What the browser's callbacks call; `timeMs` is the animation frame's time stamp, turned into
  // the real time frame() cuts into frames.
  void animationFrame(double timeMs);
  void frame(double elapsedSeconds);
  // Touches and the back key; the platform drops them while the page is hidden.
  void touch(TouchPhase phase, int finger, float cssX, float cssY);
  void back();
  // The page hidden and shown again.
  void enterBackground();
  void enterForeground();
  void fitCanvas();

  // The platform underneath (its frames and engine frames), for the page's queries.
  const Platform& platform() const { return *platform_; }
  // View pixels per CSS pixel (the device pixel ratio, at least 1).
  double pixelRatio() const { return pixelRatio_; }
  // The running game, for the page's queries; null before start().
  static WebPlatform* running();

 private:
  void installCallbacks();

  ApplicationFactory makeApp_;
  WebConfig config_;
  std::unique_ptr<WebCanvas> canvas_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Gles2Renderer> renderer_;
  std::unique_ptr<DrawPass> pass_;
  WebAudio* audio_ = nullptr;  // owned by Audio::shared()
  double pixelRatio_ = 1;
  FrameClock clock_;
  double lastFrameMs_ = -1;  // the last animation frame's time stamp; -1 for none yet
  bool hidden_ = false;
};

}  // namespace bw
