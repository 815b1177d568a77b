// The draw pass's pixel savings (trimmed margins, opaque quads and the opaque insides of large
// pictures unblended, hidden quads left out) against the plain draw, on every screen the demo
// reaches: the pictures must be the same to the last bit, and the savings must actually be made.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/render/draw_pass.h"
#include "tests/desktop/demo_pictures.h"

namespace brimwash {
namespace {

TEST(DrawSavings, EveryScreenOfTheDemoLooksAsThePlainDrawShowsIt) {
  for (const bool car : {true, false}) {
    SCOPED_TRACE(car ? "car" : "bike");
    DemoOptions options = demoFor(car, "draw_savings");
    std::vector<std::string> screens;
    uint64_t hidden = 0;
    size_t screensCut = 0;
    options.onScreen = [&](const std::string& screen) {
      screens.push_back(screen);
      bw::DrawPass& pass = bw::DrawPass::active();
      bw::Image saved, plain;
      const uint64_t hiddenBefore = pass.hiddenQuadCount(), cutBefore = pass.cutQuadCount();
      ASSERT_TRUE(pass.captureFrame(saved));
      hidden += pass.hiddenQuadCount() - hiddenBefore;
      if (pass.cutQuadCount() > cutBefore) ++screensCut;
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
    EXPECT_GE(screensCut * 2, screens.size());  // large pictures with an opaque inside
  }
}

}  // namespace
}  // namespace brimwash
