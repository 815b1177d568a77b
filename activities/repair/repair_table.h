#pragma once
// The repair's tables for every car and motorbike: which part pictures a vehicle is built from
// and where each stands, where the battery marker sits, and where the damage goes. Plain data
// with no game logic and no engine types, read by the repair screen and by the asset generator,
// which draws each part picture centred on its point here, so the pictures and the table always
// agree.
//
// Points are design points in the repair layer (y up). The first two parts are always the
// wheels (rear, then front); the last part is the lamp the bulb close-up repairs.

struct RepairPoint {
  float x, y;
};

inline constexpr int kRepairMaxParts = 5;

struct RepairPartRow {
  bool isCar;
  int number;
  int partCount;
  // The part numbers of "R_Car%d_Vehicle%d.png" / "R_Bike%d_Vehicle%d.png", in list order (a
  // motorbike whose first picture serves both wheels lists 1 twice).
  int partNumbers[kRepairMaxParts];
  RepairPoint partPos[kRepairMaxParts];
  // The battery marker, the way into the engine bay; out of sight for a motorbike.
  RepairPoint batteryPos;
};

inline constexpr RepairPoint kRepairOutOfSight{100000, 100000};

// clang-format off
inline constexpr RepairPartRow kRepairPartRows[] = {
  {true, 1, 4, {1, 2, 3, 4}, {{436, 220.8f}, {962, 220.8f}, {650, 384}, {1006, 382.8f}}, {388, 399.6f}},
  {true, 2, 5, {1, 2, 3, 4, 5}, {{436, 220.8f}, {962, 220.8f}, {656.8f, 338.4f}, {1099, 283}, {1106.8f, 325.2f}}, {388, 359.6f}},
  {true, 3, 4, {1, 2, 3, 4}, {{436, 220.8f}, {962, 220.8f}, {715.6f, 357.6f}, {1159, 280}}, {388, 359.6f}},
  {true, 4, 4, {1, 2, 3, 4}, {{436, 220.8f}, {962, 220.8f}, {715.6f, 357.6f}, {1112, 336}}, {388, 359.6f}},
  {true, 5, 4, {1, 2, 3, 4}, {{436, 220.8f}, {962, 220.8f}, {703, 354}, {258, 297}}, {388, 339.6f}},
  {true, 6, 4, {1, 2, 3, 4}, {{420, 235}, {972, 235}, {679.6f, 427.2f}, {287, 404}}, {388, 399.6f}},
  {true, 7, 4, {1, 2, 3, 4}, {{384, 236}, {962, 220.8f}, {679.6f, 304}, {1031, 345}}, {388, 359.6f}},
  {true, 8, 4, {1, 2, 3, 4}, {{436, 220.8f}, {950, 220}, {696.4f, 312}, {1082, 306}}, {388, 339.6f}},
  {true, 9, 4, {1, 2, 3, 4}, {{436, 220.8f}, {919, 218}, {678, 367}, {1054, 321}}, {388, 399.6f}},
  {true, 10, 4, {1, 2, 3, 4}, {{436, 220.8f}, {962, 220.8f}, {682, 349}, {265, 330}}, {388, 339.6f}},
  {false, 1, 5, {1, 1, 2, 3, 4}, {{421, 246}, {974, 253}, {698, 358}, {696, 362}, {901, 501}}, kRepairOutOfSight},
  {false, 2, 5, {1, 1, 2, 3, 4}, {{421, 246}, {974, 253}, {698, 358}, {701, 357}, {898, 501}}, kRepairOutOfSight},
  {false, 3, 5, {1, 2, 3, 4, 5}, {{421, 246}, {983, 244}, {702, 344}, {697, 355}, {944, 464}}, kRepairOutOfSight},
  {false, 4, 5, {1, 1, 2, 3, 4}, {{421, 246}, {992, 253}, {698, 354}, {696, 362}, {940, 507}}, kRepairOutOfSight},
  {false, 5, 5, {1, 1, 2, 3, 4}, {{421, 246}, {974, 253}, {682, 351}, {696, 362}, {958, 459}}, kRepairOutOfSight},
  {false, 6, 5, {1, 2, 3, 4, 5}, {{421, 246}, {994, 247}, {692, 334}, {686, 331}, {918, 477}}, kRepairOutOfSight},
  {false, 7, 5, {1, 2, 3, 4, 5}, {{421, 246}, {982, 253}, {700, 338}, {697, 334}, {918, 477}}, kRepairOutOfSight},
  {false, 8, 5, {1, 2, 3, 4, 5}, {{421, 246}, {994, 244}, {706, 332}, {696, 362}, {935, 468}}, kRepairOutOfSight},
  {false, 9, 5, {1, 1, 2, 3, 4}, {{421, 246}, {976, 240}, {686, 326}, {688, 306}, {916, 468}}, kRepairOutOfSight},
  {false, 10, 5, {1, 2, 3, 4, 5}, {{421, 246}, {989, 244}, {704, 339}, {703, 332}, {931, 472}}, kRepairOutOfSight},
  {false, 11, 5, {1, 1, 2, 3, 4}, {{421, 246}, {1123, 252}, {757, 352}, {754, 345}, {965, 504}}, kRepairOutOfSight},
};
// clang-format on

