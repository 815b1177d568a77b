#pragma once
// The desktop's window, the platform contract's (platform.h) window backend: an SDL2 window with
// an OpenGL ES 2.0 context made to the game's surface attributes, presenting by a swap (or, where
// the swap does not wait for the display, by copying the redrawn parts to the screen), and its
// events in the game's terms (touches in view pixels, the back key, background and foreground).
// The mouse is the one finger (left button down, moves while down, up), Escape and Backspace are
// the back key, and losing the focus, being minimised or hidden sends the app to the background
// until the window is back. F11 and Alt+Enter switch fullscreen, Ctrl+Q quits.
//
// The game keeps the view size it opened with: it draws into a picture of that size, and each
// present shows the picture scaled to the window as it is now, centred between black bars, so a
// resized or fullscreen window shows the whole game; touches are mapped back through the same
// scaling. Fullscreen covers the display also where no window manager runs (the window is then
// moved and sized to the display itself).
#include <memory>
#include <optional>
#include <string>
#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/platform/application.h"
#include "engine/platform/platform.h"

union SDL_Event;
struct SDL_Window;

namespace bw {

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

  // The input an event means, if any. While in the background no touch or key gets through;
  // a touch in progress when the window goes is cancelled where the finger last was.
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
};

}  // namespace bw
