// Picture sizes and shapes that the screens' fixed positions rely on.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "activities/repair/repair_table.h"
#include "tools/artgen/pictures.h"
#include "tools/artgen/tracing_art.h"
#include "tools/artgen/vehicle_model.h"
#include "tests/tools/artgen/artgen_fixture.h"

using artgen::testing::alphaAt;
using artgen::testing::picture;

// Full-screen pictures stand centred on (650, 384): they reach half the widest visible width
// (1820.4 points on a 2560 by 1080 screen) to each side and the tallest visible height (975 on
// 4:3, where the extra height lies above the design area) above the bottom edge.
TEST(PictureLayout, FullScreenPicturesCoverEveryScreenShape) {
  for (const char* name :
       {"MainScreen_Backgrouns.png", "LS_BG.png", "Loading_BG.png", "R_BBg.png", "C_bg.png",
        "PetrolView_BG.png", "T_Bg.png", "R_BlackTransparent.png", "R_BonetBG.png"}) {
    const artgen::Picture& p = picture(name);
    EXPECT_GE(p.width / 2.0, 2560 * 768 / 1080.0 / 2) << name;
    EXPECT_GE(p.height / 2.0, 975 - 384) << name;
  }
  // The race's road tiles follow one another up the screen, so only their width counts.
  for (const char* name : {"RacingView_BG1.png", "RacingView_BG2.png", "RacingView_BG3.png"})
    EXPECT_GE(picture(name).width / 2.0, 2560 * 768 / 1080.0 / 2) << name;
}

// Buttons and thumbnails that stand in rows must fit their spacing.
TEST(PictureLayout, RowsOfButtonsAndThumbnailsDoNotOverlap) {
  struct Fit {
    const char* name;
    int maxWidth, maxHeight;
  };
  const Fit fits[] = {
      // The jigsaw's next button stands 135 points from its settings button.
      {"Setting_Setting.png", 134, 134},
      {"Setting_Next.png", 134, 134},
      {"Setting_Menu.png", 134, 134},
      {"Setting_SoundOn.png", 134, 134},
      {"Setting_SoundOff.png", 134, 134},
      {"Setting_MoreApp.png", 134, 134},
      // The exit popup's buttons are 150 points apart.
      {"Exit_Yes.png", 400, 149},
      {"Exit_No.png", 400, 149},
      {"Exit_More.png", 400, 149},
      // Thumbnail slots are 129 points apart and about 150 wide on the side panel.
      {"J_Car1_Thumb1.png", 150, 128},
      {"J_Bike11_Thumb8.png", 150, 128},
      // The title's sound switch (293, 137) sits below the play button (225, 332).
      {"MS_SoundOn.png", 200, 140},
      {"MainScreen_Play.png", 300, 250},
  };
  for (const Fit& f : fits) {
    const artgen::Picture& p = picture(f.name);
    EXPECT_LE(p.width, f.maxWidth) << f.name;
    EXPECT_LE(p.height, f.maxHeight) << f.name;
  }
}

// A picture as a screen places it: its anchor point at (x, y) of the layer (y up).
struct PlacedPicture {
  const char* name;
  double x, y, anchorX = 0.5, anchorY = 0.5;
};

// How many pixels of `top` cover an opaque part of `under` (both well opaque, so soft rims and
// shadows may touch).
int coveredPixels(const PlacedPicture& top, const PlacedPicture& under) {
  const artgen::Picture& a = picture(top.name);
  const artgen::Picture& b = picture(under.name);
  cairo_surface_t* sa = artgen::renderPicture(a);
  cairo_surface_t* sb = artgen::renderPicture(b);
  // The layer's point of pixel (x, y) of `a`, then its pixel in `b`.
  const double ax = top.x - top.anchorX * a.width, ay = top.y + (1 - top.anchorY) * a.height;
  const double bx = under.x - under.anchorX * b.width,
               by = under.y + (1 - under.anchorY) * b.height;
  int covered = 0;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (alphaAt(sa, x, y) > 128 && alphaAt(sb, int(ax + x - bx), int(by - (ay - y))) > 128)
        ++covered;
  cairo_surface_destroy(sa);
  cairo_surface_destroy(sb);
  return covered;
}

