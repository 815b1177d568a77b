#include "tools/artgen/pictures.h"

namespace artgen {
void addShellPictures(std::vector<Picture>&) {}
}
