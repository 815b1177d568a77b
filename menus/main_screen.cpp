#include "menus/main_screen.h"

#include "app/effects.h"
#include "app/globals.h"
#include "app/screen_pictures.h"
#include "bridge/adbloom.h"
#include "engine/audio/audio.h"
#include "engine/core/actions.h"
#include "engine/core/asset_packs.h"
#include "engine/core/stage.h"
#include "engine/core/sprite.h"
#include "menus/main_level_screen.h"

namespace brimwash {
namespace {

constexpr const char* kBackground = "MainScreen_Backgrouns.png";
constexpr const char* kTitle = "MainScreen_Title.png";
constexpr const char* kRays = "MainScreen_Play1.png";
constexpr const char* kPlay = "MainScreen_Play.png";
constexpr const char* kCar = "MS_Car.png";
constexpr const char* kSoundOn = "MS_SoundOn.png";
constexpr const char* kSoundOff = "MS_SoundOff.png";

// A few frames: past the first, before a child can have tapped play.
constexpr float kAskAheadAfter = 0.1f;

// The pop-in every title element makes: elastic growth to full size in 0.3 s.
bw::ActionRef popIn() { return bw::easeElasticIn(bw::scaleTo(0.3f, 1.0f), 0.3f); }

// Endless breathing: down to 0.95 and back, each half in `halfSeconds`.
bw::ActionRef breathe(float halfSeconds) {
  return bw::repeatForever(
      bw::sequence({bw::scaleTo(halfSeconds, 0.95f), bw::scaleTo(halfSeconds, 1.0f)}));
}

// The buttons' press: up to 1.1 and back in 0.2 s each.
bw::ActionRef press() { return bw::sequence({bw::scaleTo(0.2f, 1.1f), bw::scaleTo(0.2f, 1.0f)}); }

}  // namespace

bw::RefPtr<bw::Scene> MainScreen::createScene() { return makeScene<MainScreen>(); }

std::vector<std::string> MainScreen::buttonPictures() { return {kPlay}; }

std::vector<std::string> MainScreen::everyFile() {
  std::vector<std::string> files = {kBackground, kTitle, kRays, kPlay, kSoundOn, kSoundOff, kCar};
  // The launch's music, the tap's sound, and a tap on play's sparkle (the first activity's, with
  // its picture) and sound.
  files.insert(files.end(), {"MUSIC.mp3", "TapSound.mp3", toolCompleteParticleFor(1),
                             "particle_star.png", "PARTICLE.mp3"});
  return files;
}

std::vector<std::string> MainScreen::pictureNames() {
  return {kBackground, kTitle, kRays, kPlay, music ? kSoundOn : kSoundOff, kCar};
}

bool MainScreen::init() {
  if (!GameLayer::init()) return false;
  setClassName("MainScreen");

  Adbloom::hideRectangleBanner();
  Adbloom::hideBannerAds();
  Adbloom::hideIconAd();

  addBackKeyHandler();
  addTouchHandlers(true);
  buildSprites();

  if (!music) {
    soundButton->setImage(kSoundOff);
    bw::Audio::shared().setBackgroundMusicVolume(0);  // the track keeps playing, silently
  }
  // Once the first frame is up (the launch waits for it), the category's pictures get ready
  // while the title shows: in the browser they are fetched first, in the pack after the title's.
  runAction(bw::sequence({
      bw::delay(kAskAheadAfter),
      bw::callback([this] {
        bw::AssetPacks::current().fetch(MainLevelScreen::pictureNames());
        whenCategoryHere(
            [] { prefetchScreen("MainLevelScreen", MainLevelScreen::pictureNames()); });
      }),
  }));
  centreOnScreen();
  return true;
}

void MainScreen::buildSprites() {
  bgSprite = createSprite(this, kBackground, {650, 384}, 0);
  guardSprite = bgSprite;

  titleSprite = createSprite(this, kTitle, {367, 601}, 3);
  titleSprite->setScale(0);
  titleSprite->runAction(popIn());
  titleSprite->runAction(breathe(0.5f));

  const bw::Size title = titleSprite->contentSize();
  const bw::Vec2 raysAt{title.width / 2, title.height / 2 - 40};
  bw::Sprite* rays = createSprite(titleSprite, kRays, raysAt, -1);
  rays->runAction(bw::repeatForever(bw::rotateBy(3.5f, 360)));

  playButton = createSprite(this, kPlay, {225, 332}, 3);
  playButton->setScale(0.5f);
  playButton->runAction(popIn());
  playButton->runAction(breathe(0.8f));

  soundButton = createSprite(this, kSoundOn, {293, 137}, 3);
  createSprite(this, kCar, {831, 242}, 0);
}

bool MainScreen::touchBegan(const bw::Touch&) {
  if (leaving_ || isTouchLocked()) return false;
  if (hitTest(playButton)) {
    playTapped();
  } else if (hitTest(soundButton)) {
    soundTapped();
  }
  return true;
}

void MainScreen::playTapped() {
  TapSound();
  AddParticle(this, playButton->position(), false, true, 1000, true);
  playButton->runAction(bw::sequence({
      press(),
      bw::callback([this] {
        whenCategoryHere(
            [] { bw::Stage::instance().replaceScene(MainLevelScreen::createScene()); });
      }),
  }));
  Touch_Method(10);  // nothing else may act before the scene changes
  leaving_ = true;   // nor after the lock, while the category's pictures are still coming
}

void MainScreen::whenCategoryHere(std::function<void()> then) {
  whenHere([] { return bw::AssetPacks::current().here(MainLevelScreen::pictureNames()); },
           "title: waiting for the pictures of MainLevelScreen", std::move(then));
}

void MainScreen::soundTapped() {
  TapSound();
  soundButton->runAction(press());
  Touch_Method(0.4f);
  music = !music;
  bw::Audio::shared().setBackgroundMusicVolume(music ? BgVolume : 0);
  soundButton->setImage(music ? kSoundOn : kSoundOff);
}

void MainScreen::touchEnded(const bw::Touch&) { logTouchEnd(touchPoint); }

void MainScreen::touchCancelled(const bw::Touch&) { logTouchCancelled(); }

}  // namespace brimwash