// The settings panel's buttons stand 70 points in from the screen's sides and 200 below its top
// (the settings button on the left, the next button on the right), and the category screen's
// menu button 60 from the left edge at y 598; the layer under them is shifted right by half the
// width beyond the design area's 1300. On a 4:3, a 16:9 and a 21:9 screen (1300 by 975, 1365.3 by
// 768 and 1820.4 by 768 points) none covers what the screens put below it.
TEST(PictureLayout, TheCornerButtonsCoverNothingOfTheScreensBelowThem) {
  struct ScreenShape {
    const char* name;
    double width, height;
  };
  const ScreenShape shapes[] = {
      {"4:3", 1300, 975}, {"16:9", 768 * 16 / 9.0, 768}, {"21:9", 2560 * 768 / 1080.0, 768}};
  const PlacedPicture settingsUnder[] = {
      {"R_Panel.png", 30, 304, 0, 0.5}, {"R_Icon.png", 114.4, 500},
      {"R_Tools1.png", 114.4, 500},     {"Tracing_MainPanel.png", 121, 289},
      {"V1_Icon.png", 120, 470},        {"V1_PanelItem1.png", 120, 470}};
  const PlacedPicture nextUnder[] = {{"BP_Tracingcolor-penal.png", 1199, 293},
                                     {"PetrolView_Airpump1.png", 1160, 448},
                                     {"PetrolView_Airpump2.png", 1160, 448}};
  for (const ScreenShape& shape : shapes) {
    SCOPED_TRACE(shape.name);
    const double shift = (shape.width - 1300) / 2;
    const PlacedPicture settings{"Setting_Setting.png", 70 - shift, shape.height - 200};
    const PlacedPicture next{"Setting_Next.png", shape.width - 70 - shift, shape.height - 200};
    for (const PlacedPicture& under : settingsUnder)
      EXPECT_EQ(coveredPixels(settings, under), 0) << under.name;
    for (const PlacedPicture& under : nextUnder)
      EXPECT_EQ(coveredPixels(next, under), 0) << under.name;
    EXPECT_EQ(coveredPixels({"Setting_Menu.png", 60 - shift, 598}, {"LS_Main_1.png", 351, 473}), 0);
  }
}

// The loading car's wheels turn about their centre, so they must look the same turned a
// quarter round.
TEST(PictureLayout, LoadingWheelsAreRoundAboutTheirCentre) {
  for (const char* name : {"Loading_Car3.png", "Loading_Car4.png"}) {
    const artgen::Picture& p = picture(name);
    ASSERT_EQ(p.width, p.height) << name;
    cairo_surface_t* s = artgen::renderPicture(p);
    const int n = p.width;
    int differing = 0;
    for (int y = 0; y < n; ++y)
      for (int x = 0; x < n; ++x)
        differing += std::abs(alphaAt(s, x, y) - alphaAt(s, n - 1 - y, x)) > 64;
    EXPECT_LT(differing, n * n / 100) << name;
    cairo_surface_destroy(s);
  }
}

// A motorbike's oil puddle stands 100 points above its rear wheel (the first part's point): its
// lower half lies on the tyre, which the body picture, drawn over the wheel pictures, leaves in
// sight there.
TEST(RepairPictures, EveryMotorbikesOilPuddleLiesOnItsRearTyre) {
  // The colour of a picture centred on `centre` at a layer point, if it is opaque there.
  struct Drawn {
    cairo_surface_t* surface;
    RepairPoint centre;
    bool colourAt(double x, double y, int& brightest) const {
      const int w = cairo_image_surface_get_width(surface),
                h = cairo_image_surface_get_height(surface);
      const int px = int(x - centre.x + w / 2.0), py = int(h / 2.0 - (y - centre.y));
      if (alphaAt(surface, px, py) < 250) return false;
      const unsigned char* p = cairo_image_surface_get_data(surface) +
                               py * cairo_image_surface_get_stride(surface) + px * 4;
      brightest = std::max({p[0], p[1], p[2]});
      return true;
    }
  };
  for (const RepairPartRow& row : kRepairPartRows) {
    if (row.isCar) continue;
    SCOPED_TRACE("bike " + std::to_string(row.number));
    auto part = [&](int i) {
      const std::string name = "R_Bike" + std::to_string(row.number) + "_Vehicle" +
                               std::to_string(row.partNumbers[i]) + ".png";
      return Drawn{artgen::renderPicture(picture(name)), row.partPos[i]};
    };
    const Drawn wheel = part(0), body = part(2);
    for (double raise : {85.0, 95.0}) {
      int brightest = 255;
      const double x = row.partPos[0].x, y = row.partPos[0].y + raise;
      EXPECT_TRUE(body.colourAt(x, y, brightest) || wheel.colourAt(x, y, brightest)) << raise;
      EXPECT_LT(brightest, 128) << raise;  // the tyre's dark rubber, not a panel's paint
    }
    cairo_surface_destroy(wheel.surface);
    cairo_surface_destroy(body.surface);
  }
}

