#pragma once
// What the tests of the demo's pictures share: the demo of a car or a motorbike, and pictures
// compared by their colour.
#include <gtest/gtest.h>

#include <string>

#include "desktop/app_entry.h"
#include "desktop/demo.h"
#include "engine/image/png.h"

namespace brimwash {

struct Differences {
  size_t pixels = 0;
  int firstX = -1, firstY = -1;
};

inline DemoOptions demoFor(bool car, const std::string& folder) {
  DemoOptions options;
  options.car = car;
  options.vehicle = car ? 3 : 11;
  options.assetsDir = BW_ASSETS;
  options.shotsDir = ::testing::TempDir() + "/" + folder;
  return options;
}

inline Differences compare(const bw::Image& a, const bw::Image& b) {
  Differences d;
  if (a.width != b.width || a.height != b.height) return Differences{size_t(-1)};
  for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
    if (a.rgba[i] == b.rgba[i] && a.rgba[i + 1] == b.rgba[i + 1] && a.rgba[i + 2] == b.rgba[i + 2])
      continue;
    if (d.pixels++ == 0) d.firstX = int(i / 4) % a.width, d.firstY = int(i / 4) / a.width;
  }
  return d;
}

}  // namespace brimwash
