#include "engine/platform/platform.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/stage.h"
#include "engine/core/trace.h"
#include "engine/storage/settings_store.h"

namespace bw {

Platform::Platform(const PlatformSetup& setup, Surface* surface) : surface_(surface) {
  Stage& stage = Stage::instance();
  stage.reset();
  setViewSize(setup.viewWidth, setup.viewHeight);
  setAssetDirs(setup.assetDirs);
  setWritableDir(setup.writableDir);

  Audio& audio = Audio::shared();
  audio.reset();
  audio.setPathResolver([](const std::string& file) {
    std::string path = fullPathForAsset(file);
    return path.empty() ? file : path;
  });

  SettingsStore& store = SettingsStore::shared();
  store.reset();
  if (setup.keepsSettings) store.open(writableDir() + SettingsStore::kFileName);

  // The engine sets the trace time from its own frame count; the hook puts the platform's time
  // back, so events of a frame after a stay in the background carry the time they happened at.
  stage.setFrameHook([this](double) { setClock(); });
  setClock();
}

Platform::~Platform() {
  // The scenes go first (their layers may still talk to the app), then the app, then the engine.
  lastScene_ = nullptr;
  // With lastScene_ already let go, this reset does not leave a scene alive through the platform's
  // own reference. The second reset below clears whatever the app's destructor leaves in the
  // stage.
  Stage::instance().reset();
  app_.reset();
  Stage::instance().reset();
  Audio::shared().reset();
  SettingsStore::shared().reset();
  setAssetDirs({});
  setWritableDir({});
  setTraceTime(0);
}

void Platform::setViewSize(int widthPixels, int heightPixels) {
  Stage::instance().setViewSize(float(widthPixels), float(heightPixels));
}

void Platform::launch(std::unique_ptr<Application> app) {
  if (app_) {
    log("platform: launch called twice; the app is already running");
    return;
  }
  app_ = std::move(app);
  if (!app_) {
    log("platform: there is no app to launch");
    return;
  }
  app_->applicationDidLaunch();
  noticeSceneChange();
}

// The one background gate: a game off the screen hears no touch and no key, whichever backend
// brings them (a device may still deliver input queued while the app was leaving).
void Platform::touch(TouchPhase phase, int finger, Vec2 viewPixel) {
  if (background_) return;
  if (inputObserver_) inputObserver_->touched(phase, finger, viewPixel);
  Stage::instance().dispatchTouch(phase, finger, viewPixel.x, viewPixel.y);
  noticeSceneChange();
}

void Platform::back() {
  if (background_) return;
  if (inputObserver_) inputObserver_->back();
  Stage::instance().dispatchKeyPressed(KeyCode::Back);
  Stage::instance().dispatchKeyReleased(KeyCode::Back);
  noticeSceneChange();
}

void Platform::setClock() {
  setTraceTime(seconds());
  Audio::shared().setTime(seconds());
}

void Platform::advanceFrames(uint64_t n) {
  Stage& stage = Stage::instance();
  for (uint64_t i = 0; i < n; ++i) {
    ++frames_;
    setClock();
    if (stage.isFrameLoopRunning()) {
      stage.advance(kFrameSeconds);
      ++engineFrames_;
    }
    noticeSceneChange();
  }
  if (inputObserver_ && n > 0) inputObserver_->framesPassed(n);
}

void Platform::enterBackground() {
  if (background_) return;
  if (inputObserver_) inputObserver_->background();
  background_ = true;
  if (app_) app_->applicationDidEnterBackground();
}

void Platform::enterForeground() {
  if (!background_) return;
  if (inputObserver_) inputObserver_->foreground();
  background_ = false;
  if (app_) app_->applicationWillEnterForeground();
  noticeSceneChange();
}

void Platform::present() {
  if (surface_) surface_->present();
}

void Platform::presentChanged(const std::vector<PixelRect>& changed) {
  if (surface_) surface_->presentChanged(changed);
}

void Platform::noticeSceneChange() {
  Scene* scene = Stage::instance().runningScene();
  if (scene == lastScene_.get()) return;
  // Stored before the observer runs, so an observer that calls back into the platform does not get
  // the same scene reported again. A change to no scene is stored but not reported.
  lastScene_ = scene;
  if (scene && sceneObserver_) sceneObserver_(scene);
}

std::string makeFreshFolder() {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string pattern = (base / "brimwash-data-XXXXXX").string();
  // mkdtemp replaces the six X's in place, so pattern then holds the real path.
  if (!mkdtemp(pattern.data())) {
    logf("platform: cannot make a data directory under %s", base.c_str());
    return {};
  }
  return pattern;
}

}  // namespace bw
