#pragma once
// The self-playing demo: the game played headless from the title through the chain of
// activities and back to the vehicle selection. A small table says what to do on each menu (tap
// play, choose the set, page to the vehicle and tap it, wait out the loading screen), reading
// where to touch from the running scene's nodes; every activity of the chain is played by its
// player from the table of players (activities/players.h), then its next button is pressed. Each screen reached gets one line of output
// and a screenshot, each activity a second one at its middle (desktop/activity_middles.h:
// "NN-<screen>-middle.png"); a contact sheet of them all closes the run.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

#include "engine/platform/application.h"

namespace bw {
class OffscreenDrawing;
}

namespace brimwash {

struct DemoOptions {
  bool car = true;                         // the car set, else the motorbikes
  int vehicle = 1;                         // 1 to 10 (cars) or 11 (motorbikes)
  std::string shotsDir = "brimwash-demo";  // screenshots, the contact sheet and the trace
  bool shots = true;  // false: no screenshots and no contact sheet (the trace is still written)
  int screenWidth = 1365;
  int screenHeight = 768;
  uint64_t seed = 1;
  std::string assetsDir;
  // Called on each screen once it has settled, before its shot (tests look at the frame here).
  std::function<void(const std::string& screen)> onScreen;
  // Called after every frame with the demo's offscreen drawing, when it takes shots.
  std::function<void(bw::OffscreenDrawing& drawing)> afterFrame;
};

// The file names the demo writes into its folder, besides the numbered screenshots.
inline constexpr const char* kContactSheetFile = "contact-sheet.png";
inline constexpr const char* kDemoTraceFile = "demo-trace.jsonl";

// Plays the demo, writing its lines to `out`. 0 once the chain is back at the vehicle selection;
// 1 when it stopped before (its last line says at which screen and why).
int playDemo(const DemoOptions& options, const bw::ApplicationFactory& makeApp, std::ostream& out);

}  // namespace brimwash
