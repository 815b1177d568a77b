#include "tools/artgen/pictures.h"

namespace artgen {
void addMenuPictures(std::vector<Picture>&) {}
}
