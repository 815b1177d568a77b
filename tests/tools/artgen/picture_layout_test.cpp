// Picture sizes and shapes that the screens' fixed positions rely on.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "tools/artgen/pictures.h"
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
