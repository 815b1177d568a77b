/*
 * Ties an offscreen context, a renderer and a draw pass together so the running scene can be
 * turned into pixels. They are built in that order, since the renderer needs a current context and
 * the pass needs the renderer, and they are released in reverse.
 */
#include "engine/platform/egl_offscreen_drawing.h"

#include "engine/core/stage.h"
#include "engine/core/log.h"

namespace bw {

std::unique_ptr<OffscreenDrawing> OffscreenDrawing::create(int viewWidth, int viewHeight,
                                                           std::string* why) {
  std::unique_ptr<OffscreenDrawing> drawing(new OffscreenDrawing());
  drawing->offscreen_ = EglOffscreen::create(viewWidth, viewHeight, why);
  // EglOffscreen::create() has already logged the failure and filled in `why`.
  if (!drawing->offscreen_) return nullptr;
  drawing->renderer_ = Gles2Renderer::create();
  if (!drawing->renderer_) {
    if (why != nullptr) *why = "the GLES 2 renderer cannot start";
    return nullptr;
  }
  drawing->pass_ = std::make_unique<DrawPass>(*drawing->renderer_);
  drawing->pass_->makeActive();
  return drawing;
}

OffscreenDrawing::~OffscreenDrawing() {
  if (offscreen_) offscreen_->makeCurrent();  // GL objects go while their context is current
  pass_.reset();
  renderer_.reset();
}

void OffscreenDrawing::drawEveryFrame() {
  Stage::instance().setDrawCallback([this] { pass_->drawFrame(); });
}

bool OffscreenDrawing::shot(Image& out) {
  // Another context or framebuffer may have been bound since the last shot.
  offscreen_->makeCurrent();
  return pass_->captureFrame(out);
}

bool OffscreenDrawing::saveShot(const std::string& path) {
  Image image;
  // Rendering and writing fail separately, each with its own log line, so the log tells which step
  // went wrong.
  if (!shot(image)) {
    logf("shot: the frame cannot be rendered for \"%s\"\n", path.c_str());
    return false;
  }
  if (!savePngRgbaFast(path, image)) {
    logf("shot: cannot write \"%s\"\n", path.c_str());
    return false;
  }
  return true;
}

}  // namespace bw
