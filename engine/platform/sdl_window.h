#pragma once
// The desktop backend (template_platform.h's shape): SdlPlatform, the platform contract
// (platform.h) in an SDL2 window with its frame loop; and the window itself, an SDL2 window with
// an OpenGL ES 2.0 context made to the game's surface attributes, presenting by a swap (or, where
// the swap does not wait for the display, by copying the redrawn parts to the screen), and its
// events in the game's terms (touches in view pixels, the back key, background and foreground).
// The mouse is the one finger (left button down, moves while down, up), Escape and Backspace are
// the back key, and losing the focus, being minimised or hidden sends the app to the background
// until the window is back; so does being iconified where no window manager runs (the window then
// unmaps itself, as a manager would, until it is mapped again). F11 and Alt+Enter switch
// fullscreen, Ctrl+Q quits.
//
// The game keeps the view size it opened with: it draws into a picture of that size, and each
// present shows the picture scaled to the window as it is now, centred between black bars, so a
// resized or fullscreen window shows the whole game; touches are mapped back through the same
// scaling. Fullscreen covers the display also where no window manager runs (the window is then
// moved and sized to the display itself).
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/platform/application.h"
#include "engine/platform/frame_clock.h"
#include "engine/platform/platform.h"

union SDL_Event;
struct SDL_Window;

namespace bw {

class AudibleRecording;
class DrawPass;
class Gles2Renderer;
class SdlAudio;

struct WindowOptions {
  std::string title = "Brimwash";
  int width = 0;  // window size in screen points; 0 by 0 fits the display (fitWindowSize)
  int height = 0;
  bool fullscreen = false;  // the whole display; the game then fits the display's shape
  SurfaceAttributes surface;
  // The window's icon: a square RGBA picture, rows top-down; empty for none.
  int iconSize = 0;
  std::vector<uint8_t> iconRgba;
};

// The largest 16:9 window that fits a display's usable area (its size less panels and docks).
Size fitWindowSize(int usableWidth, int usableHeight);

// Where a picture of `picture` pixels is shown, scaled to fit and centred, in a drawable of
// `drawable` pixels: its offset from the top left and its scale.
struct Letterbox {
  Vec2 offset;
  float scale = 1;
  static Letterbox fit(Size picture, Size drawable);
  Vec2 toPicture(Vec2 drawablePixel) const { return (drawablePixel - offset) * (1 / scale); }
};

// One thing the player did, as the game hears it.
struct WindowInput {
  enum class Kind {
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    Back,
    Background,
    Foreground,
    Quit,
    ToggleFullscreen,  // F11 or Alt+Enter: the window's own business, never the game's
  };
  Kind kind = Kind::Quit;
  Vec2 viewPixel;  // touches: where, in drawable pixels, origin top left
  bool operator==(const WindowInput&) const = default;
};

// Turns SDL events into input. Kept apart from the window so it can be checked without one.
class SdlInputReader {
 public:
  // `pixelsPerPoint`: drawable pixels per window point (above 1 on high-density screens).
  explicit SdlInputReader(Vec2 pixelsPerPoint = {1, 1}) : scale_(pixelsPerPoint) {}
  // The drawable's pixels per point and where the game's picture stands in it, as the window
  // is now: touches come out in the picture's pixels.
  void setMapping(Vec2 pixelsPerPoint, Letterbox letterbox) {
    scale_ = pixelsPerPoint;
    letterbox_ = letterbox;
  }

  // The input an event means, if any. A touch in progress when the window goes is cancelled
  // where the finger last was (what comes while it is away the platform drops).
  void read(const SDL_Event& event, std::vector<WindowInput>& out);

  bool touching() const { return touching_; }
  bool inBackground() const { return background_; }

 private:
  void goToBackground(std::vector<WindowInput>& out);
  void comeBack(std::vector<WindowInput>& out);

  Vec2 scale_;
  Letterbox letterbox_;
  bool touching_ = false;
  bool background_ = false;
  Vec2 lastTouch_;
};

class SdlWindow : public Surface {
 public:
  // Opens the window and its GLES 2 context (made current, vsync on where offered); null and the
  // reason in `why` when there is no display or no such context (the caller says what it does
  // instead, in one line).
  static std::unique_ptr<SdlWindow> open(const WindowOptions& options, std::string* why = nullptr);
  ~SdlWindow() override;
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // The surface the game draws on, in pixels: the window's drawable at opening, kept for the
  // whole session.
  int drawableWidth() const { return pictureWidth_; }
  int drawableHeight() const { return pictureHeight_; }
  int widthPixels() const override { return pictureWidth_; }
  int heightPixels() const override { return pictureHeight_; }
  // The window's drawable now, and where the picture stands in it.
  Size currentDrawableSize() const;
  Letterbox letterbox() const {
    return Letterbox::fit(Size{float(pictureWidth_), float(pictureHeight_)}, currentDrawableSize());
  }

