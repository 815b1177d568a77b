// The title screen: the title's entry, play leading to the category screen once, the sound switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/sprite.h"
#include "menus/main_screen.h"
#include "tests/menus/menus_fixture.h"

namespace brimwash::testing {
namespace {

MainScreen* titleOf(bw::TestDriver& driver) { return static_cast<MainScreen*>(driver.mainLayer()); }

TEST(MainScreen, TitlePopsInThenBreathesWhileItsRaysTurn) {
  auto driver = sceneDriver(MainScreen::createScene);
  driver->launch();
  MainScreen* screen = titleOf(*driver);
  ASSERT_EQ(driver->sceneName(), "MainScreen");
  // Read before any time has passed: the title starts from nothing and the play button from half
  // its size.
  EXPECT_FLOAT_EQ(screen->titleSprite->scale(), 0);
  EXPECT_FLOAT_EQ(screen->playButton->scale(), 0.5f);

  bw::Node* rays = driver->firstByImage("MainScreen_Play1.png");
  // An assertion rather than an expectation, because the next lines dereference the pointer.
  ASSERT_NE(rays, nullptr);
  EXPECT_EQ(rays->parent(), screen->titleSprite);
  EXPECT_EQ(rays->localZOrder(), -1);

  // Breathing swings between 0.95 and 1 once the entry is over.
  float smallest = 1, largest = 0;
  for (int frame = 0; frame < 120; ++frame) {
    driver->advanceFrames(1);
    // The first 30 frames, half a second, belong to the entry. Its scale climbs from 0 and would
    // otherwise become the smallest value.
    if (frame < 30) continue;
    smallest = std::min(smallest, screen->titleSprite->scale());
    largest = std::max(largest, screen->titleSprite->scale());
  }
  EXPECT_NEAR(smallest, 0.95f, 0.01f);
  EXPECT_NEAR(largest, 1.0f, 0.01f);
  // 120 frames make 2 s, so the rays stand at 360 * 2 / 3.5 = 205.7 degrees. The fmod drops whole
  // turns, and the tolerance of 1 degree absorbs frame rounding.
  EXPECT_NEAR(std::fmod(rays->rotation(), 360.0f), 360.0f * 2 / 3.5f, 1.0f);  // 2 s of 3.5 s turns
}

TEST(MainScreen, PlayActsOnceAndOpensTheCategoryScreen) {
  auto driver = sceneDriver(MainScreen::createScene);
  driver->launch();
  MainScreen* screen = titleOf(*driver);
  tapOn(*driver, screen->playButton);
  driver->wait(0.2);
  tapOn(*driver, screen->playButton);  // within the 10 s lock
  // Half a second after the first tap the category screen must already be on show, well before the
  // 10 s lock would end.
  driver->wait(0.3);

  EXPECT_EQ(driver->sceneName(), "MainLevelScreen");
  const auto sounds = driver->effectsStarted();
  EXPECT_EQ(countOf(sounds, "TapSound.mp3"), 1);
  // The play button starts two different effects per accepted tap, so each is counted on its own.
  EXPECT_EQ(countOf(sounds, "PARTICLE.mp3"), 1);
}

TEST(MainScreen, SoundSwitchActsOncePerLockAndMutesOnlyTheMusic) {
  auto driver = sceneDriver(MainScreen::createScene);
  driver->launch();
  MainScreen* screen = titleOf(*driver);

  tapOn(*driver, screen->soundButton);
  driver->wait(0.2);
  tapOn(*driver, screen->soundButton);  // refused: inside the 0.4 s lock
  EXPECT_FALSE(music);
  EXPECT_EQ(screen->soundButton->imageFile(), "MS_SoundOff.png");
  EXPECT_FLOAT_EQ(driver->recording().musicVolume(), 0);

  // Now 0.6 s after the accepted tap, beyond its 0.4 s lock. The refused tap at 0.2 s must not
  // have extended it.
  driver->wait(0.4);
  tapOn(*driver, screen->soundButton);
  EXPECT_TRUE(music);
  EXPECT_EQ(screen->soundButton->imageFile(), "MS_SoundOn.png");
  EXPECT_FLOAT_EQ(driver->recording().musicVolume(), BgVolume);
  // Three taps, two accepted. The second sound belongs to the tap made while the music was off.
  EXPECT_EQ(countOf(driver->effectsStarted(), "TapSound.mp3"), 2);  // effects play while muted
}

TEST(MainScreen, BuiltWithTheMusicOffShowsTheSwitchOffAndKeepsTheTrackSilent) {
  auto driver = sceneDriver([] {
    // Set before createScene, since the switch picks its image and the track its volume as the
    // screen is built.
    music = false;
    return MainScreen::createScene();
  });
  driver->launch();
  EXPECT_EQ(titleOf(*driver)->soundButton->imageFile(), "MS_SoundOff.png");
  EXPECT_FLOAT_EQ(driver->recording().musicVolume(), 0);
}

}  // namespace
}  // namespace brimwash::testing
