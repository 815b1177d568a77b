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
  // A scene for an activity's chain index (2 to 6 are not built yet).
  static bw::RefPtr<bw::Scene> createScene(int index);

  explicit PlaceholderScreen(int index);

  bool init() override;
  bool touchBegan(const bw::Touch& touch) override;

  // The activity this stands in for, e.g. "Cleaning".
  const std::string& activityName() const { return activityName_; }
  int chainIndex() const { return index_; }

 private:
  int index_ = 0;
  std::string activityName_;
  bool finished_ = false;
  SettingPanel* settingPanel = nullptr;
};

// The screen class of a chain index ("LevelScreen" for 0, then "JIgSaw", "Repairing",
// "Cleaning", "PetrolView", "V1Tracing", "RacingView"), "" for any other.
const char* chainSceneName(int index);

}  // namespace brimwash