  // Reads every pending event into input, oldest first.
  void pollInput(std::vector<WindowInput>& out);
  // Shows the picture drawn since the last present, scaled into the window.
  void present() override;
  // The picture persists in its own framebuffer, so a frame may redraw parts of it.
  bool keepsPicture() const override { return true; }
  // Shows the picture where `changed` (picture pixels) was redrawn. Where the swap does not
  // wait for the display (software GL, a virtual display) and the window's GL can copy part of
  // its back buffer to the screen, only those parts are copied; otherwise it is present().
  void presentChanged(const std::vector<PixelRect>& changed) override;
  // The window lost what it showed (exposed, resized) and must be shown whole again, even if
  // the game's picture did not change.
  bool needsPresent() const { return wholePending_; }
  // Whether presents copy parts of the back buffer (see presentChanged).
  bool copiesParts() const { return copying_; }
  // Copies parts from the next present on, without timing swaps, where the window's GL can copy
  // parts at all: for tests, whose swaps on a busy machine wait for the processor, not the display.
  void copyPartsFromNowOn() {
    if (copyPart_ == nullptr) return;
    swapsTimed_ = kSwapsToTime;
    copying_ = wholePending_ = true;
  }
  // The game's picture as drawn so far: RGBA rows top-down, of the drawable size at opening.
  std::vector<uint8_t> readPicture();
  // The context current and the picture bound, for drawing into it.
  void makeCurrent() override;
  // Fullscreen on or off (see the top of this file); the picture is shown letterboxed either way.
  void setFullscreen(bool on);
  bool fullscreen() const { return fullscreen_; }
  SDL_Window* sdlWindow() const { return window_; }
  // The GL renderer's name ("llvmpipe ..." on Mesa's software rasteriser).
  std::string rendererName() const;

 private:
  static constexpr int kSwapsToTime =
      30;  // presents timed before choosing between swaps and copies
  SdlWindow() = default;
  bool makePicture(std::string* why);
  void findPartCopy();
  // Draws the picture into the back buffer, scaled and centred, within `scissor` if given.
  void drawPicture(const PixelRect* scissor);
  // Where a part of the picture lands in the drawable (GL's rows from the bottom), widened by
  // what the scaling's filter reaches.
  PixelRect toDrawable(const PixelRect& picturePart) const;
  void timeSwap(double milliseconds);
  void updateMapping();
  // Has the GL drawable take the window's size after a resize, which copying parts alone misses.
  void takeNewSize();
  bool windowManagerRuns() const;
  // Where no window manager runs, hears the requests to iconify the window (sent to the root).
  void hearIconifyRequests();
  // An X event SDL passed on: an iconify request for this window unmaps it.
  void actOnX(const SDL_Event& event);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  // The picture's framebuffer and texture, and the program that shows it.
  unsigned framebuffer_ = 0, texture_ = 0, program_ = 0, quad_ = 0;
  bool fullscreen_ = false;
  bool ownFullscreen_ = false;  // moved and sized by hand, no window manager doing it
  int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
  std::optional<SdlInputReader> reader_;
  // Copying parts of the back buffer to the screen (GLX_MESA_copy_sub_buffer): once in use the
  // back buffer is swapped only at a resize (and then drawn whole), so it holds the whole window.
  using CopyPart = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                            int height);
  CopyPart copyPart_ = nullptr;
  void* display_ = nullptr;
  unsigned long drawable_ = 0;
  bool copying_ = false;
  bool wholePending_ = true;
  int swapsTimed_ = 0, swapsWaited_ = 0;
  unsigned long xWindow_ = 0;
  unsigned long changeState_ = 0;  // the WM_CHANGE_STATE atom, once iconify requests are heard
};

// The desktop backend: the window as the platform's surface, the GLES 2 renderer drawing into
// it, the sound through SdlAudio, and the frame loop. The game plays exactly as a script plays
// it headless: the frame clock hands it whole 1/60 s frames, the mouse arrives as touches in
// view pixels, and the sounds go to the recording scripts use, which the speaker also plays.
//
//   auto sdl = SdlPlatform::open(windowOptions, &why);  // the window and its drawing
//   sdl->start(setup);                                   // the Platform (the view is the window's)
//   sdl->platform().launch(makeApp());
//   return sdl->run();                                   // until the window is closed
class SdlPlatform {
 public:
  static std::unique_ptr<SdlPlatform> open(const WindowOptions& options, std::string* why);
  ~SdlPlatform();
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  // The Platform of `setup`, its view the window's drawable, its audio the recording the
  // speaker plays. Once.
  void start(PlatformSetup setup);
  // Plays until the window is closed; the exit code.
  int run();
  // One turn: the waiting input, the frames due after `elapsedSeconds` of real time, and a
  // drawn frame if a game frame was due (or nothing was drawn yet): a turn with no frame due has
  // nothing new to show. False once the player has closed the window.
  bool frame(double elapsedSeconds);
  // Lines about this machine rather than the game (no sound device), which a replay would not
  // have: they go here, not to the log; stderr unless set.
  void onMachineNote(std::function<void(const std::string&)> fn) { machineNote_ = std::move(fn); }
  // The frame on screen now, as a PNG; false (and one log line) if it cannot be written.
  bool saveShot(const std::string& path);

  Platform& platform() { return *platform_; }
  bool started() const { return platform_ != nullptr; }
  SdlWindow& window() { return *window_; }

 private:
  SdlPlatform() = default;
  void handle(const WindowInput& input);
  void draw();
  void openSpeaker();

  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<Gles2Renderer> renderer_;
  std::unique_ptr<DrawPass> pass_;
  std::unique_ptr<Platform> platform_;
  SdlAudio* speaker_ = nullptr;          // owned by the audio front, held for pausing
  AudibleRecording* audible_ = nullptr;  // the audio front's backend
  bool speakerTried_ = false;
  std::function<void(const std::string&)> machineNote_;
  FrameClock clock_;
  std::vector<WindowInput> input_;
  bool quit_ = false;
  bool drawnOnce_ = false;
  bool swapWaited_ = false;  // the last present waited for the display (a swap interval holds)
};

}  // namespace bw
