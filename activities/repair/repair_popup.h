#pragma once
// The shape the repair's three close-ups share (BatteryPopup, BonetPopup, BulbPopup). A close-up
// is a layer the repair adds to itself (z-order 100, tag 100) and grows in; it closes itself and
// hands back to the repair with PanelCome.
//
// Its creation frame, in order:
//   1. the layer's own set-up (initPopup);
//   2. the back-key listener (it does nothing) and a touch listener that does not swallow: the
//      repair underneath ignores touches while a close-up is its child;
//   3. guardSprite, a full-screen dark overlay at (650, 384) under everything else; while it
//      runs any action the close-up refuses new touches and ignores moves and ends;
//   4. the close-up's own content, with its hint layers (addHintLayers);
//   5. last, shiftDown: the layer shows `shift` points lower on the screen (100, the bonnet
//      140) while the overlay is raised to match, so it still covers the screen. Touch points
//      come in the layer's own space, so hit tests match what is drawn.
//
// One finger at a time, as in the repair itself: what a touch picks up belongs to that finger,
// and only its moves drag it and only its end lets go of it (dropHeld); other fingers' moves
// change nothing and their ends only log. Touch end logs the point rounded to whole numbers;
// under the lock nothing happens. Touch cancel only logs "touch cancelled": whatever is held stays
// held, and the next touch to begin takes it over and carries it on.
#include "activities/repair/popup_table.h"
#include "app/scene_frame.h"
#include "engine/core/geometry.h"

namespace brimwash {

class HintAnimation;

class RepairPopup : public GameLayer {
 public:
  static constexpr int kArrowCount = 20;

  // The tapping hand (z-order 80) and the arrows, one per place to point at (z-order 20).
  HintAnimation* hint = nullptr;
  HintAnimation* arrowHints[kArrowCount] = {};

  // Refused under the lock; otherwise claimed, and whatever it picks up is its finger's.
  bool touchBegan(const bw::Touch& touch) override;
  void touchMoved(const bw::Touch& touch) override;
  void touchEnded(const bw::Touch& touch) override;
  void touchCancelled(const bw::Touch& touch) override;

  // Parks the tapping hand, its arrow and all twenty arrows.
  void HideAllArrowHint();
  // Shows the arrows for tool or cable `index`; each close-up says where.
  virtual void ShowHint(int index) {}
  // Another back-key listener, doing nothing like the first.
  void Enable_Keyback();
  // Kept for the close-ups' common interface; does nothing.
  void ToolsEntry(int index) {}

 protected:
  // Steps 1 to 3 of the creation frame; false when the layer's set-up fails.
  bool initPopup(const char* className, const char* overlayPicture);
  void addHintLayers();
  // Step 5.
  void shiftDown(float shift);
  // Shrinks and removes the close-up and, when it sits on the repair, calls its
  // PanelCome(panelIndex).
  void closePopup(int panelIndex);
  // A new touch at touchPoint: picks up, or presses, what lies under it.
  virtual void pickUpOrPress() = 0;
  // Whether a tool or cable is held.
  virtual bool isHolding() const = 0;
  // The holding finger moved to touchPoint.
  virtual void moveHeld() = 0;
  // The holding finger lifted short of the target.
  virtual void dropHeld() = 0;

 private:
  // Whether `touch` is the finger that holds what is held.
  bool isHeldBy(const bw::Touch& touch) const;

  // The finger that picked up what is held; kNextFinger after a cancel, for the next touch.
  static constexpr int kNextFinger = -1;
  int holdingFinger_ = kNextFinger;
};

// A table point as the engine's point.
inline bw::Vec2 vec(PopupPoint p) { return {p.x, p.y}; }

}  // namespace brimwash
