// The window's way of drawing, on every frame of the demo: only the parts that changed are
// redrawn into a picture kept from frame to frame, which must stay the plain whole draw's.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/core/stage.h"
#include "engine/platform/egl_offscreen_drawing.h"
#include "engine/render/draw_pass.h"
#include "tests/desktop/demo_pictures.h"

namespace brimwash {
namespace {

// Every 20th frame the kept picture is held against the whole draw into the same framebuffer.
TEST(DrawChanges, RedrawingOnlyTheChangesKeepsThePlainDrawsPicture) {
  for (const bool car : {true, false}) {
    SCOPED_TRACE(car ? "car" : "bike");
    DemoOptions options = demoFor(car, "draw_changes");
    int frames = 0, framesInParts = 0, compared = 0;
    size_t worstPixels = 0;
    std::string worstAt;
    auto compareWithPlain = [&](bw::OffscreenDrawing& drawing, const std::string& where) {
      bw::DrawPass& pass = drawing.pass();
      const int width = drawing.surface().widthPixels(), height = drawing.surface().heightPixels();
      const bw::Image kept{width, height, drawing.surface().readPixels()};
      // Drawn whole into the same framebuffer, which the next frame then redraws whole.
      pass.setSavingPixels(false);
      pass.drawFrame();
      pass.setSavingPixels(true);
      const bw::Image plain{width, height, drawing.surface().readPixels()};
      ++compared;
      const Differences d = compare(kept, plain);
      if (d.pixels > worstPixels) {
        worstPixels = d.pixels;
        worstAt = where + " at (" + std::to_string(d.firstX) + ", " + std::to_string(d.firstY) + ")";
      }
    };
    options.afterFrame = [&](bw::OffscreenDrawing& drawing) {
      bw::DrawPass& pass = drawing.pass();
      pass.setRedrawingChangesOnly(true);
      drawing.surface().makeCurrent();
      const bw::Size view = bw::Stage::instance().viewSize();
      const bw::PixelRect whole{0, 0, int(view.width), int(view.height)};
      if (pass.drawFrameIfChanged() && !(pass.redrawnPixels().size() == 1 && pass.redrawnPixels()[0] == whole))
        ++framesInParts;
      if (++frames % 20 == 0) compareWithPlain(drawing, "frame " + std::to_string(frames));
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
