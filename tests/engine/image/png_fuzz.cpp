// libFuzzer target: any bytes decode to a picture within the size limit whose pixels fill it
// exactly, or to nothing, never a crash, a read out of bounds or a huge allocation.
#include <cstdint>
#include <cstdlib>

#include "engine/image/png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  bw::Image image;
  if (!bw::decodePngMemory(data, size, image)) {
    if (image.width != 0 || !image.rgba.empty()) std::abort();
    return 0;
  }
  if (!bw::isAcceptedPictureSize(uint64_t(image.width), uint64_t(image.height)) ||
      image.rgba.size() != size_t(image.width) * size_t(image.height) * 4) {
    std::abort();
  }
  return 0;
}
