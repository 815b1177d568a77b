#pragma once
// The interlude between two activities: an animated car and a bar that fills in 6 s while an
// interstitial and a rectangle ad are requested and the next screen's pictures are decoded and
// uploaded ahead (engine/render/picture_loader.h); then WhichLevel moves on by one and the router
// opens the next activity (after racing, the vehicle selection). Nothing here reacts to touches
// or the back key.
#include <functional>
#include <string>
#include <vector>

#include "app/scene_frame.h"

namespace bw {
class ProgressBar;
class Sprite;
}  // namespace bw

namespace brimwash {

class Loading_Screen : public GameLayer {
 public:
  // How long the bar takes to fill.
  static constexpr float kFillSeconds = 6.0f;

  static bw::RefPtr<bw::Scene> createScene();
  // The pictures the screen shows, for the screen before it to ask ahead for.
  static std::vector<std::string> pictureNames();

  bool init() override;

  // The class of the screen the end of the fill opens (when its stored flag lets it).
  static std::string nextScreen();

  bw::Sprite* bgSprite = nullptr;
  bw::ProgressBar* progressBar = nullptr;

 private:
  void buildSprites();
  // The end of the fill: the next step of the chain.
  void handOver();
  // Calls `then` once the next screen's pictures are here: at once, or from a later frame
  // (where they come in packs and are still on their way).
  void whenNextPicturesHere(std::function<void()> then);
};

}  // namespace brimwash
