#pragma once
// What an activity index opens until the activity itself is built: a plain layer naming the
// activity and carrying its settings panel. A tap finishes the "activity" (OpenSettingPanel), so
// the whole chain can be walked from the title screen.
#include <string>

#include "app/scene_frame.h"

namespace brimwash {

class SettingPanel;

class PlaceholderScreen : public GameLayer {
 public:
  // Stands in for the title screen: a tap leads to the vehicle selection.
  static constexpr int kTitleIndex = -1;

  // A scene for a chain index (0 to 6) or kTitleIndex. Index 0 (the vehicle selection) picks
  // the first car on a tap; 1 to 6 finish their activity.
  static bw::RefPtr<bw::Scene> createScene(int index);

  explicit PlaceholderScreen(int index);

  bool init() override;
  bool touchBegan(const bw::Touch& touch) override;

  // The activity this stands in for, e.g. "Cleaning".
  const std::string& activityName() const { return activityName_; }
  int chainIndex() const { return index_; }

 private:
  // What a tap does: the title opens the vehicle selection, the selection picks a car, an
  // activity shows the panel's next button (without a panel it moves the chain on itself).
  void finish();

  int index_ = 0;
  std::string activityName_;
  bool finished_ = false;
  SettingPanel* panel_ = nullptr;  // null until the menus provide the panel
};

// The screen class of a chain index ("LevelScreen" for 0, then "JIgSaw", "Repairing",
// "Cleaning", "PetrolView", "V1Tracing", "RacingView"; "MainScreen" for kTitleIndex), "" for
// any other.
const char* chainSceneName(int index);

}  // namespace brimwash
