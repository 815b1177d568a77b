// Every screen the demo reaches, shot on the offscreen GLES 2 backend at a 4:3, a 16:9 and a
// 2560 by 1080 screen, is covered to its edges: no row or column along the border shows the
// clear colour (opaque black, which no picture of the game uses) that an uncovered band would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "desktop/app_entry.h"
#include "desktop/demo.h"
#include "desktop/screen_shots.h"
#include "engine/image/png.h"

namespace brimwash {
namespace {

namespace fs = std::filesystem;

struct Shape {
  int width, height;
};

void PrintTo(const Shape& s, std::ostream* out) { *out << s.width << "x" << s.height; }

bool isClearColour(const bw::Image& image, int x, int y) {
  const size_t i = (size_t(y) * size_t(image.width) + size_t(x)) * 4;
  return image.rgba[i] == 0 && image.rgba[i + 1] == 0 && image.rgba[i + 2] == 0;
}

// The clear-coloured pixels of the two outermost rows and columns, counted edge by edge:
// "top 0, bottom 0, left 0, right 0" for a covered screen.
std::string uncoveredEdges(const bw::Image& image) {
  int top = 0, bottom = 0, left = 0, right = 0;
  for (int d = 0; d < 2; ++d) {
    for (int x = 0; x < image.width; ++x) {
      top += isClearColour(image, x, d);
      bottom += isClearColour(image, x, image.height - 1 - d);
    }
    for (int y = 0; y < image.height; ++y) {
      left += isClearColour(image, d, y);
      right += isClearColour(image, image.width - 1 - d, y);
    }
  }
  std::ostringstream text;
  text << "top " << top << ", bottom " << bottom << ", left " << left << ", right " << right;
  return text.str();
}

class ScreenCover : public ::testing::TestWithParam<Shape> {};

TEST_P(ScreenCover, EveryScreenIsCoveredToItsEdges) {
  const Shape shape = GetParam();
  const fs::path dir = fs::path(BW_BINARY_DIR) / "screen_cover_test" /
                       (std::to_string(getpid()) + "-" + std::to_string(shape.width));
  fs::remove_all(dir);
  DemoOptions options;
  options.shotsDir = dir.string();
  options.screenWidth = shape.width;
  options.screenHeight = shape.height;
  options.assetsDir = BW_TEST_ASSETS;
  std::ostringstream out;
  ASSERT_EQ(playDemo(
                options, [] { return createApplication(); }, out),
            0)
      << out.str();
  if (out.str().find("demo: no screenshots") != std::string::npos)
    GTEST_SKIP() << "EGL cannot start here: " << out.str();
  ASSERT_NE(out.str().find("demo: done: the chain came back"), std::string::npos) << out.str();

  int shots = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() != ".png" || name == kContactSheetFile) continue;
    bw::Image image;
    ASSERT_TRUE(bw::decodePng(entry.path().string(), image)) << name;
    ASSERT_EQ(image.width, shape.width) << name;
    EXPECT_EQ(uncoveredEdges(image), "top 0, bottom 0, left 0, right 0") << name;
    ++shots;
  }
  // The title, the category, the vehicle selection, six activities and their loading screens.
  EXPECT_GE(shots, 15);
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenCover,
                         ::testing::Values(Shape{1024, 768}, Shape{1920, 1080}, Shape{2560, 1080}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                           return std::to_string(shape.param.width) + "x" +
                                  std::to_string(shape.param.height);
                         });

}  // namespace
}  // namespace brimwash
