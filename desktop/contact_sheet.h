#pragma once
// A contact sheet: many screenshots on one picture, each scaled down to the same width, four to a
// row in the order given, on a dark ground. The demo ends with one of the screens it reached.
#include <string>
#include <vector>

#include "engine/image/png.h"

namespace brimwash {

struct ContactSheetLayout {
  int tileWidth = 320;  // pixels; each shot keeps its own aspect
  int columns = 4;
  int gap = 12;
};

// `image` scaled to `width` pixels wide (its aspect kept), each pixel the mean of those it covers.
bw::Image scaledToWidth(const bw::Image& image, int width);

// Lays the pictures out; an empty list gives an empty image.
bw::Image contactSheet(const std::vector<bw::Image>& shots, const ContactSheetLayout& layout = {});

// Reads the PNG files and saves their sheet; false with the reason (a file that cannot be read
// or written) in `why`.
bool writeContactSheet(const std::vector<std::string>& shotFiles, const std::string& path,
                       std::string& why);

}  // namespace brimwash
