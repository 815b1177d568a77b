#pragma once
// The wash's pictures: the wash bay, the shadows, each vehicle clean, its dirt, its wheel mud and
// its wet layer, the grass tuft, the foam spot and the five tools. Each vehicle is drawn from its
// model, scaled and moved so that its wheels' hubs sit on the wash table's two wheel points.
#include <cstdio>
#include <vector>

#include "activities/wash/wash_table.h"
#include "tools/artgen/draw.h"
#include "tools/artgen/vehicle_model.h"

namespace artgen {

// How a model (the jigsaw's design points) lands in the wash layer: p -> to + (p - from) * scale.
struct WashPlacement {
  Pt from, to;
  double scale = 1;
  Pt apply(Pt p) const { return {to.x + (p.x - from.x) * scale, to.y + (p.y - from.y) * scale}; }
};

// The placement that puts the model's two wheel centres on the row's wheel points (the middle
// of the two onto the middle of the two, the distance between them onto theirs).
WashPlacement washPlacement(const VehicleModel& m, const WheelGrassRow& row);

// The vehicle pictures' size: the model's box as placed, grown to stay centred on
// kWashVehiclePos, with room for the outline. {width, height} in pixels.
void washPictureSize(const VehicleModel& m, const WashPlacement& at, int& width, int& height);

// The wash layer's points inside the vehicle's body (everything but its wheels), as placed, on a
// grid of the design area: true where the body is drawn. Index y * 1300 + x, y up.
std::vector<bool> washBodyMask(const VehicleModel& m, const WashPlacement& at);

// The long tools (foam tool, shower, towel): their size, and where the finger holds them and
// where their spray leaves, from the picture's centre (y up), as the wash screen drags them.
inline constexpr int kLongToolWidth = 1400;
inline constexpr int kLongToolHeight = 480;
inline constexpr Pt kLongToolGrip{-500, 170};
inline constexpr Pt kLongToolNozzle{-630, 140};

// Works out both table rows for every vehicle from its model, for designing the tables: the rows
// the game gives (car 1, motorbike 1's wheel, grass and tyre-foam points, car 1's body foam) are
// kept; the others stand the vehicle on the wash floor, put the tufts and tyre foam round each
// wheel as car 1 has them, and spread the body foam over the body. Prints both tables as C++.
void proposeWashRows(std::FILE* out);

}  // namespace artgen
