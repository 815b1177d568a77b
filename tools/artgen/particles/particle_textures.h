#pragma once
// The small pictures the particle files draw their particles with, drawn with cairo. Most are
// white so that a particle file's colours tint them; the oil drop and "Greydot.png" carry their
// own colour because one particle file is drawn with either.

#include <string>
#include <vector>

namespace artgen {

// The file names of every particle texture, in a fixed order.
const std::vector<std::string>& particleTextureNames();

// The PNG file of the named texture; empty for a name not in particleTextureNames().
std::vector<unsigned char> particleTexturePng(const std::string& fileName);

}  // namespace artgen
