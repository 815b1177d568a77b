#pragma once
// Where each vehicle takes its fuel and its air at the filling station: the fuel cap's point and
// the front tyre's valve point, in the station layer's design points (y up). Plain data with no
// game logic and no engine types, read by the station screen and by the asset generator, which
// draws each vehicle so that its own fuel cap sits on the cap point and its front tyre under the
// valve point, so the pictures and the points that find them always agree.
//
// The cap picture is centred on the cap point; the tyre overlay is centred on the valve point.

struct FuelPoint {
  float x, y;
};

struct FuelRow {
  bool isCar;
  int number;
  FuelPoint cap;
  FuelPoint valve;
};

// clang-format off
inline constexpr FuelRow kFuelRows[] = {
  {true, 1, {287, 331}, {836, 76}},
  {true, 2, {203, 288}, {852, 70}},
  {true, 3, {206, 309}, {797, 66}},
  {true, 4, {165, 257}, {795, 64}},
  {true, 5, {216, 297}, {805, 62}},
  {true, 6, {203, 305}, {840, 56}},
  {true, 7, {187, 327}, {832, 50}},
  {true, 8, {194, 254}, {810, 64}},
  {true, 9, {242, 311}, {788, 55}},
  {true, 10, {218, 288}, {823, 54}},
  {false, 1, {614, 417}, {849, 63}},
  {false, 2, {601, 419}, {850, 63}},
  {false, 3, {592, 400}, {850, 63}},
  {false, 4, {607, 417}, {862, 62}},
  {false, 5, {632, 401}, {864, 65}},
  {false, 6, {607, 407}, {861, 67}},
  {false, 7, {605, 401}, {850, 70}},
  {false, 8, {612, 400}, {856, 74}},
  {false, 9, {629, 397}, {855, 71}},
  {false, 10, {604, 400}, {850, 71}},
  {false, 11, {534, 405}, {934, 66}},
};
// clang-format on

// The row of car (isCar) or motorbike `number`, or nullptr for a number without a row.
constexpr const FuelRow* fuelRow(bool isCar, int number) {
  for (const FuelRow& row : kFuelRows)
    if (row.isCar == isCar && row.number == number) return &row;
  return nullptr;
}

// The tyre overlays are one picture for every car and one for every motorbike, so their size is
// part of the layout: the air hose's working end goes to (valve x - width / 2 + 21, valve y + 15),
// which is where the valve stem is drawn on every vehicle's front tyre.
inline constexpr int kWheelAirWidth = 166;
inline constexpr int kWheelAirHeight = 100;
// The front tyre touches the ground this far below the valve point.
inline constexpr float kValveAboveGround = 14;
