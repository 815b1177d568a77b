#pragma once
// The repair, second activity of the chain: the chosen vehicle built from its part pictures,
// with damage that seven tools wear away phase by phase, and for cars three close-ups (bulb,
// bonnet, battery) opened as child layers of this screen.
#include "app/scene_frame.h"
#include "engine/core/ref.h"
#include "engine/core/scene.h"

namespace brimwash {

class Repairing : public GameLayer {
 public:
  static bw::RefPtr<bw::Scene> createScene();

  // The phase switch the close-ups call when they close: 6 opens the battery close-up after
  // 1 s, 7 ends the repair, any other value offers tool index + 1.
  void PanelCome(int index);
};

}  // namespace brimwash
