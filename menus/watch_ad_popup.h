#pragma once
// The offer over the vehicle selection when a locked vehicle is tapped: watch a video to unlock
// it, or close. The vehicle selection adds it to itself (tag 1212), grows it in, and removes it
// from its reward poll once the host has reported the reward. While it is up it swallows every
// touch it accepts, so nothing below reacts.
#include "app/scene_frame.h"

namespace bw {
class Sprite;
}

namespace brimwash {

class WatchAdPopup : public GameLayer {
 public:
  static bw::RefPtr<bw::Scene> createScene();

  bool init() override;
  bool touchBegan(const bw::Touch& touch) override;
  void touchEnded(const bw::Touch& touch) override;
  void touchCancelled(const bw::Touch& touch) override;

  // The board is also the touch lock's guard.
  bw::Sprite* popupBoard = nullptr;
  bw::Sprite* closeButton = nullptr;
  bw::Sprite* watchButton = nullptr;

 private:
  void closeTapped();
  void watchTapped();
};

}  // namespace brimwash
