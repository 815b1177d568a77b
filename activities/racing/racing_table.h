#pragma once
// The race's road as plain data, read by the racing screen, its player and the asset generator,
// so the road pictures, the vehicle pictures and the rules that read them always agree. No game
// logic and no engine types. Points are design points in the racing layer (y up); the road
// objects' points are in the track layer, which scrolls down during the run.
#include <string>

// The three lanes' centres, left to right.
inline constexpr float kRacingLaneX[3] = {442, 679, 915};

// H, the height of every road tile ("RacingView_BG1.png", "_BG2.png", "_BG3.png"), chosen with
// the art:
// - the first tile, centred at y 384, fills the design area from 0 to 768 at the start, and the
//   tiles above it follow every H points, so the road covers every screen shape from the bottom
//   edge up (tall screens see up to y 975) at the start and, with the last tile above the finish
//   tile, at the finish too (that needs H >= 661);
// - the finish, where the track layer stops at y = -400 - 36 H, lies at 28048 points of road:
//   past the last object (27680), so every object of the table lies on the road before it, and
//   56.1 s of driving at 500 points a second, longer than one 40 s tank, so the cans matter;
// - its road markings repeat every 128 points, which divides 768, so the tiles join without a
//   seam.
inline constexpr int kRacingTileHeight = 768;
// The middle tiles between the start tile and the finish tile.
inline constexpr int kRacingTileCount = 35;

enum class RacingObjectKind { Fuel, Obstacle2, Obstacle1 };

struct RacingObjectRow {
  int step;  // 1 to 12: the object lies at y = 64 × kRacingTileCount × step + 800
  RacingObjectKind kind;
  int lane;  // 0 left, 1 middle, 2 right
};

// In the order the screen makes them: the fuel cans, then the "RacingView_Object2.png"
// obstacles, then the "RacingView_Object1.png" ones.
inline constexpr RacingObjectRow kRacingObjects[] = {
    {4, RacingObjectKind::Fuel, 0},      {7, RacingObjectKind::Fuel, 1},
    {9, RacingObjectKind::Fuel, 2},      {11, RacingObjectKind::Fuel, 0},
    {2, RacingObjectKind::Obstacle2, 1}, {5, RacingObjectKind::Obstacle2, 2},
    {8, RacingObjectKind::Obstacle2, 0}, {12, RacingObjectKind::Obstacle2, 1},
    {1, RacingObjectKind::Obstacle1, 2}, {3, RacingObjectKind::Obstacle1, 0},
    {6, RacingObjectKind::Obstacle1, 1}, {10, RacingObjectKind::Obstacle1, 2},
};

constexpr float racingObjectY(int step) { return 64.0f * kRacingTileCount * step + 800; }

// Where the vehicle drives: the middle lane, a car's centre at y 136, a motorbike's at 123.
inline constexpr float kRacingCarY = 136;
inline constexpr float kRacingBikeY = 123;

// The size of each vehicle's picture seen from above ("RacingView_Car%d.png",
// "RacingView_Bike%d.png"), nose up. Its box is what collides: narrower than two lanes' spacing
// (236 points) so only objects in its own lane can fall inside it, and shorter than 2 × 123 so
// the whole vehicle stays on screen.
struct RacingVehicleRow {
  bool isCar;
  int number;
  float width, height;
};

inline constexpr RacingVehicleRow kRacingVehicles[] = {
    {true, 1, 124, 228},  {true, 2, 122, 206},  {true, 3, 124, 230}, {true, 4, 136, 226},
    {true, 5, 126, 232},  {true, 6, 132, 196},  {true, 7, 138, 240}, {true, 8, 136, 244},
    {true, 9, 124, 228},  {true, 10, 128, 242}, {false, 1, 78, 206}, {false, 2, 84, 190},
    {false, 3, 96, 226},  {false, 4, 86, 204},  {false, 5, 92, 196}, {false, 6, 104, 206},
    {false, 7, 94, 224},  {false, 8, 80, 204},  {false, 9, 88, 188}, {false, 10, 82, 210},
    {false, 11, 72, 164},
};

// The picture of car (isCar) or motorbike `number` seen from above: "RacingView_Car3.png",
// "RacingView_Bike11.png".
inline std::string racingVehiclePicture(bool isCar, int number) {
  return std::string(isCar ? "RacingView_Car" : "RacingView_Bike") + std::to_string(number) +
         ".png";
}

// The row of car (isCar) or motorbike `number`, or nullptr for a number without a row.
constexpr const RacingVehicleRow* racingVehicleRow(bool isCar, int number) {
  for (const RacingVehicleRow& row : kRacingVehicles)
    if (row.isCar == isCar && row.number == number) return &row;
  return nullptr;
}
