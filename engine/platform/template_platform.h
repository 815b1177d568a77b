#pragma once
// The shape of a backend, to copy when the game goes somewhere new: rename the class, keep the
// hooks, and fill in each one where it says FILL IN. It builds and runs as it stands (with no
// surface, nothing drawn, and input only from its caller), so a new backend starts from
// something that plays and is filled in one hook at a time.
//
// A backend is one class in one file beside platform.h. It owns a `Platform` (the contract:
// the engine, the folders, the app's launch and life cycle, the background gate, the 1/60 s
// frames) and brings what the device has: a surface to draw on, real time, and input. Every
// backend has these hooks, under these names:
//
//   constructor       takes the factory of the app; nothing starts yet
//   start             the surface and the drawing, the Platform with the view size and the
//                     folders, then the app launched; false and why when it cannot start
//   frame(elapsed)    one turn of the frame loop: real time in, whole frames of 1/60 s out
//                     (FrameClock), advanced on the Platform, then the frame drawn and presented
//   touch / back      input, turned from the device's terms into view pixels (origin top left)
//                     and handed to the Platform as it comes; the Platform drops it while the
//                     app is in the background, so a backend never checks that itself
//   enterBackground / enterForeground
//                     the device took the screen away or gave it back: tell the Platform, pause
//                     or resume the sound, and forget the time away (a fresh FrameClock)
//   destructor        the Platform first (the app, then the engine), then the drawing, then the
//                     surface
//
// Who turns the loop differs, not the shape: a host that calls in (Android's GL thread, the
// browser's animation frames) calls frame() itself; a backend that owns its loop (the desktop
// window) has run(), which polls its input, calls frame() and waits for the next one. The
// backends: headless_platform.h (the Platform alone; the test driver turns it), sdl_window.h
// (SdlPlatform), android_platform.h, web_platform.h; egl_offscreen.h is a surface, not a
// backend (shots, pixel tests and benchmarks draw into it on a headless platform).
#include <memory>
#include <string>

#include "engine/core/input.h"
#include "engine/platform/application.h"
#include "engine/platform/frame_clock.h"
#include "engine/platform/platform.h"

namespace bw {

class TemplatePlatform {
 public:
  // Where the device keeps what the game reads and writes. FILL IN: what the device hands over
  // before the start (a host's folders, a page's canvas).
  struct Config {
    std::string assetsDir;
    std::string writableDir;
  };

  TemplatePlatform(ApplicationFactory makeApp, Config config);
  ~TemplatePlatform();
  TemplatePlatform(const TemplatePlatform&) = delete;
  TemplatePlatform& operator=(const TemplatePlatform&) = delete;

  bool start(std::string& why);
  void frame(double elapsedSeconds);
  // FILL IN: the device's own coordinates (points, CSS pixels, y up) turned into view pixels.
  void touch(TouchPhase phase, int finger, float deviceX, float deviceY);
  void back();
  void enterBackground();
  void enterForeground();

  // The Platform underneath, once started.
  Platform& platform() { return *platform_; }
  bool started() const { return platform_ != nullptr; }

 private:
  // FILL IN: the device's surface (it sizes the view and shows what was drawn).
  class DeviceSurface : public Surface {
   public:
    int widthPixels() const override { return PlatformSetup{}.viewWidth; }
    int heightPixels() const override { return PlatformSetup{}.viewHeight; }
    void makeCurrent() override {}
    void present() override {}
  };

  ApplicationFactory makeApp_;
  Config config_;
  DeviceSurface surface_;
  std::unique_ptr<Platform> platform_;
  FrameClock clock_;
};

}  // namespace bw
