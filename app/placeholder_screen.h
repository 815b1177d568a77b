#pragma once
// What an activity index opens until the activity itself is built: a plain layer naming the
// activity and carrying its settings panel. A tap finishes the "activity" (OpenSettingPanel), so
// the whole chain can be walked from the title screen.
#include <string>

#include "app/chain_table.h"
#include "app/scene_frame.h"

namespace brimwash {

class SettingPanel;

class PlaceholderScreen : public GameLayer {
 public:
  // A scene standing in for the screen of a chain index (app/chain_table.h).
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

}  // namespace brimwash
