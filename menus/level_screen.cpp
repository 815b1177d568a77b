#include "menus/level_screen.h"

namespace brimwash {

bw::RefPtr<bw::Scene> LevelScreen::createScene() { return makeScene<LevelScreen>(); }

bool LevelScreen::init() {
  if (!GameLayer::init()) return false;
  setClassName("LevelScreen");
  return true;
}

}  // namespace brimwash
