#include "engine/platform/android_platform.h"

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/stage.h"
#include "engine/core/trace.h"
#include "engine/platform/gles2_renderer.h"
#include "engine/render/draw_pass.h"
#include "engine/storage/settings_store.h"

namespace bw {

AndroidPlatform::AndroidPlatform(ApplicationFactory makeApp) : makeApp_(std::move(makeApp)) {}

AndroidPlatform::~AndroidPlatform() {
  if (platform_) SettingsStore::shared().flush();
  platform_.reset();  // the game first, then what it drew with
  // The pass was built on the renderer, so it has to go before it.
  pass_.reset();
  renderer_.reset();
}

void AndroidPlatform::setFolders(const std::string& assetsDir, const std::string& writableDir) {
  setup_.assetDirs = assetsDir.empty() ? std::vector<std::string>{}
                                       : std::vector<std::string>{assetsDir};
  setup_.writableDir = writableDir;
  // An app's only writable folder is the one its host gives: without it nothing is written
  // anywhere, not even to a folder of our guessing.
  setup_.keepsSettings = !writableDir.empty();
  if (!setup_.keepsSettings)
    log("android: no writable folder was given; the settings are kept in memory only and lost "
        "when the app ends");
}

bool AndroidPlatform::takeSurfaceSize(int width, int height) {
  auto accepted = [](int side) { return side >= 1 && side <= kMaxSurfaceSide; };
  if (!accepted(width) || !accepted(height)) {
    logf("android: refused a surface of %dx%d pixels (each side must be 1 to %d); keeping %dx%d",
         width, height, kMaxSurfaceSide, surface_.width, surface_.height);
    return false;
  }
  surface_.width = width;
  surface_.height = height;
  return true;
}

void AndroidPlatform::surfaceCreated(int width, int height) {
  startDrawing();
  if (platform_) {
    surfaceChanged(width, height);
    return;
  }
  takeSurfaceSize(width, height);
  setup_.viewWidth = surface_.width;
  setup_.viewHeight = surface_.height;
  platform_ = std::make_unique<Platform>(setup_, &surface_);
  platform_->onSceneChange([](Scene* scene) {
    const std::string name = sceneNameOf(scene);
    traceEvent("scene", [&](JsonWriter& w) { w.field("name", name); });
  });
  std::unique_ptr<Application> app = makeApp_ ? makeApp_() : nullptr;
  if (!app) log("android: the game gave no application");
  platform_->launch(std::move(app));
}

// A new context: whatever the old one held is gone with it, so the pictures upload again.
void AndroidPlatform::startDrawing() {
  pass_.reset();
  renderer_ = Gles2Renderer::create();
  if (!renderer_) {
    log("android: the GLES 2 renderer cannot start on this surface; nothing will be drawn");
    return;
  }
  pass_ = std::make_unique<DrawPass>(*renderer_);
  pass_->makeActive();
}

void AndroidPlatform::surfaceChanged(int width, int height) {
  if (!platform_ || !takeSurfaceSize(width, height)) return;
  platform_->setViewSize(width, height);
}

void AndroidPlatform::frame(double elapsedSeconds) {
  if (!platform_ || platform_->inBackground()) return;
  platform_->advanceFrames(clock_.framesFor(elapsedSeconds));
  if (pass_) pass_->drawFrame();
  platform_->present();
}

void AndroidPlatform::touch(TouchPhase phase, int pointerId, float viewX, float viewY) {
  if (!platform_) return;
  platform_->touch(phase, pointerId, {viewX, viewY});
}

void AndroidPlatform::back() {
  if (!platform_) return;
  platform_->back();
}

void AndroidPlatform::enterBackground() {
  if (!platform_) return;
  platform_->enterBackground();
  SettingsStore::shared().flush();  // the process may be ended from here on without a word
}

void AndroidPlatform::enterForeground() {
  if (!platform_) return;
  clock_ = FrameClock();  // the time away is not game time
  platform_->enterForeground();
}

std::string AndroidPlatform::runningSceneName() const {
  return sceneNameOf(Stage::instance().runningScene());
}

}  // namespace bw
