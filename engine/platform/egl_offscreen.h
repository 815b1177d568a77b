#pragma once
// A GPU context without a window: Mesa's surfaceless EGL platform and a GLES 2 context drawing
// into a framebuffer object of a given size: the platform contract's (platform.h) offscreen
// surface, whose frames stay in the framebuffer. Used by pixel tests, benchmarks and headless
// shots.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/platform.h"

namespace bw {

class EglOffscreen : public Surface {
 public:
  // Starts the display and context and binds a width x height framebuffer; on failure returns
  // null, logs one line and, if `why` is given, says what failed there.
  static std::unique_ptr<EglOffscreen> create(int width, int height, std::string* why = nullptr);
  ~EglOffscreen() override;
  EglOffscreen(const EglOffscreen&) = delete;
  EglOffscreen& operator=(const EglOffscreen&) = delete;

  // Makes the context current and binds its framebuffer (the "screen" a renderer draws to).
  void makeCurrent() override;
  // Gives the framebuffer a new size; its pixels are lost. False if the size is not usable.
  bool resize(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  int widthPixels() const override { return width_; }
  int heightPixels() const override { return height_; }
  // The frame stays in the framebuffer: waits until it is all there.
  void present() override { finish(); }
  // The framebuffer's pixels, RGBA rows top-down.
  std::vector<uint8_t> readPixels() const;
  // Waits until everything drawn so far is in the framebuffer (benchmarks time whole frames).
  void finish() const;
  // The GL renderer's name ("llvmpipe ..." on Mesa's software rasteriser).
  std::string rendererName() const;

 private:
  EglOffscreen() = default;
  bool start(std::string& why);
  bool makeFramebuffer(int width, int height);
  void releaseFramebuffer();

  void* display_ = nullptr;  // EGLDisplay
  void* context_ = nullptr;  // EGLContext
  unsigned framebuffer_ = 0;
  unsigned colour_ = 0;  // the framebuffer's colour texture
  int width_ = 0;
  int height_ = 0;
};

}  // namespace bw
