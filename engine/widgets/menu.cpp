/*
 * Follows one finger from the item it began on to the lift that may activate that item. tracked_
 * carries the state: touchBegan sets it, touchEnded and touchCancelled empty it, and trackedTouch_
 * counts only while it is set. Disabling the menu or leaving the scene goes through
 * touchCancelled, so the item does not stay pressed.
 */
#include "engine/widgets/menu.h"

#include <utility>

#include "engine/widgets/widget_tree.h"

namespace bw {
namespace {

bool takesTouchAt(const MenuItem& item, Vec2 world) {
  return item.isEnabled() && isShownInTree(item) && boundingBoxHits(item, world) &&
         isInsideAncestorClips(item, world);
}

}  // namespace

Menu::Menu() : listener_(TouchListener::create()) {
  listener_->setSwallowTouches(true);
  listener_->onBegan = [this](const Touch& t) { return touchBegan(t); };
  listener_->onMoved = [this](const Touch& t) { touchMoved(t); };
  listener_->onEnded = [this](const Touch& t) { touchEnded(t); };
  listener_->onCancelled = [this](const Touch&) { touchCancelled(); };
}

RefPtr<Menu> Menu::create(const std::vector<RefPtr<MenuItem>>& items) {
  RefPtr<Menu> menu(new Menu);
  for (const RefPtr<MenuItem>& item : items) menu->addItem(item);
  return menu;
}

void Menu::addItem(RefPtr<MenuItem> item) { addChild(std::move(item)); }

void Menu::addItem(RefPtr<MenuItem> item, int z) { addChild(std::move(item), z); }

void Menu::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) touchCancelled();
}

// Walks the children from last to first to meet the topmost one first. An item that cannot take
// the touch, such as a disabled one, does not block an item beneath it.
MenuItem* Menu::itemAt(Vec2 world) const {
  const auto& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    auto* item = dynamic_cast<MenuItem*>(it->get());
    if (item != nullptr && takesTouchAt(*item, world)) return item;
  }
  return nullptr;
}

bool Menu::touchBegan(const Touch& touch) {
  // A new touch with the tracked id means the old one ended unseen.
  if (tracked_ && touch.id == trackedTouch_) touchCancelled();
  // One finger at a time: a second finger is not claimed while the first is on an item.
  if (!enabled_ || tracked_ || !isShownInTree(*this)) return false;
  tracked_ = itemAt(touch.location);
  if (!tracked_) return false;
  trackedTouch_ = touch.id;
  tracked_->setPressed(true);
  return true;
}

void Menu::onEnter() {
  Node::onEnter();
  if (listener_->node() == nullptr) addTouchListener(listener_);  // again after a cleanup
}

void Menu::onExit() {
  touchCancelled();
  Node::onExit();
}

// Asks for the topmost item again, so sliding onto an overlapping item also releases the picture.
void Menu::touchMoved(const Touch& touch) {
  if (tracked_ && touch.id == trackedTouch_)
    tracked_->setPressed(itemAt(touch.location) == tracked_.get());
}

void Menu::touchEnded(const Touch& touch) {
  if (touch.id != trackedTouch_) return;
  // Emptied before the callback can run, so a callback that disables or removes the menu finds
  // nothing to cancel.
  RefPtr<MenuItem> item = std::exchange(tracked_, nullptr);
  if (!item) return;
  item->setPressed(false);
  // Comes last because the callback may drop the menu; no member is read after it.
  if (itemAt(touch.location) == item.get()) item->activate();
}

void Menu::touchCancelled() {
  if (RefPtr<MenuItem> item = std::exchange(tracked_, nullptr)) item->setPressed(false);
}

}  // namespace bw
