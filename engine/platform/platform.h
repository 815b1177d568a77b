#pragma once
// The platform contract: what every platform does for the engine and the app. The engine has no
// clock, no window and no files of its own; a platform gives it these, in this order:
//
//   1. view size     the drawing surface in pixels, before launch and whenever it changes
//   2. folders       where assets are read from, and the one folder the app may write to
//   3. launch        the app (made once per run), told once the view and the folders exist
//   4. input         touches and the back key in view pixels (origin top left), between frames
//   5. advance(dt)   one engine frame of dt seconds (Stage::advance); here always 1/60 s, so a
//                    run is a pure function of its inputs, whether its frames come from a
//                    script or from real time cut into frames
//   6. background    the app told it left the screen (it stops the frame loop) and came back
//   7. present       the frame drawn shown on the surface (a window swaps, offscreen keeps it)
//
// `Platform` does 1 to 7 the same way for every backend, and drops input while the app is in the
// background. A backend is one file of the shape template_platform.h sets out (copy it for a new
// one): it owns a Platform, brings its surface, and feeds its input and real time in:
//   headless_platform.h  no surface: tests and scripts (the test driver drives it)
//   sdl_window.h         the desktop window and its frame loop (SdlPlatform)
//   android_platform.h   a host activity's GL surface, the host calling in on its GL thread
//   web_platform.h       a canvas's WebGL context, the browser's animation frames
// egl_offscreen.h is a surface without a backend of its own: an offscreen framebuffer for
// headless shots, pixel tests and benchmarks. What `Platform` does not do: choose a renderer or
// draw (the draw pass draws wherever one is active), or keep a wall clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/frame_time.h"
#include "engine/core/geometry.h"
#include "engine/core/input.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/platform/application.h"

namespace bw {

// Where frames are shown.
class Surface {
 public:
  virtual ~Surface() = default;
  // The surface's size in pixels: the view size the game fits itself to.
  virtual int widthPixels() const = 0;
  virtual int heightPixels() const = 0;
  // Makes its GL context current, for drawing into it.
  virtual void makeCurrent() = 0;
  // Shows what was drawn since the last present.
  virtual void present() = 0;
  // Whether what was drawn stays in the surface's framebuffer from one frame to the next, so a
  // frame may redraw only what changed (a window's own picture does; a swapped buffer does not).
  virtual bool keepsPicture() const { return false; }
  // Shows a frame that redrew only `changed` (view pixels); the rest is as last shown.
  virtual void presentChanged(const std::vector<PixelRect>& changed) {
    (void)changed;
    present();
  }
};

// Hears what enters a platform, as it enters (past the background gate): a session recorder.
class InputObserver {
 public:
  virtual ~InputObserver() = default;
  virtual void touched(TouchPhase phase, int finger, Vec2 viewPixel) = 0;
  virtual void back() = 0;
  virtual void background() = 0;
  virtual void foreground() = 0;
  virtual void framesPassed(uint64_t n) = 0;
};

struct PlatformSetup {
  int viewWidth = 1300;  // pixels
  int viewHeight = 768;
  std::vector<std::string> assetDirs;  // searched in order; empty for none
  std::string writableDir;             // must exist or be creatable
  bool keepsSettings = true;  // false: the settings stay in memory (a host gave no folder for them)
};

class Platform {
 public:
  // A fresh engine (see engine/README.md for what a reset clears) with the view size and the
  // folders of `setup`, the recording audio and the settings store opened; frames presented on
  // `surface` if one is given (it must outlive the platform).
  explicit Platform(const PlatformSetup& setup, Surface* surface = nullptr);
  // Leaves a fresh engine behind (the app, if it is still here, goes first), so the next run
  // starts clean.
  virtual ~Platform();
  Platform(const Platform&) = delete;
  Platform& operator=(const Platform&) = delete;

  // 1.
  void setViewSize(int widthPixels, int heightPixels);
  // 3. Takes the app and launches it; once per platform.
  void launch(std::unique_ptr<Application> app);
  Application* app() const { return app_.get(); }
  // 4. Dropped while in the background: backends feed what they get, the platform gates it.
  void touch(TouchPhase phase, int finger, Vec2 viewPixel);
  void back();
  // 5. n frames of kFrameSeconds. Each counts, also in the background, but runs an engine frame
  // only while the frame loop runs.
  void advanceFrames(uint64_t n);
  // 6.
  void enterBackground();
  void enterForeground();
  bool inBackground() const { return background_; }
  // 7.
  void present();
  void presentChanged(const std::vector<PixelRect>& changed);

  // Frames and seconds since the platform started (launch is at 0), background included.
  uint64_t frames() const { return frames_; }
  double seconds() const { return double(frames_) * kFrameSeconds; }
  // Engine frames actually run (frames outside the background).
  uint64_t engineFrames() const { return engineFrames_; }
  // Called with the new scene whenever one starts running (noticed after launch, each frame,
  // each touch or key, and the return from the background).
  void onSceneChange(std::function<void(Scene*)> fn) { sceneObserver_ = std::move(fn); }
  // Told everything that enters from now on; null for no one. It must outlive the platform or be
  // taken off first.
  void observeInput(InputObserver* observer) { inputObserver_ = observer; }

 private:
  void setClock();
  void noticeSceneChange();

  Surface* surface_ = nullptr;
  std::unique_ptr<Application> app_;
  bool background_ = false;
  uint64_t frames_ = 0;
  uint64_t engineFrames_ = 0;
  std::function<void(Scene*)> sceneObserver_;
  InputObserver* inputObserver_ = nullptr;
  // The scene last reported, held so a new scene cannot take over its address unnoticed.
  RefPtr<Scene> lastScene_;
};

// A new empty folder under the system's temporary folder, for a run's writable folder; "" (and one
// log line) when none can be made.
std::string makeFreshFolder();

}  // namespace bw
