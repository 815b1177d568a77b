#pragma once
// Helpers for the asset generator's tests: a picture of the table by name, a pixel's alpha, and a
// fresh output folder.
#include <cairo.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tools/artgen/pictures.h"

namespace artgen::testing {

// The table's picture of that name (a failure, and the first picture, when there is none).
inline const Picture& picture(const std::string& name) {
  for (const Picture& p : pictureList())
    if (p.name == name) return p;
  ADD_FAILURE() << "no picture " << name;
  return pictureList().front();
}

// Alpha of pixel (x, y), 0 outside the surface.
inline int alphaAt(cairo_surface_t* s, int x, int y) {
  if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) ||
      y >= cairo_image_surface_get_height(s))
    return 0;
  const unsigned char* row = cairo_image_surface_get_data(s) +
                             y * cairo_image_surface_get_stride(s);
  return row[x * 4 + 3];
}

// A new empty folder inside this test process's own one: ctest runs the cases in parallel
// processes, so each keeps its output apart by its process id, and removes it on exit.
inline std::filesystem::path freshDir(const std::string& name) {
  namespace fs = std::filesystem;
  struct ProcessFolder {
    fs::path path = fs::path(BW_BINARY_DIR) / "artgen_test" / std::to_string(getpid());
    ~ProcessFolder() { fs::remove_all(path); }
  };
  static const ProcessFolder process;
  fs::path dir = process.path / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace artgen::testing
