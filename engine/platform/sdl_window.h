#pragma once
// The desktop's window, the platform contract's (platform.h) window backend: an SDL2 window with
// an OpenGL ES 2.0 context made to the game's surface attributes, presenting by a swap, and its
// events in the game's terms (touches in view pixels, the back key, background and foreground). The mouse is the one finger (left button down,
// moves while down, up), Escape and Backspace are the back key, and losing the focus or being
// minimised sends the app to the background until the window is back.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/platform/application.h"
#include "engine/platform/platform.h"

union SDL_Event;
struct SDL_Window;

namespace bw {

struct WindowOptions {
  std::string title = "Brimwash";
  int width = 1365;  // window size in screen points (ignored in fullscreen)
  int height = 768;
  bool fullscreen = false;  // the whole desktop
  SurfaceAttributes surface;
};

// One thing the player did, as the game hears it.
struct WindowInput {
  enum class Kind { TouchDown, TouchMove, TouchUp, TouchCancel, Back, Background, Foreground, Quit };
  Kind kind = Kind::Quit;
  Vec2 viewPixel;  // touches: where, in drawable pixels, origin top left
  bool operator==(const WindowInput&) const = default;
};

// Turns SDL events into input. Kept apart from the window so it can be checked without one.
class SdlInputReader {
 public:
  // `pixelsPerPoint`: drawable pixels per window point (above 1 on high-density screens).
  explicit SdlInputReader(Vec2 pixelsPerPoint = {1, 1}) : scale_(pixelsPerPoint) {}

  // The input an event means, if any. While in the background no touch or key gets through;
  // a touch in progress when the window goes is cancelled where the finger last was.
  void read(const SDL_Event& event, std::vector<WindowInput>& out);

  bool touching() const { return touching_; }
  bool inBackground() const { return background_; }

 private:
  void goToBackground(std::vector<WindowInput>& out);
  void comeBack(std::vector<WindowInput>& out);

  Vec2 scale_;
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

  // The surface the game draws on, in pixels.
  int drawableWidth() const { return drawableWidth_; }
  int drawableHeight() const { return drawableHeight_; }
  int widthPixels() const override { return drawableWidth_; }
  int heightPixels() const override { return drawableHeight_; }

  // Reads every pending event into input, oldest first.
  void pollInput(std::vector<WindowInput>& out);
  // Shows what was drawn since the last swap.
  void present() override;
  void makeCurrent() override;
  // The GL renderer's name ("llvmpipe ..." on Mesa's software rasteriser).
  std::string rendererName() const;

 private:
  SdlWindow() = default;

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  int drawableWidth_ = 0;
  int drawableHeight_ = 0;
  std::optional<SdlInputReader> reader_;
};

}  // namespace bw
