#pragma once
// The game benchmarks' way through the menus, as a child would go: taps on pictures by name.
#include <string>

#include "desktop/node_points.h"
#include "engine/core/sprite.h"
#include "engine/testing/test_driver.h"

namespace brimwash::bench {

// Taps the first visible node showing `image`; false when none shows.
inline bool tapImage(bw::TestDriver& driver, const std::string& image) {
  for (bw::Node* node : driver.findByImage(image)) {
    if (!node->isVisible() || node->opacity() == 0) continue;
    driver.tap(worldCentre(*node));
    return true;
  }
  return false;
}

// On the vehicle selection: pages on until the vehicle shows, and taps it.
inline bool pickVehicle(bw::TestDriver& driver, bool car, int number) {
  const std::string picture = car ? "LS_Car_" + std::to_string(number) + ".png"
                                  : "LS_Bike" + std::to_string(number) + ".png";
  for (int page = 0; page < 12; ++page) {
    if (tapImage(driver, picture)) return true;
    for (bw::Node* node : driver.findByImage("Setting_Next.png")) {
      auto* sprite = dynamic_cast<bw::Sprite*>(node);
      if (sprite && !sprite->flipX() && sprite->opacity() == 255) {
        driver.tap(worldCentre(*node));
        break;
      }
    }
    driver.wait(1.0);
  }
  return false;
}

}  // namespace brimwash::bench