// A window part lies over the body picture (and the lamp the table moved there) pixel for pixel,
// so nothing it shows is cut or shifted.
TEST(RepairPictures, WindowPartsMatchTheBodyPictureUnderThem) {
  for (const RepairPartRow& row : kRepairPartRows) {
    const std::string prefix = std::string(row.isCar ? "R_Car" : "R_Bike") +
                               std::to_string(row.number) + "_Vehicle";
    auto name = [&](int i) { return prefix + std::to_string(row.partNumbers[i]) + ".png"; };
    for (int i = 3; i < row.partCount - 1; ++i) {
      SCOPED_TRACE(name(i));
      const artgen::Picture& window = picture(name(i));
      const artgen::Picture& body = picture(name(2));
      cairo_surface_t* ws = artgen::renderPicture(window);
      cairo_surface_t* bs = artgen::renderPicture(body);
      const double dx = row.partPos[i].x - window.width / 2.0 -
                        (row.partPos[2].x - body.width / 2.0);
      const double dy = (row.partPos[2].y + body.height / 2.0) -
                        (row.partPos[i].y + window.height / 2.0);
      // The largest difference of the four channels between the window's pixel and the body's.
      auto apart = [&](int x, int y) {
        const int bx = int(std::lround(x + dx)), by = int(std::lround(y + dy));
        if (alphaAt(bs, bx, by) == 0) return alphaAt(ws, x, y);
        const unsigned char* w = cairo_image_surface_get_data(ws) +
                                 y * cairo_image_surface_get_stride(ws) + x * 4;
        const unsigned char* b = cairo_image_surface_get_data(bs) +
                                 by * cairo_image_surface_get_stride(bs) + bx * 4;
        int most = 0;
        for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(w[c] - b[c]));
        return most;
      };
      int differing = 0;
      for (int y = 0; y < window.height; ++y)
        for (int x = 0; x < window.width; ++x) differing += apart(x, y) > 64;
      EXPECT_LT(differing, window.width * window.height / 100);
      cairo_surface_destroy(ws);
      cairo_surface_destroy(bs);
    }
  }
}

// The tapping hand is anchored at its top-left corner, so that is where its fingertip must be.
TEST(PictureLayout, HandPointsWithItsTopLeftCorner) {
  cairo_surface_t* s = artgen::renderPicture(picture("Common_Indication_Hand.png"));
  EXPECT_GT(alphaAt(s, 8, 8), 128);
  EXPECT_EQ(alphaAt(s, 2, 60), 0);
  EXPECT_EQ(alphaAt(s, 60, 2), 0);
  cairo_surface_destroy(s);
}

// The colouring pictures: each vehicle's line art lies on its white silhouette so that the soft
// rim of the silhouette (where a tint would show as a fringe) is under the line art.
TEST(TracingPictures, TheLineArtCoversTheSilhouettesRimAndNeverLeavesIt) {
  for (const artgen::VehicleModel& m : artgen::vehicleModels()) {
    SCOPED_TRACE(artgen::tracingVehiclePicture(m.isCar, m.number, ""));
    cairo_surface_t* white = artgen::renderPicture(
        picture(artgen::tracingVehiclePicture(m.isCar, m.number, "White")));
    cairo_surface_t* lines = artgen::renderPicture(
        picture(artgen::tracingVehiclePicture(m.isCar, m.number, "")));
    const int w = cairo_image_surface_get_width(white), h = cairo_image_surface_get_height(white);
    ASSERT_EQ(w, cairo_image_surface_get_width(lines));
    int outside = 0, bareRim = 0, opaque = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const int s = alphaAt(white, x, y), l = alphaAt(lines, x, y);
        if (s == 255) ++opaque;
        if (l > 8 && s == 0) ++outside;
        // A rim pixel shows the tint by (1 - line alpha): the line art covers it at least as much
        // as the silhouette does.
        if (s > 8 && s < 247 && l + 8 < s) ++bareRim;
      }
    EXPECT_EQ(outside, 0);
    EXPECT_EQ(bareRim, 0);
    EXPECT_GT(opaque, w * h / 10);  // a vehicle, not a speck
    // Nothing touches the picture's border: the whole vehicle is in it.
    for (int x = 0; x < w; ++x) EXPECT_EQ(alphaAt(white, x, 0) + alphaAt(white, x, h - 1), 0);
    cairo_surface_destroy(white);
    cairo_surface_destroy(lines);
  }
}

// The page between the panels, the thumbs filling their list's layout, the tool items on their
// backing, and the background covering a 4:3 screen's 975 points from the design area's foot.
TEST(TracingPictures, FitThePlacesTheScreenGivesThem) {
  const artgen::Picture& paper = picture("T_Pappar.png");
  const artgen::Picture& tools = picture("Tracing_MainPanel.png");
  const artgen::Picture& colours = picture("BP_Tracingcolor-penal.png");
  EXPECT_LE(121 + tools.width / 2, 650 - paper.width / 2);     // tool panel left of the paper
  EXPECT_GE(1199 - colours.width / 2, 650 + paper.width / 2);  // colour panel right of it
  EXPECT_LE(1199 + colours.width / 2, 1300);
  EXPECT_LE(293 + colours.height / 2, 768);
  EXPECT_GE(paper.width, picture("T_Car1White.png").width);
  EXPECT_GE(paper.height, picture("T_Car1White.png").height);
  EXPECT_LE(picture("V1_Icon.png").height, 120);  // the items are 120 points apart
  for (int p = 1; p <= 2; ++p)
    for (int k = 1; k <= 9; ++k) {
      const artgen::Picture& thumb = picture("V1_Panel" + std::to_string(p) + "_Thumb" +
                                             std::to_string(k) + ".png");
      EXPECT_EQ(thumb.height, 78);  // 20 points free at either end of the list
      EXPECT_LE(thumb.width, colours.width);
    }
  const artgen::Picture& bg = picture("T_Bg.png");
  EXPECT_GE(384 + bg.height / 2, 975);
  EXPECT_GE(bg.width, 1664);
}
