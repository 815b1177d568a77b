// The category screen: the two sets, the counter reset, the locks and the fades out.
#include <gtest/gtest.h>

#include "engine/core/sprite.h"
#include "menus/main_level_screen.h"
#include "tests/menus/menus_fixture.h"

namespace brimwash::testing {
namespace {

// The cast is unchecked, so call this only while the category screen is the running scene; the
// pointer is not for use once a fade has replaced it.
MainLevelScreen* categoryOf(bw::TestDriver& driver) {
  return static_cast<MainLevelScreen*>(driver.mainLayer());
}

// Pairs an index into categoryButtons with the value isCarLevelScreen must hold after that button
// is tapped: 0 gives true, 1 gives false.
struct CategoryCase {
  int button;
  bool cars;
};

void PrintTo(const CategoryCase& c, std::ostream* os) { *os << c.button; }

class CategoryChoice : public ::testing::TestWithParam<CategoryCase> {};

TEST_P(CategoryChoice, SetsTheSetResetsThePageAndFadesToTheSelectionOnce) {
  const CategoryCase c = GetParam();
  auto driver = sceneDriver([] {
    isCarLevelScreen = false;
    // Starting away from 1 makes the later check on counter prove a reset.
    counter = 11;  // the last bike, left from an earlier visit
    return MainLevelScreen::createScene();
  });
  driver->launch();
  MainLevelScreen* screen = categoryOf(*driver);
  tapOn(*driver, screen->categoryButtons[size_t(c.button)]);
  // 1 - button is the other set's button (0 gives 1, 1 gives 0). Were this tap accepted,
  // isCarLevelScreen would flip and the sound would be counted twice.
  tapOn(*driver, screen->categoryButtons[size_t(1 - c.button)]);  // inside the 9 s lock

  EXPECT_EQ(isCarLevelScreen, c.cars);
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(countOf(driver->effectsStarted(), "PARTICLE.mp3"), 1);
  EXPECT_FALSE(bw::Stage::instance().isInTransition());
  driver->wait(0.1);  // the fade starts 0.1 s after the tap
  EXPECT_TRUE(bw::Stage::instance().isInTransition());
  driver->wait(0.5);
  EXPECT_EQ(driver->sceneName(), "LevelScreen");
  EXPECT_FALSE(bw::Stage::instance().isInTransition());
}

INSTANTIATE_TEST_SUITE_P(Sets, CategoryChoice,
                         ::testing::Values(CategoryCase{0, true}, CategoryCase{1, false}));

TEST(MainLevelScreen, BackWorksAtOnceAndASecondBackWithinTwoSecondsIsIgnored) {
  auto driver = sceneDriver(MainLevelScreen::createScene);
  driver->launch();
  MainLevelScreen* screen = categoryOf(*driver);
  tapOn(*driver, screen->backButton);
  // No time is waited between the two taps, so the single tap sound counted below shows that the
  // second was dropped.
  tapOn(*driver, screen->backButton);
  EXPECT_EQ(countOf(driver->effectsStarted(), "TapSound.mp3"), 1);
  driver->wait(1.0);
  EXPECT_EQ(driver->sceneName(), "MainScreen");
}

TEST(MainLevelScreen, BackButtonHugsTheLeftScreenEdgeOnAWideScreen) {
  auto driver = sceneDriver(MainLevelScreen::createScene, surface(1920, 1080));
  driver->launch();
  MainLevelScreen* screen = categoryOf(*driver);
  EXPECT_NEAR(screen->positionX(), 32.667f, 0.01f);
  // The button's own anchor point is taken to world coordinates, so the layer's shift checked
  // above is included in the 60.
  EXPECT_NEAR(screen->backButton->localToWorld(screen->backButton->anchorOffset()).x, 60, 0.01f);
}

TEST(MainLevelScreen, ButtonsBreatheOutOfStep) {
  auto driver = sceneDriver(MainLevelScreen::createScene);
  driver->launch();
  MainLevelScreen* screen = categoryOf(*driver);
  // Starts at full size: if neither button ever shrank, it would stay 1 and miss 0.96.
  float smallest = 1;
  bool apart = false;
  // 240 frames are four seconds at 60 a second, sampled one by one to catch the low point.
  for (int frame = 0; frame < 240; ++frame) {
    driver->advanceFrames(1);
    const float a = screen->categoryButtons[0]->scale(), b = screen->categoryButtons[1]->scale();
    smallest = std::min({smallest, a, b});
    // Latches on the first clear difference, since two scales moving out of step can still be
    // equal on some frames.
    apart = apart || std::abs(a - b) > 0.005f;
  }
  EXPECT_NEAR(smallest, 0.96f, 0.001f);
  EXPECT_TRUE(apart);
}

}  // namespace
}  // namespace brimwash::testing
