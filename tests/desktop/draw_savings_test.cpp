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
#include "engine/render/draw_pass.h"

namespace brimwash {
namespace {

struct Differences {
  size_t pixels = 0;
  int firstX = -1, firstY = -1;
};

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
    DemoOptions options;
    options.car = car;
    options.vehicle = car ? 3 : 11;
    options.assetsDir = BW_ASSETS;
    options.shotsDir = ::testing::TempDir() + "/draw_savings";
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

}  // namespace
}  // namespace brimwash
