// Picture sizes and shapes that the screens' fixed positions rely on.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tools/artgen/pictures.h"
#include "tools/artgen/tracing_art.h"
#include "tools/artgen/vehicle_model.h"
#include "tests/tools/artgen/artgen_fixture.h"

using artgen::testing::alphaAt;
using artgen::testing::picture;

// Full-screen pictures cover the visible area of the widest phones (19.5:9, 1664 points across)
// and of 4:3 tablets (975 points high), centred on the design area.
TEST(PictureLayout, FullScreenPicturesCoverEveryScreenShape) {
  for (const char* name : {"MainScreen_Backgrouns.png", "LS_BG.png", "Loading_BG.png", "R_BBg.png",
                           "R_BlackTransparent.png"}) {
    const artgen::Picture& p = picture(name);
    EXPECT_GE(p.width, 1664) << name;
    EXPECT_GE(p.height, 975) << name;
  }
}

// Buttons and thumbnails that stand in rows must fit their spacing.
TEST(PictureLayout, RowsOfButtonsAndThumbnailsDoNotOverlap) {
  struct Fit {
    const char* name;
    int maxWidth, maxHeight;
  };
  const Fit fits[] = {
      // The jigsaw's next button stands 135 points from its settings button.
      {"Setting_Setting.png", 134, 134}, {"Setting_Next.png", 134, 134}, {"Setting_Menu.png", 134, 134},
      {"Setting_SoundOn.png", 134, 134}, {"Setting_SoundOff.png", 134, 134}, {"Setting_MoreApp.png", 134, 134},
      // The exit popup's buttons are 150 points apart.
      {"Exit_Yes.png", 400, 149}, {"Exit_No.png", 400, 149}, {"Exit_More.png", 400, 149},
      // Thumbnail slots are 129 points apart and about 150 wide on the side panel.
      {"J_Car1_Thumb1.png", 150, 128}, {"J_Bike11_Thumb8.png", 150, 128},
      // The title's sound switch (293, 137) sits below the play button (225, 332).
      {"MS_SoundOn.png", 200, 140}, {"MainScreen_Play.png", 300, 250},
  };
  for (const Fit& f : fits) {
    const artgen::Picture& p = picture(f.name);
    EXPECT_LE(p.width, f.maxWidth) << f.name;
    EXPECT_LE(p.height, f.maxHeight) << f.name;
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
      for (int x = 0; x < n; ++x) differing += std::abs(alphaAt(s, x, y) - alphaAt(s, n - 1 - y, x)) > 64;
    EXPECT_LT(differing, n * n / 100) << name;
    cairo_surface_destroy(s);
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
    cairo_surface_t* white = artgen::renderPicture(picture(artgen::tracingVehiclePicture(m.isCar, m.number, "White")));
    cairo_surface_t* lines = artgen::renderPicture(picture(artgen::tracingVehiclePicture(m.isCar, m.number, "")));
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
      const artgen::Picture& thumb = picture("V1_Panel" + std::to_string(p) + "_Thumb" + std::to_string(k) + ".png");
      EXPECT_EQ(thumb.height, 78);  // 20 points free at either end of the list
      EXPECT_LE(thumb.width, colours.width);
    }
  const artgen::Picture& bg = picture("T_Bg.png");
  EXPECT_GE(384 + bg.height / 2, 975);
  EXPECT_GE(bg.width, 1664);
}