// The row of car (isCar) or motorbike `number`, or nullptr for a number without a row.
constexpr const RepairPartRow* repairPartRow(bool isCar, int number) {
  for (const RepairPartRow& row : kRepairPartRows)
    if (row.isCar == isCar && row.number == number) return &row;
  return nullptr;
}

// --- Damage -------------------------------------------------------------------------------------

struct RepairDirt {
  RepairPoint spray[3];    // "Colors_Spry%d.png"
  RepairPoint metal[3];    // "R_MetalDirt%d.png"
  RepairPoint welder[3];   // "R_WelderDirt%d.png"
  RepairPoint scratch[4];  // "R_scratches%d.png"
};

// Every car starts from the car set and every motorbike from the motorbike set; the vehicles
// below then replace single points.
inline constexpr RepairDirt kCarDirt{
    {{455.2f, 403.2f}, {606.4f, 386.4f}, {644.8f, 295.2f}},
    {{589.6f, 258}, {737.2f, 262.8f}, {972.4f, 349.2f}},
    {{500.8f, 356.4f}, {731.2f, 350.4f}, {858.4f, 379.2f}},
    {{640, 360}, {745.6f, 409.2f}, {890.8f, 415.2f}, {380.8f, 364.8f}}};
inline constexpr RepairDirt kBikeDirt{{kCarDirt.spray[0], kCarDirt.spray[1], kCarDirt.spray[2]},
                                      {kCarDirt.metal[0], kCarDirt.metal[1], kCarDirt.metal[2]},
                                      {{721, 392}, {570, 357}, {389, 406}},
                                      {{727, 470}, {434, 441}, {409, 259}, {782, 370}}};

enum class DirtKind { Spray, Metal, Welder, Scratch };

// One replaced point: item `index` (from 1, as in the file names) of `kind`.
struct DirtReplacement {
  bool isCar;
  int number;
  DirtKind kind;
  int index;
  RepairPoint pos;
};

// clang-format off
inline constexpr DirtReplacement kDirtReplacements[] = {
  {true, 2, DirtKind::Scratch, 3, {890.8f, 365}},
  {true, 4, DirtKind::Scratch, 3, {890.8f, 365}},
  {true, 5, DirtKind::Spray, 1, {455.2f, 380}},
  {true, 5, DirtKind::Spray, 2, {606.4f, 366.4f}},
  {true, 5, DirtKind::Scratch, 2, {745.6f, 380}},
  {true, 5, DirtKind::Scratch, 3, {890.8f, 360}},
  {true, 7, DirtKind::Spray, 1, {455.2f, 380}},
  {true, 7, DirtKind::Spray, 2, {606.4f, 366.4f}},
  {true, 7, DirtKind::Scratch, 2, {745.6f, 380}},
  {true, 7, DirtKind::Scratch, 3, {890.8f, 360}},
  {true, 8, DirtKind::Metal, 3, {972.4f, 329.2f}},
  {true, 8, DirtKind::Welder, 3, {858.4f, 349.2f}},
  {true, 8, DirtKind::Scratch, 3, {688, 219}},
  {true, 10, DirtKind::Welder, 3, {858.4f, 349.2f}},
  {true, 10, DirtKind::Scratch, 2, {745.6f, 389.2f}},
  {true, 10, DirtKind::Scratch, 3, {838, 266}},
  {false, 4, DirtKind::Scratch, 4, {820, 351}},
  {false, 5, DirtKind::Scratch, 4, {820, 351}},
  {false, 6, DirtKind::Scratch, 4, {787, 426}},
  {false, 7, DirtKind::Scratch, 4, {787, 426}},
  {false, 9, DirtKind::Scratch, 4, {886, 399}},
  {false, 10, DirtKind::Spray, 1, {455.2f, 423.2f}},
  {false, 11, DirtKind::Metal, 3, {1044, 330}},
  {false, 11, DirtKind::Scratch, 2, {845, 442}},
};
// clang-format on

// The damage points of car (isCar) or motorbike `number`: its set with its replaced points.
constexpr RepairDirt repairDirt(bool isCar, int number) {
  RepairDirt dirt = isCar ? kCarDirt : kBikeDirt;
  for (const DirtReplacement& r : kDirtReplacements) {
    if (r.isCar != isCar || r.number != number) continue;
    const int k = r.index - 1;
    switch (r.kind) {
      case DirtKind::Spray: dirt.spray[k] = r.pos; break;
      case DirtKind::Metal: dirt.metal[k] = r.pos; break;
      case DirtKind::Welder: dirt.welder[k] = r.pos; break;
      case DirtKind::Scratch: dirt.scratch[k] = r.pos; break;
    }
  }
  return dirt;
}
