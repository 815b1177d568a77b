// The loading screen: its ads, the 6 s fill and the hand-over to the next step of the chain.
#include <gtest/gtest.h>

#include "engine/widgets/progress_bar.h"
#include "menus/loading_screen.h"
#include "tests/menus/menus_fixture.h"

namespace brimwash::testing {
namespace {

// One hand-over of the chain: the WhichLevel the screen starts with, the value it must leave
// behind and the screen that must then be on show.
struct HandOverCase {
  int from;
  int to;
  const char* screen;
};

void PrintTo(const HandOverCase& c, std::ostream* os) { *os << c.from; }

class HandOver : public ::testing::TestWithParam<HandOverCase> {};

TEST_P(HandOver, AfterSixSecondsTheNextStepOpens) {
  const HandOverCase c = GetParam();
  auto driver = sceneDriver([c] {
    WhichLevel = c.from;
    return Loading_Screen::createScene();
  });
  driver->launch();
  auto* bar = static_cast<Loading_Screen*>(driver->mainLayer())->progressBar;
  driver->wait(3);
  // The bar fills evenly, so 3 s of the 6 s fill stand at 50 percent.
  EXPECT_NEAR(bar->percentage(), 50, 0.5f);
  // This brings the total to 5.95 s, just short of the fill, so neither the scene nor WhichLevel
  // may have changed yet.
  driver->wait(2.95);
  EXPECT_EQ(driver->sceneName(), "Loading_Screen");
  EXPECT_EQ(WhichLevel, c.from);

  driver->wait(0.05);
  EXPECT_EQ(WhichLevel, c.to);
  EXPECT_EQ(screenName(*driver), c.screen);
  // The logged number is always one above the start, even where the chain wraps: from 6 the line
  // says 7 while WhichLevel ends at 0.
  EXPECT_TRUE(driver->hasLogLine("WhichLevel==" + std::to_string(c.from + 1)));
}

INSTANTIATE_TEST_SUITE_P(Chain, HandOver,
                         ::testing::Values(HandOverCase{1, 2, "Repairing"},
                                           HandOverCase{6, 0, "LevelScreen"}),
                         [](const auto& testInfo) {
                           return "From" + std::to_string(testInfo.param.from);
                         });

TEST(Loading_Screen, TouchesAndTheBackKeyChangeNothing) {
  auto driver = sceneDriver([] {
    WhichLevel = 2;
    return Loading_Screen::createScene();
  });
  driver->launch();
  // Five rounds of 1 s stay below the 6 s fill, so a change of scene here could only come from a
  // tap or the back key.
  for (int i = 0; i < 5; ++i) {
    driver->tap({650, 384});
    driver->pressBack();
    driver->wait(1);
  }
  EXPECT_EQ(driver->sceneName(), "Loading_Screen");
  EXPECT_EQ(WhichLevel, 2);
  EXPECT_TRUE(driver->effectsStarted().empty());
}

}  // namespace
}  // namespace brimwash::testing
