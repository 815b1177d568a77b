// The chain table is complete: every step opens a screen of its own name, has a player (a
// placeholder's is its tap) and a set of pictures from the generator (a placeholder's picture
// until the screen is built), and every other table names only screens of the chain.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "activities/players.h"
#include "app/chain_table.h"
#include "app/router.h"
#include "desktop/app_entry.h"
#include "engine/core/scene.h"
#include "engine/testing/test_driver.h"
#include "tools/artgen/pictures.h"

namespace brimwash {
namespace {

// The screen a scene shows: its main layer's class, or the screen a placeholder stands for.
std::string screenOf(const bw::Scene& scene) {
  for (const bw::RefPtr<bw::Node>& child : scene.children()) {
    if (child->className().empty()) continue;
    return child->className() == "PlaceholderScreen" ? child->name() : child->className();
  }
  return {};
}

bool isGenerated(const std::string& picture) {
  for (const artgen::Picture& p : artgen::pictureList())
    if (p.name == picture) return true;
  return false;
}

TEST(ChainTable, EveryStepHasAScreenAPlayerAndItsPictures) {
  bw::TestDriver driver(createApplication);  // a fresh engine and the host the screens call
  driver.launch();
  std::set<std::string> names;
  for (int i = 0; i < kChainLength; ++i) {
    const ChainStep& step = kChain[i];
    SCOPED_TRACE(step.screen);
    EXPECT_EQ(step.index, i);
    EXPECT_TRUE(names.insert(step.screen).second) << "named twice";

    const bw::RefPtr<bw::Scene> scene = sceneForChainIndex(i);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(screenOf(*scene), step.screen);

    const bool built = isScreenBuilt(step.screen);
    // The vehicle selection starts the chain; the activities after it are played.
    if (i >= 1) {
      EXPECT_NE(playerFor(built ? step.screen : "PlaceholderScreen"), nullptr);
    }
    EXPECT_EQ(artgen::picturesOf(step.screen) != nullptr, built)
        << "a built screen draws its own pictures, a placeholder shows its title";
    if (!built) {
      EXPECT_TRUE(isGenerated(placeholderPictureName(step.screen)));
    }
  }
}

// What a table keyed by the chain must be to build (the router's, the players', artgen's hold
// themselves to followsChain in a static_assert): rows made from the chain, then spoilt.
TEST(ChainTable, OnlyATableThatFollowsTheChainBuilds) {
  struct Row {
    const char* screen;
  };
  std::vector<Row> chain;
  for (const ChainStep& step : kChain) chain.push_back({step.screen});
  const auto spoilt = [&](auto change) {
    std::vector<Row> rows = chain;
    change(rows);
    return rows;
  };
  const auto activities = spoilt([](std::vector<Row>& rows) { rows.erase(rows.begin()); });
  struct Case {
    const char* what;
    std::vector<Row> rows;
    int first;
    bool follows;
  } cases[] = {
      {"every step in order", chain, 0, true},
      {"every activity in order", activities, 1, true},
      {"every step, read as activities", chain, 1, false},
      {"the last row missing", spoilt([](auto& rows) { rows.pop_back(); }), 0, false},
      {"a row too many", spoilt([](auto& rows) { rows.push_back(rows.back()); }), 0, false},
      {"a misspelt row", spoilt([](auto& rows) { rows[2].screen = "Repairng"; }), 0, false},
      {"two rows swapped", spoilt([](auto& rows) { std::swap(rows[1], rows[2]); }), 0, false},
      {"a negative first step", chain, -1, false},
  };
  for (const Case& c : cases) EXPECT_EQ(followsChain(c.rows, c.first), c.follows) << c.what;
}

TEST(ChainTable, PlayersAndPictureSetsNameScreensOfTheChain) {
  for (const PlayerEntry& entry : playerTable()) {
    EXPECT_NE(chainStepOf(entry.screen), nullptr) << entry.screen;
    if (entry.play != playPlaceholder) {
      EXPECT_TRUE(isScreenBuilt(entry.screen)) << entry.screen << " has a player but no screen";
    }
  }
  for (const artgen::ScreenPictures& set : artgen::screenPictureSets())
    EXPECT_NE(chainStepOf(set.screen), nullptr) << set.screen;
}

}  // namespace
}  // namespace brimwash
