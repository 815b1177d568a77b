#pragma once
// How a drawn picture is written: as a palette PNG (PLTE and tRNS, 8 bits a pixel) wherever
// that looks the same, else as full-colour RGBA. Either way the game's decoders give 8-bit RGBA.
//
//   - A picture of at most 256 distinct colours gets them all: the palette file is lossless.
//   - A picture of more is quantised to 256 colours with dithering (libimagequant, one thread
//     for each picture, so the result is the same on every machine and run). It keeps the
//     palette only when its error against the drawn picture is at most kMaxPaletteError and
//     every fully transparent and fully opaque pixel stays so: the draw pass trims sprites to
//     their visible pixels and draws opaque pictures unblended, from exactly those two classes.
#include <cairo.h>

#include <cstddef>
#include <string>

namespace artgen {

// The largest error a palette picture may have: the root mean square of its premultiplied
// RGBA channels' differences from the drawn picture, in 8-bit levels (see writePictureFile).
inline constexpr double kMaxPaletteError = 2.0;

struct PictureFileReport {
  bool palette = false;  // written with a palette (else full-colour)
  bool exact = false;    // a palette of every colour the picture has
  int colours = 0;       // the palette's entries (0 for a full-colour file)
  // The quantised palette's error as above: 0 when exact, and kept when it was refused.
  double error = 0;
  size_t bytes = 0;            // the file's size
  size_t fullColourBytes = 0;  // the full-colour file's, when the report asks for it
};

// Writes the ARGB32 surface to `path` (atomically: a temporary file beside it, then renamed),
// with a palette where it looks the same unless `fullColour` asks for the drawn pixels exactly.
// False when the file cannot be written. With `report`, says how it was written; with
// `measureFullColour` too, also writes the full-colour file (what every picture was before
// palettes) beside it for a moment, for its size.
bool writePictureFile(cairo_surface_t* surface, const std::string& path, bool fullColour = false,
                      PictureFileReport* report = nullptr, bool measureFullColour = false);

}  // namespace artgen
