// The close-ups' pictures agree with the places their rules use: what the finger holds and what
// must cover a terminal is drawn there.
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

#include "activities/repair/popup_table.h"
#include "tools/artgen/pictures.h"

namespace {

const artgen::Picture* picture(const std::string& name) {
  for (const artgen::Picture& p : artgen::pictureList())
    if (p.name == name) return &p;
  return nullptr;
}

// Whether the picture, drawn centred on `centre` in the close-up, is opaque at `point`.
bool opaqueAt(const std::string& name, PopupPoint centre, PopupPoint point) {
  const artgen::Picture* p = picture(name);
  if (!p) {
    ADD_FAILURE() << "no picture " << name;
    return false;
  }
  const int x = int(point.x - centre.x + p->width / 2.0), y = int(p->height / 2.0 - (point.y - centre.y));
  if (x < 0 || y < 0 || x >= p->width || y >= p->height) return false;
  cairo_surface_t* s = artgen::renderPicture(*p);
  const int alpha = cairo_image_surface_get_data(s)[y * cairo_image_surface_get_stride(s) + x * 4 + 3];
  cairo_surface_destroy(s);
  return alpha > 200;
}

TEST(RepairPopupPictures, ConnectedCablesLieOnTheirTerminalsAndTheBatteryHasItsPosts) {
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    EXPECT_TRUE(opaqueAt("R_BatteryPopup_Wire" + n + "_2.png", kWireConnectedPos[i], kTerminalPoint[i])) << n;
    EXPECT_TRUE(opaqueAt("RBattery_Battery.png", kBatteryBodyPos, kTerminalPoint[i])) << n;
  }
}

// The finger holds a cable 450 right of and 50 below its centre: on the clamp, where the player
// and the tapping hand touch a resting cable.
TEST(RepairPopupPictures, ALooseCableIsHeldByItsClamp) {
  for (int i = 0; i < 2; ++i) {
    const PopupPoint rest = kWireRestPos[i];
    const PopupPoint grip{rest.x - kWireHoldOffset.x, rest.y - kWireHoldOffset.y};
    EXPECT_TRUE(opaqueAt("R_BatteryPopup_Wire" + std::to_string(i + 1) + "_1.png", rest, grip)) << i + 1;
  }
  EXPECT_TRUE(opaqueAt("R_BatteryPopup_Wire1_1.png", kWireRestPos[0], kWireHandPos[0]));
}

// The bonnet's overlay covers the widest phones and the 4:3 tablets, as the veil does.
TEST(RepairPopupPictures, TheBonnetOverlayCoversEveryScreenShape) {
  const artgen::Picture* p = picture("R_BonetBG.png");
  ASSERT_NE(p, nullptr);
  EXPECT_GE(p->width, 1664);
  EXPECT_GE(p->height, 975);
}

}  // namespace
