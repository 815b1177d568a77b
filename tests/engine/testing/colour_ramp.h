#pragma once
// A 256 x 256 picture holding every grey of a colour channel (its row) at every alpha (its
// column): the whole range premultiplying must round right.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/image/png.h"

namespace bw::testing {

inline Image everyColourAtEveryAlpha() {
  Image image{256, 256, std::vector<uint8_t>(256 * 256 * 4)};
  for (int colour = 0; colour < 256; ++colour)
    for (int alpha = 0; alpha < 256; ++alpha) {
      uint8_t* p = &image.rgba[size_t(colour * 256 + alpha) * 4];
      p[0] = p[1] = p[2] = uint8_t(colour);
      p[3] = uint8_t(alpha);
    }
  return image;
}

}  // namespace bw::testing
