// Feeds arbitrary bytes to the particle-file reader: the property-list parser, the config reader
// with its base64, inflate and PNG steps, and a few frames of the resulting emitter.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/random.h"
#include "engine/particles/particle_config.h"
#include "engine/particles/particle_emitter.h"
#include "engine/particles/plist.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  bw::PlistValue root;
  std::string error;
  if (!bw::parsePlist(text, root, error)) return 0;
  bw::ParticleConfig config;
  if (!bw::readParticleConfig(root, config, error)) return 0;
  bw::Random::shared().seed(1);
  bw::ParticleEmitter emitter(config);
  for (int frame = 0; frame < 3; ++frame) emitter.update(1.0f / 60, {float(frame), 0});
  return 0;
}
