#pragma once
// The fixed places of the repair's three close-ups (battery, bonnet, bulb), in each popup's own
// space (design points, y up, before the popup's downward shift). Plain data with no game logic
// and no engine types, read by the popups and by the asset generator, which draws the pictures
// around these points, so that a picture and the point that finds it always agree.

struct PopupPoint {
  float x, y;
};

// --- Shared shape -----------------------------------------------------------------------------

// Where every popup's backdrop and overlay are centred.
inline constexpr PopupPoint kPopupCentre{650, 384};
// How far the battery and bulb popups show below their own space; the bonnet popup's shift.
inline constexpr float kPopupShift = 100;
inline constexpr float kBonetPopupShift = 140;

// --- Battery ----------------------------------------------------------------------------------

inline constexpr PopupPoint kBatteryBodyPos{682, 355};
// Both cables wait out of sight on the left until offered.
inline constexpr PopupPoint kWireStartPos{-836, 278};
inline constexpr PopupPoint kWireRestPos[2] = {{-300, 278}, {-300, 178}};
// A held cable's centre stands this far from the finger.
inline constexpr PopupPoint kWireHoldOffset{-450, 50};
// A cable connects once its box covers its terminal point.
inline constexpr PopupPoint kTerminalPoint[2] = {{778, 499}, {540, 499}};
// The arrow over each terminal.
inline constexpr PopupPoint kTerminalMark[2] = {{778, 530}, {540, 530}};
// Where the connected pictures stand.
inline constexpr PopupPoint kWireConnectedPos[2] = {{178, 525}, {-70, 370}};
// The tapping hand over each cable.
inline constexpr PopupPoint kWireHandPos[2] = {{267, 240}, {267, 290}};
// The burst where a cable connects (cable 2's burst stands left of its terminal).
inline constexpr PopupPoint kWireBurstPos[2] = {{778, 499}, {478, 499}};
inline constexpr PopupPoint kGaugeStartPos{1900, 384};
inline constexpr PopupPoint kGaugePos{1100, 384};

// --- Bonnet -----------------------------------------------------------------------------------

inline constexpr int kDustCount = 5;
inline constexpr int kScrewCount = 6;
inline constexpr int kDishToolCount = 5;
// Patches 1 and 5 share a place.
inline constexpr PopupPoint kDustPos[kDustCount] = {
    {435, 373}, {526, 338}, {698, 390}, {612, 342}, {435, 373}};
// Screws 4 to 6 are mirrored.
inline constexpr PopupPoint kScrewPos[kScrewCount] = {{732, 592}, {742, 516}, {750, 440},
                                                      {506, 592}, {496, 518}, {488, 442}};
inline constexpr PopupPoint kWaterCapPos{449, 212};
inline constexpr PopupPoint kOilLidPos{864, 607};
// Where a filler's cap or lid waits while its filler is in use.
inline constexpr PopupPoint kCapAsidePos{909, 263};
// The last tool's target square: lower-left corner and side.
inline constexpr PopupPoint kLastToolTarget{392, 534};
inline constexpr float kLastToolTargetSide = 50;
inline constexpr PopupPoint kLastToolArrow{394, 554};
// The dish tools in the dish's space (the dish stands by its lower-left corner).
inline constexpr PopupPoint kDishToolPos[kDishToolCount] = {
    {256, 106}, {276, 86}, {276, 156}, {276, 136}, {276, 106}};
inline constexpr PopupPoint kDishStartPos{-800, 384};
inline constexpr PopupPoint kDishRestPos{-50, 200};
inline constexpr PopupPoint kDishAwayPos{-800, 200};
// The tapping hand over the dish: the first, oil-to-water and last offers, and the screw and oil
// offers after the dish has been away.
inline constexpr PopupPoint kDishHandPos{248, 291};
inline constexpr PopupPoint kDishHandPosLow{248, 281};
// The screwdriver is held turned by this much, and sits this far from a screw it turns.
inline constexpr float kScrewdriverTilt = -30;
inline constexpr PopupPoint kScrewdriverOffset{-70, -30};
// A pouring can stands this far from its filler, turned to kPourTilt, its stream at the point of
// its own picture given here.
inline constexpr PopupPoint kPourOffset{-100, 100};
inline constexpr float kPourTilt = 90;
inline constexpr PopupPoint kOilStreamPos{72, 159};
inline constexpr PopupPoint kWaterStreamPos{27, 132};

// --- Bulb -------------------------------------------------------------------------------------

inline constexpr PopupPoint kBulbPos{576, 328};
inline constexpr PopupPoint kHolderPos{447, 199};
// The new bulb fits once its dragged copy covers this point.
inline constexpr PopupPoint kHolderTarget{618, 350};
inline constexpr PopupPoint kHolderArrow{581, 374};
inline constexpr PopupPoint kNewBulbPos{836, 278};
// Both wires and switch 1 are made here; wire 2 and switch 2 then move to their own places.
inline constexpr PopupPoint kWireMadePos{352, 378};
inline constexpr PopupPoint kSwitchMadePos{406, 440};
inline constexpr PopupPoint kSwitch2Pos{824, 186};
inline constexpr PopupPoint kBulbWire2Pos{708, 157};
// Wire 2 is mirrored and turned by this much.
inline constexpr float kBulbWire2Turn = 75;
// Where each wire moves when its switch is pressed.
inline constexpr PopupPoint kBulbWirePressedPos[2] = {{369, 401}, {740, 154}};
// A pressed switch turns by this much.
inline constexpr float kSwitchTurn = 10;
