// Reading the SDK's text answers and placing the icon ad on the device surface.
#include <gtest/gtest.h>

#include <climits>

#include "bridge/adbloom.h"

namespace bw {
namespace {

// Checks three plain functions that need no host: hostSaysYes accepts one exact text,
// readBannerHeight turns free text into a number, and iconAdRect turns a box in design points into
// whole surface pixels. Text that the first two cannot use becomes no or 0 rather than an error.
TEST(HostAnswers, OnlyExactlyYesMeansLoaded) {
  EXPECT_TRUE(hostSaysYes("YES"));
  for (const char* no : {"yes", "Yes", "YES ", " YES", "YESS", "YES\n", "NO", ""}) {
    EXPECT_FALSE(hostSaysYes(no)) << '"' << no << '"';
  }
}

TEST(HostAnswers, BannerHeightReadsTheLeadingDecimalNumber) {
  // Blanks before the number and text after it are ignored, a value past the int range stops at
  // the nearer limit, and text without a leading number gives 0. The 50 behind many zeros shows
  // that the value, not the count of digits, decides about overflow.
  struct Case {
    const char* text;
    int height;
  } cases[] = {
      {"120", 120},
      {"120px", 120},
      {" 42", 42},
      {"\t 7dp", 7},
      {"abc", 0},
      {"", 0},
      {"px120", 0},
      {"-15", -15},
      {"+8", 8},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"99999999999", INT_MAX},
      {"-99999999999", INT_MIN},
      {"000000000000000000000000000000000000000000050", 50},
      {"1.5", 1},
      {"- 3", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(readBannerHeight(c.text), c.height) << '"' << c.text << '"';
}

TEST(IconAdRect, DesignBoxBecomesSurfacePixelsFromTheTopLeft) {
  // 1920 x 1080, fitted by height: 1.40625 pixels a point.
  const ScreenFit wide = ScreenFit::compute({1920, 1080}, {1365.3334f, 768},
                                            FitPolicy::FixedHeight);
  // 2048 x 1536, fitted by width: 2048 / 1300 pixels a point, extra height above the design.
  const ScreenFit tall = ScreenFit::compute({2048, 1536}, {1300, 768}, FitPolicy::FixedWidth);
  struct Case {
    const char* what;
    const ScreenFit& fit;
    // x and y are the box's centre, with y counted upwards from the bottom. For the box on the
    // tall screen, left is (650 - 65) * 1.5754 = 921.6 and top is 1536 - (384 + 38.4) * 1.5754 =
    // 870.6, before both are cut.
    float x, y, w, h;
    IconAdRect expected;
  } cases[] = {
      {"box on a wide screen", wide, 650, 384, 100, 50, {843, 504, 140, 70}},
      {"hidden on a wide screen", wide, 0, 0, 0, 0, {0, 1080, 0, 0}},
      {"hidden on a tall screen", tall, 0, 0, 0, 0, {0, 1536, 0, 0}},
      {"box on a tall screen", tall, 650, 384, 130, 76.8f, {921, 870, 204, 120}},
      // Truncation goes toward zero: -56.25 gives -56, not -57.
      {"box past the left edge", wide, 10, 384, 100, 50, {-56, 504, 140, 70}},
  };
  for (const Case& c : cases) {
    IconAdRect r = iconAdRect(c.x, c.y, c.w, c.h, c.fit);
    EXPECT_EQ(r.left, c.expected.left) << c.what;
    EXPECT_EQ(r.top, c.expected.top) << c.what;
    EXPECT_EQ(r.width, c.expected.width) << c.what;
    EXPECT_EQ(r.height, c.expected.height) << c.what;
  }
}

}  // namespace
}  // namespace bw
