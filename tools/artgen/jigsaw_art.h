#pragma once
// The jigsaw's pictures: each vehicle's base ("Back") and finished ("Front") picture, and the
// pieces and thumbnails cut from the finished picture along the jigsaw table.
#include <cstdio>
#include <string>

#include "activities/jigsaw/jigsaw_table.h"

namespace artgen {

// The base and finished pictures' size: roomy enough for every vehicle drawn at the jigsaw's scale.
inline constexpr int kJigsawBaseWidth = 1100;
inline constexpr int kJigsawBaseHeight = 720;
// A thumbnail: a card that stands on its slot of the side panel (slots are about 130 apart).
inline constexpr int kThumbWidth = 120;
inline constexpr int kThumbHeight = 112;
// The smallest piece side: big enough to see and to drop on its place.
inline constexpr int kMinPieceSide = 110;

// Works out a table row for every vehicle from its model, for designing the table: the targets
// of car 1 and motorbike 1 are kept as they are, the others are the centres of a grid laid over
// the vehicle; every piece is sized so that together they cover the whole vehicle. Prints the
// rows as C++ initialisers.
void proposeJigsawRows(std::FILE* out);

// The share of the vehicle's pixels of the finished picture that the row's pieces cover (0..1).
double jigsawCoverage(const JigsawRow& row);

}  // namespace artgen
