#pragma once
// The browser platform, on emscripten's html5 API: a WebGL 1 context on a canvas that fills the
// window and follows its size and device pixel ratio, touches with their ids (several fingers),
// the mouse as one finger, Escape or the browser's back gesture as the back key, the page hidden
// or shown as the background and foreground, and one engine frame per animation frame with the
// real elapsed time, capped.
//
// What it does, in order: start() makes the context, sizes the canvas, launches the app and
// hands the frame loop to the browser; from then on the browser calls in. Settings live where
// the page's storage keeps them (see web/web_main.cpp); sound goes through Web Audio
// (web_audio.h), which the first touch starts and which pauses while the page is hidden.
// Scenes and log lines go to the trace as a script's would, when the page has set a trace sink.
//
// It does not run threads: everything happens on the page's one thread.
#include <memory>
#include <string>

#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/testing/application.h"

namespace bw {

class DrawPass;
class Gles2Renderer;
class Scene;
class WebAudio;

struct WebConfig {
  std::string canvas = "#canvas";  // the canvas element's selector
  std::string assetsDir;           // in emscripten's file system
  std::string writableDir;
};

class WebPlatform {
 public:
  // The longest step of game time one frame may take (a tab that was in the background, a
  // slow first upload).
  static constexpr double kLongestFrame = 0.1;
  // The finger the mouse stands for; touches keep the ids the browser gives them.
  static constexpr int kMouseFinger = -1;

  WebPlatform(ApplicationFactory makeApp, WebConfig config);
  ~WebPlatform();
  WebPlatform(const WebPlatform&) = delete;
  WebPlatform& operator=(const WebPlatform&) = delete;

  // Makes the context, launches the app and starts the frame loop; false (with why) when no
  // WebGL context can be made.
  bool start(std::string& why);

  // What the browser's callbacks call, also reachable for tests of the page.
  void frame(double elapsedSeconds);
  void touch(TouchPhase phase, int finger, float cssX, float cssY);
  void backKey();
  void setHidden(bool hidden);
  void fitCanvas();

  // Seconds of frames advanced since launch (none while hidden).
  double seconds() const { return seconds_; }
  // View pixels per CSS pixel (the device pixel ratio, at least 1).
  double pixelRatio() const { return pixelRatio_; }
  // The running game, for the page's queries; null before start().
  static WebPlatform* running();

 private:
  void installCallbacks();
  void noticeSceneChange();

  ApplicationFactory makeApp_;
  WebConfig config_;
  std::unique_ptr<Application> app_;
  std::unique_ptr<Gles2Renderer> renderer_;
  std::unique_ptr<DrawPass> pass_;
  WebAudio* audio_ = nullptr;  // owned by Audio::shared()
  RefPtr<Scene> lastScene_;
  double pixelRatio_ = 1;
  double seconds_ = 0;
  double lastFrameMs_ = -1;
  bool hidden_ = false;
};

}  // namespace bw
