#include "menus/main_screen.h"

namespace brimwash {

bw::RefPtr<bw::Scene> MainScreen::createScene() { return makeScene<MainScreen>(); }

bool MainScreen::init() {
  if (!GameLayer::init()) return false;
  setClassName("MainScreen");
  return true;
}

}  // namespace brimwash
