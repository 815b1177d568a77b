// The draw pass's pixel savings (trimmed margins, opaque quads unblended, hidden quads left
// out) against the plain draw, on every screen the demo reaches: the pictures must be the same
// to the last bit, and the savings must actually leave quads out.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "desktop/app_entry.h"
#include "desktop/demo.h"
#include "engine/image/png.h"
#include "engine/core/stage.h"
#include "engine/platform/egl_offscreen_drawing.h"
#include "engine/render/draw_pass.h"

namespace brimwash {
namespace {

struct Differences {
  size_t pixels = 0;
  int firstX = -1, firstY = -1;
};

DemoOptions demoFor(bool car, const std::string& folder) {
  DemoOptions options;
  options.car = car;
  options.vehicle = car ? 3 : 11;
  options.assetsDir = BW_ASSETS;
  options.shotsDir = ::testing::TempDir() + "/" + folder;
  return options;
}

Differences compare(const bw::Image& a, const bw::Image& b) {
  Differences d;
  if (a.width != b.width || a.height != b.height) return Differences{size_t(-1)};
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    if (a.rgba[i] == b.rgba[i] && a.rgba[i + 1] == b.rgba[i + 1] && a.rgba[i + 2] == b.rgba[i + 2]) continue;
    if (d.pixels++ == 0) d.firstX = int(i / 4) % a.width, d.firstY = int(i / 4) / a.width;
  }
  return d;
}

TEST(DrawSavings, EveryScreenOfTheDemoLooksAsThePlainDrawShowsIt) {
  for (const bool car : {true, false}) {
    SCOPED_TRACE(car ? "car" : "bike");
    DemoOptions options = demoFor(car, "draw_savings");
    std::vector<std::string> screens;
    uint64_t hidden = 0;
    options.onScreen = [&](const std::string& screen) {
      screens.push_back(screen);
      bw::DrawPass& pass = bw::DrawPass::active();
      bw::Image saved, plain;
      const uint64_t hiddenBefore = pass.hiddenQuadCount();
      ASSERT_TRUE(pass.captureFrame(saved));
      hidden += pass.hiddenQuadCount() - hiddenBefore;
      pass.setSavingPixels(false);
      const bool drewPlain = pass.captureFrame(plain);
      pass.setSavingPixels(true);
      ASSERT_TRUE(drewPlain);
      const Differences d = compare(saved, plain);
      EXPECT_EQ(d.pixels, 0u) << screen << ": first at (" << d.firstX << ", " << d.firstY << ")";
    };
    std::ostringstream out;
    EXPECT_EQ(playDemo(options, createApplication, out), 0) << out.str();
    EXPECT_GE(screens.size(), 10u) << out.str();
    EXPECT_GT(hidden, 0u);  // the title's background alone hides what is drawn under it
  }
}

// Every frame of the demo drawn as a window draws it, redrawing only what changed into a picture
// kept from frame to frame; every 20th frame that picture must be the
// plain whole draw's.
TEST(DrawSavings, RedrawingOnlyTheChangesKeepsThePlainDrawsPicture) {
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
