#pragma once
// What the game gives the Android platform: its application object, made when the host's
// surface first exists. The game's Android library defines it (android/android_entry.cpp).
#include <memory>

#include "engine/platform/application.h"

namespace bw {

std::unique_ptr<Application> makeAndroidApplication();

}  // namespace bw
