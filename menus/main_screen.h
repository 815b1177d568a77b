#pragma once
// The title screen: the game's name, the play button and the rotating rays.
#include "app/scene_frame.h"

namespace brimwash {

class MainScreen : public GameLayer {
 public:
  static bw::RefPtr<bw::Scene> createScene();
  bool init() override;
};

}  // namespace brimwash
