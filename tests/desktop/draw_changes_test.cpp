// The window's way of drawing, on every frame of the demo: only the parts that changed are
// redrawn into a picture kept from frame to frame, which must stay the plain whole draw's.
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/stage.h"
#include "engine/platform/egl_offscreen_drawing.h"
#include "engine/render/draw_pass.h"
#include "tests/desktop/demo_pictures.h"

namespace brimwash {
namespace {

// A framebuffer of the view's size standing for the window's picture: frames drawn into it stay.
// Its GL objects go with the demo's context.
class KeptPicture {
 public:
  KeptPicture(int width, int height) : width_(width), height_(height) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  }
  void bind() const { glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_); }
  bw::Image read() const {
    bind();
    bw::Image image{width_, height_, std::vector<uint8_t>(size_t(width_) * height_ * 4)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    return image;  // rows from the bottom, as both pictures compared are
  }

 private:
  int width_, height_;
  GLuint texture_ = 0, framebuffer_ = 0;
};

// Every 20th frame the kept picture is held against the whole draw into the same framebuffer.
TEST(DrawChanges, RedrawingOnlyTheChangesKeepsThePlainDrawsPicture) {
  for (const bool car : {true, false}) {
    SCOPED_TRACE(car ? "car" : "bike");
    DemoOptions options = demoFor(car, "draw_changes");
    int frames = 0, framesInParts = 0, compared = 0;
    size_t worstPixels = 0;
    std::string worstAt;
    std::unique_ptr<KeptPicture> picture;
    auto compareWithPlain = [&](bw::DrawPass& pass, const std::string& where) {
      const bw::Image kept = picture->read();
      // Drawn whole into the same framebuffer, which the next frame then redraws whole.
      picture->bind();
      pass.setSavingPixels(false);
      pass.drawFrame();
      pass.setSavingPixels(true);
      const bw::Image plain = picture->read();
      ++compared;
      const Differences d = compare(kept, plain);
      if (d.pixels > worstPixels) {
        worstPixels = d.pixels;
        worstAt = where + " at (" + std::to_string(d.firstX) + ", " + std::to_string(d.firstY) +
                  ")";
      }
    };
    options.afterFrame = [&](bw::OffscreenDrawing& drawing) {
      bw::DrawPass& pass = drawing.pass();
      drawing.surface().makeCurrent();
      const bw::Size view = bw::Stage::instance().viewSize();
      if (!picture) picture = std::make_unique<KeptPicture>(int(view.width), int(view.height));
      pass.setRedrawingChangesOnly(true);
      picture->bind();
      const bw::PixelRect whole{0, 0, int(view.width), int(view.height)};
      if (pass.drawFrameIfChanged() &&
          !(pass.redrawnPixels().size() == 1 && pass.redrawnPixels()[0] == whole))
        ++framesInParts;
      if (++frames % 20 == 0) compareWithPlain(pass, "frame " + std::to_string(frames));
    };
    std::ostringstream out;
    EXPECT_EQ(playDemo(options, createApplication, out), 0) << out.str();
    EXPECT_EQ(worstPixels, 0u) << worstAt;
    EXPECT_GT(compared, 100);
    EXPECT_GT(framesInParts, frames / 4);  // most screens change in places only
  }
}

}  // namespace
}  // namespace brimwash
