#include "engine/platform/android_platform.h"

#include <algorithm>

#include "engine/audio/audio.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/core/trace.h"
#include "engine/platform/gles2_renderer.h"
#include "engine/render/draw_pass.h"
#include "engine/storage/settings_store.h"

namespace bw {

AndroidPlatform::AndroidPlatform(ApplicationFactory makeApp) : makeApp_(std::move(makeApp)) {
  Stage::instance().reset();
  Audio::shared().reset();
}

AndroidPlatform::~AndroidPlatform() {
  app_.reset();  // the game first, then what it drew with
  lastScene_ = nullptr;
  Stage::instance().reset();
  pass_.reset();
  renderer_.reset();
  SettingsStore::shared().flush();
}

void AndroidPlatform::setFolders(const std::string& assetsDir, const std::string& writableDir) {
  setAssetDirs(assetsDir.empty() ? std::vector<std::string>{} : std::vector<std::string>{assetsDir});
  setWritableDir(writableDir);
  Audio::shared().setPathResolver([](const std::string& file) {
    std::string path = fullPathForAsset(file);
    return path.empty() ? file : path;
  });
}

void AndroidPlatform::surfaceCreated(int width, int height) {
  // A new context: whatever the old one held is gone with it, so the pictures upload again.
  pass_.reset();
  renderer_ = Gles2Renderer::create();
  if (!renderer_) {
    log("android: the GLES 2 renderer cannot start on this surface; nothing will be drawn");
  } else {
    pass_ = std::make_unique<DrawPass>(*renderer_);
    pass_->makeActive();
  }
  if (!launched()) launch(width, height);
  else surfaceChanged(width, height);
}

void AndroidPlatform::surfaceChanged(int width, int height) {
  if (width <= 0 || height <= 0) return;
  Stage::instance().setViewSize(float(width), float(height));
}

void AndroidPlatform::launch(int width, int height) {
  Stage& stage = Stage::instance();
  stage.setViewSize(float(std::max(width, 1)), float(std::max(height, 1)));
  SettingsStore::shared().open(writableDir() + SettingsStore::kFileName);
  stage.setFrameHook([this](double dt) {
    seconds_ += dt;
    setTraceTime(seconds_);
    Audio::shared().setTime(seconds_);
  });
  stage.setDrawCallback([this] {
    if (pass_) pass_->drawFrame();
  });
  app_ = makeApp_ ? makeApp_() : nullptr;
  if (!app_) {
    log("android: the game gave no application");
    return;
  }
  app_->surfaceAttributes();
  app_->applicationDidLaunch();
  noticeSceneChange();
}

void AndroidPlatform::drawFrame(double elapsedSeconds) {
  if (!launched() || paused_) return;
  const double dt = std::clamp(elapsedSeconds, 0.0, kLongestFrame);
  Stage::instance().advance(dt);
  noticeSceneChange();
}

void AndroidPlatform::touch(TouchPhase phase, int pointerId, float viewX, float viewY) {
  if (!launched() || paused_) return;
  Stage::instance().dispatchTouch(phase, pointerId, viewX, viewY);
}

void AndroidPlatform::backKey() {
  if (!launched() || paused_) return;
  Stage::instance().dispatchKeyPressed(KeyCode::Back);
  Stage::instance().dispatchKeyReleased(KeyCode::Back);
}

void AndroidPlatform::pause() {
  if (!launched() || paused_) return;
  paused_ = true;
  app_->applicationDidEnterBackground();
  SettingsStore::shared().flush();  // the process may be ended from here on without a word
}

void AndroidPlatform::resume() {
  if (!launched() || !paused_) return;
  paused_ = false;
  app_->applicationWillEnterForeground();
}

std::string AndroidPlatform::runningSceneName() const {
  const Scene* scene = Stage::instance().runningScene();
  if (!scene) return {};
  for (const RefPtr<Node>& child : scene->children())
    if (!child->className().empty()) return child->className();
  return scene->typeName();
}

void AndroidPlatform::noticeSceneChange() {
  Scene* scene = Stage::instance().runningScene();
  if (scene == lastScene_.get() || !scene) return;
  lastScene_ = scene;
  const std::string name = runningSceneName();
  traceEvent("scene", [&](JsonWriter& w) { w.field("name", name); });
}

}  // namespace bw
