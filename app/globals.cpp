/*
 * Defines the values the screens share; each start value stands both in its definition and in
 * resetGlobals(), so change the two together or a reset will differ from a fresh start.
 */
#include "app/globals.h"

namespace brimwash {

int WhichLevel = 1;
int WhichCar = 1;
int WhichBike = 1;
bool isCarLevelScreen = true;
int counter = 1;
bool music = true;
float BgVolume = 0.2f;
float WidthAdjust = 0;
float HeightAdjust = 0;
unsigned int SoundEntry = 0;
unsigned int SoundExit = 0;

void resetGlobals() {
  WhichLevel = 1;
  WhichCar = 1;
  WhichBike = 1;
  isCarLevelScreen = true;
  counter = 1;
  music = true;
  BgVolume = 0.2f;
  WidthAdjust = 0;
  HeightAdjust = 0;
  SoundEntry = 0;
  SoundExit = 0;
}

std::string watchAdLevelKey(int n) { return "WatchAdLevel" + std::to_string(n); }

}  // namespace brimwash
