#pragma once
// The question "leave this activity?", opened by the settings panel's menu button (the panel
// adds it to itself with tag 1000). Yes goes back to the vehicle selection, no closes the popup,
// more asks the host for more apps. A rectangle ad shows while it is up. It swallows every touch
// it accepts, so the activity below does not react.
#include <functional>

#include "app/scene_frame.h"

namespace bw {
class Sprite;
}

namespace brimwash {

class ExitPopup : public GameLayer {
 public:
  static bw::RefPtr<bw::Scene> createScene();

  bool init() override;
  // The listeners, registered one frame after creation.
  void setTouchRegister();
  bool touchBegan(const bw::Touch& touch) override;

  // The darkening veil, also the touch lock's guard.
  bw::Node* veil = nullptr;
  bw::Sprite* yesButton = nullptr;
  bw::Sprite* noButton = nullptr;
  bw::Sprite* moreButton = nullptr;

 private:
  // A button counts as hit only while it is not pulsing from an earlier tap.
  bool buttonHit(const bw::Sprite* button) const;
  // Pulses the button and runs `action` after the 0.4 s lock.
  void answer(bw::Sprite* button, std::function<void()> action);
  void no();
  void yes();
};

}  // namespace brimwash
