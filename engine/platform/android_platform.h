#pragma once
// The Android platform, a backend of template_platform.h's shape: the platform contract
// (platform.h) for a host activity that owns the GL surface and calls in on its GL thread (engine/platform/android_jni.cpp turns the activity's
// native methods into these calls).
//
// What it does, in the host's order:
//   1. setFolders: where the assets are read and the settings are written (before the surface);
//   2. surfaceCreated: a GL context is current; the first time the platform starts and the app
//      launches, later (the context was lost and made again) only the drawing starts again;
//   3. frame: the real time since the last frame, cut into the contract's 1/60 s frames
//      (carried over, capped after a stall), then the draw;
//   4. touches (pointer ids, view pixels, y down) and the back key, between frames;
//   5. enterBackground / enterForeground (the activity's pause and resume);
//   6. the platform's end ends the app, then the drawing.
// Everything here runs on the GL thread. The host's other threads reach the game only through
// the bridge's callbacks (bridge/host_callbacks.h), which write stored flags or the clock.
//
// It does not play sound: a device build gives Audio a backend of its own (until then the
// recording backend keeps the effects' clock and says what would play). It does not swap: the
// host presents what was drawn when frame returns.
#include <memory>
#include <string>

#include "engine/core/input.h"
#include "engine/platform/application.h"
#include "engine/platform/frame_clock.h"
#include "engine/platform/platform.h"

namespace bw {

class DrawPass;
class Gles2Renderer;

class AndroidPlatform {
 public:
  explicit AndroidPlatform(ApplicationFactory makeApp);
  ~AndroidPlatform();
  AndroidPlatform(const AndroidPlatform&) = delete;
  AndroidPlatform& operator=(const AndroidPlatform&) = delete;

  // The assets folder and the writable folder the host hands over (an empty assets folder
  // leaves every picture and sound missing, as the game expects of missing files; an empty
  // writable folder keeps the settings in memory only, with a log line).
  void setFolders(const std::string& assetsDir, const std::string& writableDir);

  // The largest side of a surface taken: beyond any screen (8K is 7680 wide), as the script
  // runner's surfaces. A size with a side outside 1 to this (0 x 0, negative, INT_MAX) is refused
  // with a log line and the last good size kept (before any, the design size, 1300 x 768).
  static constexpr int kMaxSurfaceSide = 16384;

  // The surface exists with a GL context current on this thread, `width` x `height` pixels.
  void surfaceCreated(int width, int height);
  void surfaceChanged(int width, int height);
  // Runs the frames due after `elapsedSeconds` of real time, then draws.
  void frame(double elapsedSeconds);

  // Touches and the back key; the platform drops them while the app is in the background.
  void touch(TouchPhase phase, int pointerId, float viewX, float viewY);
  void back();
  void enterBackground();
  void enterForeground();

  bool launched() const { return platform_ != nullptr; }
  // Frames of the contract run so far (the time the game has seen, background included).
  uint64_t frames() const { return platform_ ? platform_->frames() : 0; }
  // The game's running screen, by its class (as the trace's "scene" events name it).
  std::string runningSceneName() const;

 private:
  // The host's surface: the host made its context current and swaps it itself.
  class HostSurface : public Surface {
   public:
    int widthPixels() const override { return width; }
    int heightPixels() const override { return height; }
    void makeCurrent() override {}
    void present() override {}
    int width = PlatformSetup{}.viewWidth, height = PlatformSetup{}.viewHeight;
  };

  void startDrawing();
  // Takes the surface's new size if it is one; false (logged) when it is refused.
  bool takeSurfaceSize(int width, int height);

  ApplicationFactory makeApp_;
  PlatformSetup setup_;
  HostSurface surface_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Gles2Renderer> renderer_;
  std::unique_ptr<DrawPass> pass_;
  FrameClock clock_;
};

}  // namespace bw
