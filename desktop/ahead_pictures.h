#pragma once
// The window's first frame would decode every picture of the title one after another, inside the
// frame. decodePicturesAhead decodes the pictures that the sprites under `root` show and that are
// not decoded yet side by side on a few threads (each touches only its own image) and hands them
// to their textures on the calling thread; the draw pass then only uploads them. A picture that
// does not decode is left as it was, for the draw pass to decode and log.
#include "engine/core/node.h"

namespace brimwash {

void decodePicturesAhead(bw::Node& root);

}  // namespace brimwash
