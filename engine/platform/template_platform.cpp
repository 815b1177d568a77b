// The template backend's hooks (template_platform.h): what each must do, and the least that
// does it. Copy with the header.
#include "engine/platform/template_platform.h"

namespace bw {

TemplatePlatform::TemplatePlatform(ApplicationFactory makeApp, Config config)
    : makeApp_(std::move(makeApp)), config_(std::move(config)) {}

TemplatePlatform::~TemplatePlatform() {
  // The app and the engine go first (they may still talk to the drawing), then the drawing,
  // then the surface. FILL IN: the renderer and draw pass, after the platform.
  platform_.reset();
}

bool TemplatePlatform::start(std::string& why) {
  if (platform_) {
    why = "the platform has already started";
    return false;
  }
  // FILL IN: make the surface and its GL context; a renderer and a draw pass made active on it
  // (Gles2Renderer::create, DrawPass::makeActive). Say why and return false when there is none.
  PlatformSetup setup;
  setup.viewWidth = surface_.widthPixels();
  setup.viewHeight = surface_.heightPixels();
  if (!config_.assetsDir.empty()) setup.assetDirs = {config_.assetsDir};
  setup.writableDir = config_.writableDir;
  // A device that gives no writable folder keeps the settings in memory (and says so).
  setup.keepsSettings = !config_.writableDir.empty();
  platform_ = std::make_unique<Platform>(setup, &surface_);
  // FILL IN: the device's sound as the audio's backend (Audio::shared().setBackend), and the
  // trace's scene events (Platform::onSceneChange) if the device writes a trace.
  std::unique_ptr<Application> app = makeApp_ ? makeApp_() : nullptr;
  if (!app) {
    why = "the game gave no application";
    return false;
  }
  platform_->launch(std::move(app));
  return true;
}

void TemplatePlatform::frame(double elapsedSeconds) {
  if (!platform_ || platform_->inBackground()) return;
  const uint64_t frames = clock_.framesFor(elapsedSeconds);
  if (frames == 0) return;  // nothing new to show
  platform_->advanceFrames(frames);
  // FILL IN: draw (DrawPass::drawFrame, or drawFrameIfChanged and presentChanged where the
  // surface keeps its picture) before presenting.
  platform_->present();
}

void TemplatePlatform::touch(TouchPhase phase, int finger, float deviceX, float deviceY) {
  if (!platform_) return;
  // FILL IN: the device's coordinates to view pixels (here they are view pixels already).
  platform_->touch(phase, finger, {deviceX, deviceY});
}

void TemplatePlatform::back() {
  if (platform_) platform_->back();
}

void TemplatePlatform::enterBackground() {
  if (!platform_) return;
  platform_->enterBackground();
  // FILL IN: pause the sound; write the settings out if the device may end the app from here.
}

void TemplatePlatform::enterForeground() {
  if (!platform_) return;
  clock_ = FrameClock();  // the time away is not game time
  // FILL IN: resume the sound.
  platform_->enterForeground();
}

}  // namespace bw
