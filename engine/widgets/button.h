#pragma once
// A button widget: a sprite showing its normal picture, its pressed picture while a finger that
// began on it rests on it, or its disabled picture while disabled. Its touch callback hears the
// touch as it goes: Began, Moved (every move, on the button or off it), then Ended when the
// finger lifts over the button or Cancelled when it lifts elsewhere, the touch is cancelled, or
// the scroll view the button sits in takes the touch over as a drag.
//
// Touches: the button holds a one-by-one, swallowing listener at scene-graph priority. It claims
// a touch that begins on it (its bounding box, inside any clipping ancestor such as its scroll
// view) while it is enabled and shown; other touches go on to the listeners below. A disabled
// button claims nothing and calls nothing. Inside a scroll view the button passes its touch on
// to the view as well, so a drag that starts on a button still scrolls the list. The listener
// is bound again when a button removed with cleanup re-enters the scene.
#include <functional>
#include <string>

#include "engine/core/input.h"
#include "engine/core/sprite.h"

namespace bw {

class ScrollView;

class Button : public Sprite {
 public:
  using TouchCallback = std::function<void(Button* sender, TouchPhase event)>;

  // Empty pressed or disabled names show the normal picture in that state.
  static RefPtr<Button> create(const std::string& normalImage, const std::string& pressedImage = {},
                               const std::string& disabledImage = {});

  const char* typeName() const override { return "Button"; }

  void setTouchCallback(TouchCallback callback) { callback_ = std::move(callback); }

  bool isEnabled() const { return enabled_; }
  // Disabling lets go of a touch in progress without another event.
  void setEnabled(bool enabled);
  // A finger that began on the button is on it now.
  bool isPressed() const { return pressed_; }

  const std::string& normalImage() const { return normalImage_; }
  const std::string& pressedImage() const { return pressedImage_; }
  const std::string& disabledImage() const { return disabledImage_; }
  void setImages(const std::string& normalImage, const std::string& pressedImage = {},
                 const std::string& disabledImage = {});

  void onEnter() override;
  void onExit() override;

 private:
  Button();
  bool touchBegan(const Touch& touch);
  void touchMoved(const Touch& touch);
  void touchEnded(const Touch& touch, bool cancelled);
  // Ends the touch for this button (the scroll view may still be dragging).
  void letGo();
  bool hits(Vec2 world) const;
  void setPressed(bool pressed);
  void showPicture();
  void report(TouchPhase event);

  std::string normalImage_, pressedImage_, disabledImage_;
  TouchCallback callback_;
  RefPtr<TouchListener> listener_;
  RefPtr<ScrollView> scrollView_;  // the view sharing the current touch, if any
  bool enabled_ = true;
  bool tracking_ = false;
  bool pressed_ = false;
  int touchId_ = 0;
};

}  // namespace bw
