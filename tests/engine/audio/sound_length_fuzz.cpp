// libFuzzer target: any bytes give a length or none, never a crash or a read out of bounds.
#include <cstdint>
#include <cstdlib>

#include "engine/audio/sound_length.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<double> seconds = bw::soundLengthOf(
      std::string_view(reinterpret_cast<const char*>(data), size));
  if (seconds && !(*seconds >= 0)) std::abort();
  return 0;
}
