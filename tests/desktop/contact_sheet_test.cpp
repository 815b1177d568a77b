// The contact sheet: shots scaled to one width with their colours kept, laid out in rows.
#include "desktop/contact_sheet.h"

#include <gtest/gtest.h>

namespace brimwash {
namespace {

bw::Image filled(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
  bw::Image image{w, h, {}};
  for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {r, g, b, 255});
  return image;
}

std::vector<int> pixel(const bw::Image& image, int x, int y) {
  const uint8_t* p = &image.rgba[(size_t(y) * size_t(image.width) + size_t(x)) * 4];
  return {p[0], p[1], p[2], p[3]};
}

TEST(ContactSheet, ScalingKeepsTheAspectAndAveragesPixels) {
  bw::Image stripes{4, 2, {}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) {
      const uint8_t v = x % 2 ? 200 : 0;
      stripes.rgba.insert(stripes.rgba.end(), {v, v, v, 255});
    }
  const bw::Image half = scaledToWidth(stripes, 2);
  EXPECT_EQ(half.width, 2);
  EXPECT_EQ(half.height, 1);
  EXPECT_EQ(pixel(half, 0, 0), (std::vector<int>{100, 100, 100, 255}));
  EXPECT_EQ(scaledToWidth(bw::Image{}, 10).width, 0);
}

TEST(ContactSheet, LaysShotsOutFourToARow) {
  const ContactSheetLayout layout{.tileWidth = 10, .columns = 4, .gap = 2};
  std::vector<bw::Image> shots;
  for (int i = 0; i < 5; ++i) shots.push_back(filled(20, 10, uint8_t(i * 50), 0, 0));
  const bw::Image sheet = contactSheet(shots, layout);
  EXPECT_EQ(sheet.width, 2 + 4 * 12);
  EXPECT_EQ(sheet.height, 2 + 2 * 7);
  EXPECT_EQ(pixel(sheet, 2 + 3 * 12, 2)[0], 150);  // the fourth shot, top right
  EXPECT_EQ(pixel(sheet, 2, 2 + 7)[0], 200);       // the fifth opens the second row
  EXPECT_EQ(pixel(sheet, 2 + 12, 2 + 7)[0], 38);   // nothing beside it but the ground
  EXPECT_EQ(contactSheet({}, layout).width, 0);
}

TEST(ContactSheet, SaysWhichShotItCannotRead) {
  std::string why;
  EXPECT_FALSE(writeContactSheet({"/no/such/shot.png"}, "/tmp/never.png", why));
  EXPECT_EQ(why, "cannot read the shot /no/such/shot.png");
}

}  // namespace
}  // namespace brimwash
