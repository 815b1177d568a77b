#pragma once
// The headless platform: the platform contract (platform.h) with no surface, the template
// backend's shape (template_platform.h) reduced to the Platform itself. A view of a fixed
// size in pixels, the asset and writable folders, the recording audio, the settings store, and
// frames of 1/60 s advanced by whoever drives it: the test driver, and through it the script
// runner and the demo. Nothing is shown; a draw pass made active (an offscreen one for shots)
// still draws at every frame's draw step.
//
// Time here is the script's time: every advanced frame counts, also while the app is in the
// background. Each frame sets the trace time and the audio clock, then runs one engine frame
// unless the app has stopped the engine's frame loop (Stage::stopFrameLoop).
#include "engine/platform/platform.h"

namespace bw {

class HeadlessPlatform : public Platform {
 public:
  explicit HeadlessPlatform(const PlatformSetup& setup) : Platform(setup) {}
};

}  // namespace bw
