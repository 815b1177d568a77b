#pragma once
// The application object: made once per process (per run headless), told by the platform when
// the app launches and when it leaves and returns to the screen.
//
// Launch, in order: fit the design area (WidthAdjust, HeightAdjust and the log line), start the
// looping "MUSIC.mp3", store "AdScaleRatio" = 1.0 and "isAdLoaded" = false for the host, set the
// music and effect volumes, unlock all twelve vehicles on the very first start, and run the
// title screen. Before the music it checks that the pictures of the buttons that lead through the
// chain (play, the category cards, next) are installed, and names any missing in one log line.
#include "engine/platform/application.h"

namespace brimwash {

class BrimwashApp : public bw::Application {
 public:
  // The effects volume set at launch (above the nominal 1.0; the backend clamps it).
  static constexpr float kEffectsVolume = 1.2f;

  bw::SurfaceAttributes surfaceAttributes() const override;
  // The title's.
  std::vector<std::string> firstScreenPictures() const override;
  bool applicationDidLaunch() override;
  // Cancels the touches in progress and stops the engine's frame loop / restarts the loop; the
  // audio is left as it is.
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};

}  // namespace brimwash
