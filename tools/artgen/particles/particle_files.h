#pragma once
// Every particle file the game loads, written by the generator as XML property lists, with the
// small textures they draw with.

#include <string>
#include <vector>

namespace artgen {

// Writes every ".plist" file and every particle texture PNG (including "Greydot.png") into
// outDir, which must exist. A file that cannot be written is reported on stderr and skipped.
void writeParticleFiles(const std::string& outDir);

// The particle file names writeParticleFiles writes, in a fixed order.
const std::vector<std::string>& particleFileNames();

// The texture PNG names writeParticleFiles writes (see particle_textures.h).
const std::vector<std::string>& particleTextureFileNames();

}  // namespace artgen
