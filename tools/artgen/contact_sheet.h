#pragma once
// A contact sheet for reviewing the art: every generated picture, scaled into a labelled cell
// on a checked background (so transparency shows), in one PNG.
#include <string>

namespace artgen {

// Reads the pictures of the table from assetsDir and writes the sheet; false if it cannot.
bool writeContactSheet(const std::string& assetsDir, const std::string& sheetPath);

}  // namespace artgen
