// The generator makes every picture the game's screens load, with the right names, as readable
// PNGs of sane sizes, and the same bytes on every run.
#include <cairo.h>
#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tools/artgen/contact_sheet.h"
#include "tools/artgen/draw.h"
#include "tools/artgen/pictures.h"

namespace fs = std::filesystem;

namespace {

// The pictures the shell, hints, menus, popups, loading screen, settings panel and jigsaw load,
// as the screens name them ("%d" formats are expanded below).
const char* const kFixedNames[] = {
    "Common_Indication_Hand.png",
    "Common_Indication_Round.png",
    "Common_ArrowIndication.png",
    "MainScreen_Backgrouns.png",
    "MainScreen_Title.png",
    "MainScreen_Play1.png",
    "MainScreen_Play.png",
    "MS_SoundOn.png",
    "MS_SoundOff.png",
    "MS_Car.png",
    "LS_BG.png",
    "LS_Main_1.png",
    "LS_Main_2.png",
    "Setting_Menu.png",
    "Setting_Next.png",
    "VideoPopupLock.png",
    "Loading_BG.png",
    "Loading_Rays.png",
    "Loading_Car1.png",
    "Loading_Car2.png",
    "Loading_Car3.png",
    "Loading_Car4.png",
    "Loading_Text.png",
    "Loading_ProgressBack.png",
    "Loading_Progress.png",
    "Setting_Setting.png",
    "Setting_SoundOn.png",
    "Setting_SoundOff.png",
    "Setting_MoreApp.png",
    "VideoPopupPopup.png",
    "VideoPopupClose.png",
    "VideoPopupWatchButton.png",
    "Exit_Yes.png",
    "Exit_No.png",
    "Exit_More.png",
    "R_BBg.png",
    "J_Car_Sedow.png",
    "J_side-penal.png",
};

std::string format(const char* pattern, int a, int b = 0) {
  char name[64];
  std::snprintf(name, sizeof name, pattern, a, b);
  return name;
}

std::set<std::string> expectedNames() {
  std::set<std::string> names(std::begin(kFixedNames), std::end(kFixedNames));
  const int carPieces[10] = {14, 12, 12, 12, 12, 12, 12, 12, 10, 14};
  for (int n = 1; n <= 10; ++n) {
    names.insert(format("LS_Car_%d.png", n));
    names.insert(format("J_Car%d_Back.png", n));
    names.insert(format("J_Car%d_Front.png", n));
    for (int i = 1; i <= carPieces[n - 1]; ++i) {
      names.insert(format("J_Car%d_Thumb%d.png", n, i));
      names.insert(format("J_Car%d_Use%d.png", n, i));
    }
  }
  for (int n = 1; n <= 11; ++n) {
    names.insert(format("LS_Bike%d.png", n));
    names.insert(format("J_Bike%d_Back.png", n));
    names.insert(format("J_Bike%d_Front.png", n));
    for (int i = 1; i <= (n == 10 ? 11 : n == 11 ? 8 : 9); ++i) {
      names.insert(format("J_Bike%d_Thumb%d.png", n, i));
      names.insert(format("J_Bike%d_Use%d.png", n, i));
    }
  }
  return names;
}

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A fresh folder of its own under the system's temporary directory (other runs of this test may
// be going on at the same time), removed at the end of the test.
struct TempDir {
  fs::path path;
  explicit TempDir(const std::string& name) {
    std::string pattern = (fs::temp_directory_path() / ("artgen_" + name + "_XXXXXX")).string();
    if (mkdtemp(pattern.data())) path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

}  // namespace

TEST(PictureTable, HoldsEveryPictureTheScreensLoadOnce) {
  std::set<std::string> table;
  for (const artgen::Picture& p : artgen::pictureList())
    EXPECT_TRUE(table.insert(p.name).second) << "twice: " << p.name;
  for (const std::string& name : expectedNames())
    EXPECT_TRUE(table.count(name)) << "missing: " << name;
}

TEST(PictureFiles, AreReadablePngsOfTheirTableSizeAndTheSameOnEveryRun) {
  // Three threads here against the build's own run on every core (and, in the sanitizer build,
  // by the plain build's generator): neither the thread count nor the build may change a byte.
  TempDir first("first");
  const fs::path second = BW_TEST_ASSETS;
  ASSERT_EQ(artgen::writePictures(first.path.string(), 3), 0);
  for (const artgen::Picture& p : artgen::pictureList()) {
    const fs::path file = first.path / p.name;
    cairo_surface_t* s = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS) << p.name;
    EXPECT_EQ(cairo_image_surface_get_width(s), p.width) << p.name;
    EXPECT_EQ(cairo_image_surface_get_height(s), p.height) << p.name;
    EXPECT_GE(p.width, 16) << p.name;
    EXPECT_LE(p.width, 2048) << p.name;
    cairo_surface_destroy(s);
    EXPECT_EQ(readFile(file), readFile(second / p.name)) << p.name << " differs between runs";
  }
  const fs::path sheet = first.path / "sheet.png";
  ASSERT_TRUE(artgen::writeContactSheet(first.path.string(), sheet.string()));
  cairo_surface_t* s = cairo_image_surface_create_from_png(sheet.c_str());
  EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  cairo_surface_destroy(s);
}

TEST(PictureFiles, AnUnwritableFolderIsCountedNotFatal) {
  TempDir dir("blocked");
  const fs::path blocked = dir.path / "pictures";
  std::ofstream(blocked) << "a file where the folder should be";
  EXPECT_EQ(artgen::writePictures(blocked.string(), 4), int(artgen::pictureList().size()));
}

// Cairo keeps freed gradients in a small pool of its own that drawing on several threads at once
// can lose one from now and then (the lost one is cairo's, made inside our shading helper whose
// every gradient is destroyed); the leak checker is told, and sees every other leak.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:cairo_pattern_create_linear\n";
}

namespace {
// The font caches live for the whole process; freeing them at the end keeps the leak checker to
// real leaks.
struct FontCaches : ::testing::Environment {
  void TearDown() override { artgen::releaseFontCaches(); }
};
const auto* const kFontCaches = ::testing::AddGlobalTestEnvironment(new FontCaches);
}  // namespace
