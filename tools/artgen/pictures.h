#pragma once
// The table of every picture the game loads: its file name, size in pixels (one pixel per design
// point) and how it is drawn. One place, so a test can hold it against the game's list.
#include <cairo.h>

#include <span>

#include <functional>
#include <string>
#include <vector>

#include "app/chain_table.h"

namespace artgen {

struct Picture {
  std::string name;
  int width = 0;
  int height = 0;
  // Draws on a transparent canvas of width by height, y down.
  std::function<void(cairo_t*)> draw;
  // Written in full colour, exactly as drawn, where a palette would do (picture_file.h): for
  // pictures whose pixels must match another's, as tiles that join.
  bool fullColour = false;
};

// Every picture: the shell's, then each screen of the chain's set (app/chain_table.h).
const std::vector<Picture>& pictureList();

// The pictures of one screen of the chain, drawn by its own source file.
struct ScreenPictures {
  const char* screen;                      // its step of the chain table
  void (*add)(std::vector<Picture>& out);  // null for a screen not built yet
};
// One set for each step of the chain, in its order (pictures.cpp checks them as it compiles);
// a screen without pictures of its own gets its placeholder's.
std::span<const ScreenPictures> screenPictureSets();
// The set of a chain screen, or null when it has none (and stands in as a placeholder).
const ScreenPictures* picturesOf(std::string_view screen);

// The groups the list is made of (each in its own source file).
void addShellPictures(std::vector<Picture>& out);
// The web page's own ("turn your device"), which the page shows beside the game.
void addWebPictures(std::vector<Picture>& out);
void addMenuPictures(std::vector<Picture>& out);
void addJigsawPictures(std::vector<Picture>& out);
void addRepairPictures(std::vector<Picture>& out);
void addRepairPopupPictures(std::vector<Picture>& out);
void addRepairScreenPictures(std::vector<Picture>& out);  // both of the above
void addWashPictures(std::vector<Picture>& out);
void addRacingPictures(std::vector<Picture>& out);
void addTracingPictures(std::vector<Picture>& out);
void addFuelPictures(std::vector<Picture>& out);
// The picture a placeholder shows: the step's title.
Picture placeholderPicture(const brimwash::ChainStep& step);

// Renders one picture into an image surface (the caller destroys it).
cairo_surface_t* renderPicture(const Picture& p);
struct PictureFileReport;
// Draws every picture into outDir (created if missing) on `threads` threads, as palette or
// full-colour files (tools/artgen/picture_file.h). Returns the number of files that could not be
// written (each one logged; all of them, logged once, when the folder cannot be made). With
// `reports`, fills it in the list's order with how each was written and its full-colour size.
int writePictures(const std::string& outDir, unsigned threads,
                  std::vector<PictureFileReport>* reports = nullptr);

// The background size. A full-screen picture stands centred on the design centre (650, 384), so
// it must reach half the widest visible width to each side and the tallest visible height above
// the bottom edge (the extra height of a taller screen lies above y = 768): 1840 covers the 1820
// points of a 2560 by 1080 screen (21:9 shows 1792), and 1184 covers 4:3's 975 (592 above 384).
inline constexpr int kBackgroundWidth = 1840;
inline constexpr int kBackgroundHeight = 1184;
// "brush.png", shared by the wash, the repair and the colouring (see shell_art.cpp).
inline constexpr int kBrushSize = 120;

}  // namespace artgen
