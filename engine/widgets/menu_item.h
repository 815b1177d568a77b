#pragma once
// An image item of a Menu: a sprite that shows its normal picture, or its pressed picture while
// a finger that began on it rests on it. A disabled item shows its normal picture and ignores
// touches. Activating an item calls its callback with the item itself as sender, so one
// callback can serve several items and tell them apart by tag.
#include <functional>
#include <string>

#include "engine/core/sprite.h"

namespace bw {

class MenuItem : public Sprite {
 public:
  using Callback = std::function<void(MenuItem* sender)>;

  // A missing pressed picture name ("") means the normal one is shown when pressed too.
  static RefPtr<MenuItem> create(const std::string& normalImage, const std::string& pressedImage,
                                 Callback callback);

  const char* typeName() const override { return "MenuItem"; }

  const std::string& normalImage() const { return normalImage_; }
  const std::string& pressedImage() const { return pressedImage_; }
  // Change the pictures (the sound switch's on and off); the one showing changes at once.
  void setNormalImage(const std::string& imageFile);
  void setPressedImage(const std::string& imageFile);

  bool isEnabled() const { return enabled_; }
  // Disabling also lets go of a press.
  void setEnabled(bool enabled);

  bool isPressed() const { return pressed_; }
  // Shows the pressed (true) or the normal picture; the menu calls it as the finger moves.
  void setPressed(bool pressed);

  void setCallback(Callback callback) { callback_ = std::move(callback); }
  // Calls the callback with this item as sender, if the item is enabled.
  void activate();

 private:
  MenuItem() = default;
  void showPicture();

  std::string normalImage_;
  std::string pressedImage_;
  Callback callback_;
  bool enabled_ = true;
  bool pressed_ = false;
};

}  // namespace bw
