#include "app/brimwash_app.h"

#include "app/design_fit.h"
#include "app/effects.h"
#include "app/globals.h"
#include "app/router.h"
#include "app/setting_panel.h"
#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/stage.h"
#include "engine/storage/settings_store.h"

namespace brimwash {

bw::SurfaceAttributes BrimwashApp::surfaceAttributes() const {
  bw::SurfaceAttributes attributes;
  attributes.redBits = attributes.greenBits = attributes.blueBits = attributes.alphaBits = 8;
  attributes.depthBits = 24;
  attributes.stencilBits = 8;
  attributes.samples = 0;
  return attributes;
}

namespace {

// Left for the host, which reads them; the game never does.
void writeHostSettings() {
  bw::SettingsStore& store = bw::SettingsStore::shared();
  store.setFloat(kAdScaleRatioKey, 1.0f);
  store.flush();
  store.setBool(kIsAdLoadedKey, false);
  store.flush();
}

// The very first start unlocks every vehicle; later starts write nothing, so a flag the host
// has changed stays as it is.
void unlockVehiclesOnFirstStart() {
  bw::SettingsStore& store = bw::SettingsStore::shared();
  if (store.getBool(kIsFirstTimeKey)) return;
  store.setBool(kIsFirstTimeKey, true);
  for (int n = 1; n <= kUnlockFlagCount; ++n) store.setBool(watchAdLevelKey(n), true);
  store.flush();
}

// Without the pictures of the buttons that lead on, a child is stuck at a screen with nothing
// on it to say why: a broken install is said once, in the log, with where the game looked.
void checkChainButtons() {
  std::string missing;
  for (const std::vector<std::string>& names :
       {menuButtonPictures(), SettingPanel::buttonPictures()}) {
    for (const std::string& name : names) {
      if (!bw::fileExists(name)) missing += (missing.empty() ? "" : ", ") + name;
    }
  }
  if (missing.empty()) return;
  bw::log("broken install: the buttons' pictures " + missing + " are missing (looked in " +
          bw::assetPlaces() + "); the game cannot be played past them");
}

}  // namespace

std::vector<std::string> BrimwashApp::firstScreenPictures() const { return titleScreenPictures(); }

// The platform has made the view and runs frames of 1/60 s without on-screen statistics, so the
// launch starts with the fit.
bool BrimwashApp::applicationDidLaunch() {
  applyDesignFit();
  checkChainButtons();
  PlayBackgroundMusic("MUSIC.mp3", BgVolume);
  writeHostSettings();

  bw::Audio& audio = bw::Audio::shared();
  audio.setBackgroundMusicVolume(BgVolume);
  audio.setEffectsVolume(kEffectsVolume);

  unlockVehiclesOnFirstStart();
  bw::Stage::instance().startScene(titleScene());
  return true;
}

// Every platform comes here when the app leaves the screen: the touches in progress end with a
// cancel, since no up will come for a finger lifted while the app was away.
void BrimwashApp::applicationDidEnterBackground() {
  bw::Stage::instance().cancelAllTouches();
  bw::Stage::instance().stopFrameLoop();
}

void BrimwashApp::applicationWillEnterForeground() { bw::Stage::instance().startFrameLoop(); }

}  // namespace brimwash
