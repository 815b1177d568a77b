/*
 * Divides colour by alpha, pixel by pixel, in a copy of the input.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cstddef>

namespace bw {

std::vector<uint8_t> straightPixels(int width, int height, const uint8_t* premultiplied) {
  std::vector<uint8_t> out(premultiplied, premultiplied + size_t(width) * size_t(height) * 4);
  for (size_t i = 0; i < out.size(); i += 4) {
    const unsigned a = out[i + 3];
    // Opaque pixels are the same in both forms, and zero alpha cannot be divided by.
    if (a == 255 || a == 0) continue;
    // At alpha 128, 64 becomes (16320 + 64) / 128 = 128.
    for (size_t c = 0; c < 3; ++c)
      out[i + c] = uint8_t(std::min(255u, (out[i + c] * 255u + a / 2) / a));
  }
  return out;
}

}  // namespace bw
