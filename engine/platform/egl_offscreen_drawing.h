#pragma once
// Real pixels for headless runs: an offscreen GL context, the GLES 2 renderer and a draw pass
// made active, so render textures hold pictures and the running scene can be shot to PNG.
// Without it, headless runs draw through the counting renderer (no pixels, same counts).
#include <memory>
#include <string>

#include "engine/image/png.h"
#include "engine/platform/egl_offscreen.h"
#include "engine/platform/gles2_renderer.h"
#include "engine/render/draw_pass.h"

namespace bw {

class OffscreenDrawing {
 public:
  // Starts the context with a framebuffer of the view size; null (and one log line, and the
  // reason in `why`) when EGL or GLES 2 cannot start.
  static std::unique_ptr<OffscreenDrawing> create(int viewWidth, int viewHeight,
                                                  std::string* why = nullptr);
  ~OffscreenDrawing();

  DrawPass& pass() { return *pass_; }
  Renderer& renderer() { return *renderer_; }
  // The framebuffer drawn into: present() waits until a frame is all there.
  EglOffscreen& surface() { return *offscreen_; }
  // Draws the running scene at every frame's draw step (otherwise only shots draw).
  void drawEveryFrame();
  // The running scene rendered at the Stage's view size, RGBA rows top-down.
  bool shot(Image& out);
  // shot(), saved as a PNG; false (and one log line) if it cannot be rendered or written.
  bool saveShot(const std::string& path);

 private:
  OffscreenDrawing() = default;
  std::unique_ptr<EglOffscreen> offscreen_;
  std::unique_ptr<Gles2Renderer> renderer_;
  std::unique_ptr<DrawPass> pass_;
};

}  // namespace bw
