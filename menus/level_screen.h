#pragma once
// The vehicle selection: one vehicle of the chosen set per page, with arrows and lock badges.
#include "app/scene_frame.h"

namespace brimwash {

class LevelScreen : public GameLayer {
 public:
  static bw::RefPtr<bw::Scene> createScene();
  bool init() override;
};

}  // namespace brimwash
