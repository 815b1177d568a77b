#pragma once
// The game's global state, shared by every screen and read and written on the main thread only.
// resetGlobals() puts every value back to its start value; the application factory calls it, so
// each run (and each test) starts the same way.
#include <string>

namespace brimwash {

// The fixed design area every screen is laid out in (points, origin at the bottom left).
inline constexpr float kDesignWidth = 1300;
inline constexpr float kDesignHeight = 768;

// Step of the activity chain: 0 vehicle selection, 1 jigsaw, 2 repair, 3 wash, 4 fuel and air,
// 5 tracing, 6 racing.
extern int WhichLevel;
// The chosen car (1 to 10) and motorbike (1 to 11).
extern int WhichCar;
extern int WhichBike;
// true: the car set was chosen; false: the motorbike set.
extern bool isCarLevelScreen;
// The vehicle shown on the vehicle-selection page.
extern int counter;
// The sound switch; only the background music follows it, effects always play.
extern bool music;
// The background-music volume at start and whenever the sound is switched back on.
extern float BgVolume;
// Horizontal offset (design points) that centres the 1300-point design area on a wider screen.
extern float WidthAdjust;
// How much taller than 768 design points the screen is (0 on wide screens).
extern float HeightAdjust;
// Effect ids of the last "panel_come.mp3" of ToolEntry and "pop_up_close.mp3" of ToolExit.
extern unsigned int SoundEntry;
extern unsigned int SoundExit;

// Every global back to its start value.
void resetGlobals();

// Stored settings keys shared with the Java host.
inline constexpr const char* kIsFirstTimeKey = "IsFirstTime";
inline constexpr const char* kWatchAdShowSuccessFullyKey = "WatchAdShowSuccessFully";
inline constexpr const char* kAdScaleRatioKey = "AdScaleRatio";
inline constexpr const char* kIsAdLoadedKey = "isAdLoaded";
// Vehicle numbers 1 to 12 have an unlock flag each.
inline constexpr int kUnlockFlagCount = 12;
// "WatchAdLevel<n>": the unlock flag of vehicle n, also read by the router with an activity index.
std::string watchAdLevelKey(int n);

}  // namespace brimwash
