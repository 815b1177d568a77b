#pragma once
// Helpers for the menus' tests: the whole game headless, or one screen run as the game runs it
// (tests/app/game_fixture.h's SceneApp); taps on nodes found in the tree; the host calls made.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/globals.h"
#include "desktop/app_entry.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/storage/settings_store.h"
#include "engine/testing/test_driver.h"
#include "tests/app/game_fixture.h"

namespace brimwash::testing {

inline bw::DriverOptions surface(int width = 1300, int height = 768) {
  bw::DriverOptions options;
  options.surfaceWidth = width;
  options.surfaceHeight = height;
  options.assetsDir = BW_TEST_ASSETS;
  return options;
}

// Every vehicle unlocked, as the first start leaves the store.
inline void unlockAllVehicles() {
  bw::SettingsStore& store = bw::SettingsStore::shared();
  store.setBool(kIsFirstTimeKey, true);
  for (int n = 1; n <= kUnlockFlagCount; ++n) store.setBool(watchAdLevelKey(n), true);
}

// A driver for one screen (not launched yet: flags may still be changed).
inline std::unique_ptr<bw::TestDriver> sceneDriver(SceneMaker make,
                                                   bw::DriverOptions options = surface()) {
  auto driver = std::make_unique<bw::TestDriver>(sceneApp(std::move(make)), options);
  unlockAllVehicles();
  return driver;
}

// A driver for the whole game as the brimwash runner plays it (not launched yet).
inline std::unique_ptr<bw::TestDriver> gameDriver(bw::DriverOptions options = surface()) {
  return std::make_unique<bw::TestDriver>([] { return createApplication(); }, options);
}

// The centre of a node's box, in world points (where a finger lands on it).
inline bw::Vec2 centreOf(const bw::Node* node) {
  const bw::Rect box = node->boundingBox();
  const bw::Vec2 centre{box.midX(), box.midY()};
  return node->parent() ? node->parent()->localToWorld(centre) : centre;
}

inline void tapOn(bw::TestDriver& driver, const bw::Node* node) { driver.tap(centreOf(node)); }

// The host calls since the log was last cleared, as "method args" ("showRectangleBanner [4]").
inline std::vector<std::string> hostCalls(const bw::TestDriver& driver) {
  std::vector<std::string> calls;
  for (const std::string& line : driver.logLines()) {
    if (!line.starts_with("host: ")) continue;
    const size_t space = line.find(' ', 6);
    const size_t dot = line.rfind('.', space);
    const size_t sigEnd = line.find(' ', space + 1);
    calls.push_back(line.substr(dot + 1, space - dot - 1) + " " + line.substr(sigEnd + 1));
  }
  return calls;
}

inline int countOf(const std::vector<std::string>& list, const std::string& item) {
  return int(std::count(list.begin(), list.end(), item));
}

// The screen on show: the class of the main layer, or the activity a placeholder stands for.
inline std::string screenName(const bw::TestDriver& driver) {
  const bw::Node* layer = driver.mainLayer();
  if (layer && layer->className() == "PlaceholderScreen") return layer->name();
  return driver.sceneName();
}

}  // namespace brimwash::testing
