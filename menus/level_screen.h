#pragma once
// The vehicle selection: the vehicles of the chosen set one per page, with arrows to page
// through them. Tapping the shown vehicle picks it and starts the activity chain at the jigsaw;
// a vehicle whose stored "WatchAdLevel<n>" flag is false carries a lock badge, and tapping it
// opens the watch-video popup instead, whose reward unlocks it.
#include <array>
#include <cstdint>

#include "app/scene_frame.h"

namespace bw {
class Sprite;
}

namespace brimwash {

class LevelScreen : public GameLayer {
 public:
  static constexpr int kCarCount = 10;
  static constexpr int kBikeCount = 11;
  // The tag of the watch-video popup on this layer.
  static constexpr int kWatchAdPopupTag = 1212;
  // An arrow is usable only at full opacity; 150 marks it dimmed at an end of the set.
  static constexpr uint8_t kArrowEnabled = 255;
  static constexpr uint8_t kArrowDimmed = 150;

  static bw::RefPtr<bw::Scene> createScene();

  bool init() override;
  bool touchBegan(const bw::Touch& touch) override;
  void touchEnded(const bw::Touch& touch) override;
  void touchCancelled(const bw::Touch& touch) override;

  // The reward poll, run every frame from the moment the popup opened: once the host has stored
  // "WatchAdShowSuccessFully" true, clears it, unlocks vehicle pendingUnlock for good and
  // removes the popup.
  void WatchAdCallBack();

  // The last vehicle number of the set isCarLevelScreen chooses.
  static int lastVehicle();

  bw::Sprite* bgSprite = nullptr;
  bw::Sprite* backButton = nullptr;
  bw::Sprite* nextArrow = nullptr;
  bw::Sprite* prevArrow = nullptr;
  // Indexed by vehicle number 1 to 11; slot 0, and slot 11 in the car set, stay empty.
  std::array<bw::Sprite*, kBikeCount + 1> vehicles{};
  // Each vehicle's lock badge (a child of the vehicle), same indexing.
  std::array<bw::Sprite*, kBikeCount + 1> locks{};
  // The locked vehicle whose popup is open.
  int pendingUnlock = 0;

 private:
  void buildSprites();
  void buildVehicles();
  void showCurrentPage();
  // Has the picture loader get the jigsaw of the vehicle shown (counter) ready, in place of
  // whatever it held.
  static void prefetchShownJigsaw();
  // Pages by +1 or -1.
  void turnPage(int step);
  void backTapped();
  void vehicleTapped(int n);
  void openWatchAdPopup(int n);
  void pickVehicle(int n);
};

}  // namespace brimwash
