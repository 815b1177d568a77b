#pragma once
// The game's side of the host activity: static calls into "org/stagekit/cpp/AppActivity" and
// "org/stagekit/cpp/AdActivity" (share, rate, links, back key, reward videos by stored key).
// Main thread only; a Java method that cannot be found makes the call a no-op.
#include <string>

class demoClass {
 public:
  // Saves the running scene as "Image_Save.png" in the writable directory, then asks the host
  // to share it by that bare name. A failed save is logged; the share is still requested.
  static void ShareScreen();
  static void openRateGame();
  static void openURL(const std::string& url);
  static void keyBackPressed();
  // Asks the host for a reward video that grants the stored flag `key`.
  static void ShowRewardVideo(const std::string& key);
  static void ShowFullScreenAd();
  // The stored flag under `key` (false if absent).
  static bool checkReward(const std::string& key);
};

namespace bw {

// The screenshot's file name, shared with the host, and its full path.
inline constexpr const char* kShareImageName = "Image_Save.png";
std::string shareImagePath();

// Draws the running scene's design area (1300 by 768 points, one pixel each) into a render
// texture that stands in the scene while it draws, and saves it at `path` as RGB PNG, top row
// first. False when no scene runs or the picture cannot be made or written. It draws through
// the active draw pass: without a GL one the picture has the right size but no pixels.
bool saveSceneScreenshot(const std::string& path);

}  // namespace bw
