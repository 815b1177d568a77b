/*
 * Keeps an item's picture in step with its pressed flag and runs its callback on request. Deciding
 * when to press or activate is left to the caller.
 */
#include "engine/widgets/menu_item.h"

#include <utility>

namespace bw {

RefPtr<MenuItem> MenuItem::create(const std::string& normalImage, const std::string& pressedImage,
                                  Callback callback) {
  RefPtr<MenuItem> item(new MenuItem);
  item->normalImage_ = normalImage;
  item->pressedImage_ = pressedImage;
  item->callback_ = std::move(callback);
  item->showPicture();
  return item;
}

void MenuItem::setNormalImage(const std::string& imageFile) {
  normalImage_ = imageFile;
  showPicture();
}

void MenuItem::setPressedImage(const std::string& imageFile) {
  pressedImage_ = imageFile;
  showPicture();
}

void MenuItem::setEnabled(bool enabled) {
  enabled_ = enabled;
  // setPressed does not look at enabled_, so the pressed state has to be dropped here.
  if (!enabled) setPressed(false);
}

void MenuItem::setPressed(bool pressed) {
  if (pressed_ == pressed) return;
  pressed_ = pressed;
  showPicture();
}

// Does nothing for a disabled item or one without a callback, so callers need not check either.
void MenuItem::activate() {
  if (!enabled_ || !callback_) return;
  RefPtr<MenuItem> self(this);    // the callback may take the item out of the tree
  Callback callback = callback_;  // and may replace itself
  callback(this);
}

// An item without a pressed picture keeps its normal one while held.
void MenuItem::showPicture() {
  const std::string& wanted = pressed_ && !pressedImage_.empty() ? pressedImage_ : normalImage_;
  if (wanted != imageFile() || texture() == nullptr) setImage(wanted);
}

}  // namespace bw
