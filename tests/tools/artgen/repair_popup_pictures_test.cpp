// The close-ups' pictures agree with the places their rules use: what the finger holds and what
// must cover a terminal is drawn there.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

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
  const int x = int(point.x - centre.x + p->width / 2.0),
            y = int(p->height / 2.0 - (point.y - centre.y));
  if (x < 0 || y < 0 || x >= p->width || y >= p->height) return false;
  cairo_surface_t* s = artgen::renderPicture(*p);
  const int alpha = cairo_image_surface_get_data(
      s)[y * cairo_image_surface_get_stride(s) + x * 4 + 3];
  cairo_surface_destroy(s);
  return alpha > 200;
}

TEST(RepairPopupPictures, ConnectedCablesLieOnTheirTerminalsAndTheBatteryHasItsPosts) {
  for (int i = 0; i < 2; ++i) {
    const std::string n = std::to_string(i + 1);
    EXPECT_TRUE(
        opaqueAt("R_BatteryPopup_Wire" + n + "_2.png", kWireConnectedPos[i], kTerminalPoint[i]))
        << n;
    EXPECT_TRUE(opaqueAt("RBattery_Battery.png", kBatteryBodyPos, kTerminalPoint[i])) << n;
  }
}

// Each connected clamp closes over the whole top of its own post and lies over nothing of the
// other post (cable 1, the red one, comes to "+" past the "-" post).
TEST(RepairPopupPictures, EachConnectedClampBitesItsOwnPostOnly) {
  for (int i = 0; i < 2; ++i) {
    const std::string picture = "R_BatteryPopup_Wire" + std::to_string(i + 1) + "_2.png";
    const PopupPoint own = kTerminalPoint[i], other = kTerminalPoint[1 - i];
    for (float dx : {-14.0f, 0.0f, 14.0f})
      EXPECT_TRUE(opaqueAt(picture, kWireConnectedPos[i], {own.x + dx, own.y}))
          << picture << " " << dx;
    for (PopupPoint d : {PopupPoint{-20, 0}, {0, 0}, {20, 0}, {0, -30}})
      EXPECT_FALSE(opaqueAt(picture, kWireConnectedPos[i], {other.x + d.x, other.y + d.y}))
          << picture << " over the other post at " << d.x << "," << d.y;
  }
}

// The opaque box of a picture drawn centred on `centre`, in the close-up's points (y up).
struct Box {
  double left = 1e9, bottom = 1e9, right = -1e9, top = -1e9;
  bool holds(PopupPoint p, double margin) const {
    return p.x > left + margin && p.x < right - margin && p.y > bottom + margin &&
           p.y < top - margin;
  }
};

Box opaqueBox(const std::string& name, PopupPoint centre) {
  Box box;
  const artgen::Picture* p = picture(name);
  if (!p) {
    ADD_FAILURE() << "no picture " << name;
    return box;
  }
  cairo_surface_t* s = artgen::renderPicture(*p);
  const unsigned char* data = cairo_image_surface_get_data(s);
  for (int y = 0; y < p->height; ++y)
    for (int x = 0; x < p->width; ++x)
      if (data[y * cairo_image_surface_get_stride(s) + x * 4 + 3] > 200) {
        const double px = centre.x - p->width / 2.0 + x, py = centre.y + p->height / 2.0 - y;
        box = {std::min(box.left, px), std::min(box.bottom, py), std::max(box.right, px),
               std::max(box.top, py)};
      }
  cairo_surface_destroy(s);
  return box;
}

// Each close-up's board frames its pieces, which stand left of the screen's middle, and shows
// whole on a 1300 by 768 screen once the popup stands its shift lower; the bonnet's bay starts
// right of the dish resting at its left.
TEST(RepairPopupPictures, EachBoardFramesItsPiecesWholeOnTheScreen) {
  struct Board {
    const char* name;
    float shift;
    std::vector<PopupPoint> pieces;
  };
  std::vector<PopupPoint> bay(std::begin(kScrewPos), std::end(kScrewPos));
  bay.insert(bay.end(), std::begin(kDustPos), std::end(kDustPos));
  bay.insert(bay.end(), {kWaterCapPos, kOilLidPos, kLastToolTarget, kCapAsidePos});
  const Board boards[] = {
      {"RBattery_Popup.png",
       kPopupShift,
       {kBatteryBodyPos, kTerminalPoint[0], kTerminalPoint[1], kGaugePos}},
      {"RB_Popup.png",
       kPopupShift,
       {kBulbPos, kHolderPos, kHolderTarget, kSwitchMadePos, kSwitch2Pos, kNewBulbPos}},
      {"R_BonetPopUp_Bonet1.png", kBonetPopupShift, bay},
  };
  for (const Board& board : boards) {
    SCOPED_TRACE(board.name);
    const Box box = opaqueBox(board.name, kPopupCentre);
    EXPECT_GE(box.bottom - board.shift, 0);
    EXPECT_LE(box.top - board.shift, 768);
    for (PopupPoint p : board.pieces) EXPECT_TRUE(box.holds(p, 30)) << p.x << "," << p.y;
  }
  const artgen::Picture* dish = picture("R_BonetDish.png");
  ASSERT_NE(dish, nullptr);
  EXPECT_GE(opaqueBox("R_BonetPopUp_Bonet1.png", kPopupCentre).left,
            kDishRestPos.x + dish->width - 12);
}

// The finger holds a cable 450 right of and 50 below its centre: on the clamp, where the player
// and the tapping hand touch a resting cable.
TEST(RepairPopupPictures, ALooseCableIsHeldByItsClamp) {
  for (int i = 0; i < 2; ++i) {
    const PopupPoint rest = kWireRestPos[i];
    const PopupPoint grip{rest.x - kWireHoldOffset.x, rest.y - kWireHoldOffset.y};
    EXPECT_TRUE(opaqueAt("R_BatteryPopup_Wire" + std::to_string(i + 1) + "_1.png", rest, grip))
        << i + 1;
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
