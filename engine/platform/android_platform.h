#pragma once
// The Android platform: the host activity owns the GL surface and calls in on its GL thread
// (engine/platform/android_jni.cpp turns the activity's native methods into these calls).
//
// What it does, in the host's order:
//   1. setFolders: where the assets are read and the settings are written (before the surface);
//   2. surfaceCreated: a GL context is current; the first time the app is made and launched,
//      later (the context was lost and made again) only the renderer is made again;
//   3. drawFrame: one engine frame of the real elapsed time, capped, then the draw;
//   4. touches (pointer ids, view pixels, y down) and the back key, between frames;
//   5. pause / resume: the app's background and foreground;
//   6. the platform's destruction ends the app, then the drawing.
// Everything here runs on the GL thread. The host's other threads reach the game only through
// the bridge's callbacks (bridge/host_callbacks.h), which write stored flags or the clock.
//
// It does not play sound: a device build gives Audio a backend of its own (until then the
// recording backend keeps the effects' clock and says what would play).
#include <memory>
#include <string>

#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/testing/application.h"

namespace bw {

class DrawPass;
class Gles2Renderer;
class Scene;

class AndroidPlatform {
 public:
  // The longest step of game time one frame may take: a frame after a long stall (a debugger,
  // a slow first upload) moves the game on by this much, not by the whole stall.
  static constexpr double kLongestFrame = 0.1;

  explicit AndroidPlatform(ApplicationFactory makeApp);
  ~AndroidPlatform();
  AndroidPlatform(const AndroidPlatform&) = delete;
  AndroidPlatform& operator=(const AndroidPlatform&) = delete;

  // The assets folder and the writable folder the host hands over (an empty assets folder
  // leaves every picture and sound missing, as the game expects of missing files).
  void setFolders(const std::string& assetsDir, const std::string& writableDir);

  // The surface exists with a GL context current on this thread, `width` x `height` pixels.
  void surfaceCreated(int width, int height);
  void surfaceChanged(int width, int height);
  // Advances the game by `elapsedSeconds` (capped at kLongestFrame) and draws the frame.
  void drawFrame(double elapsedSeconds);

  void touch(TouchPhase phase, int pointerId, float viewX, float viewY);
  void backKey();
  void pause();
  void resume();

  bool launched() const { return app_ != nullptr; }
  // The game's running screen, by its class (as the trace's "scene" events name it).
  std::string runningSceneName() const;

 private:
  void launch(int width, int height);
  void noticeSceneChange();

  ApplicationFactory makeApp_;
  std::unique_ptr<Application> app_;
  std::unique_ptr<Gles2Renderer> renderer_;
  std::unique_ptr<DrawPass> pass_;
  double seconds_ = 0;
  RefPtr<Scene> lastScene_;  // kept, so a new scene never takes its place unnoticed
  bool paused_ = false;
};

}  // namespace bw
