/*
 * Hands share, rating, link, back key and ad requests to Java methods on two activity classes, and
 * reads reward flags from the settings store. Sharing first draws the running scene into an
 * off-screen texture, writes that as a PNG, and then asks Java to open the dialog. Without a host
 * channel the Java calls do nothing.
 */
#include "bridge/demo_class.h"

#include "bridge/host_channel.h"
#include "engine/core/stage.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
#include "engine/image/png.h"
#include "engine/render/draw_pass.h"
#include "engine/render/render_texture.h"
#include "engine/storage/settings_store.h"

namespace {

constexpr std::string_view kAppActivity = "org/stagekit/cpp/AppActivity";
constexpr std::string_view kAdActivity = "org/stagekit/cpp/AdActivity";
constexpr std::string_view kTakesString = "(Ljava/lang/String;)V";

void callHost(std::string_view className, std::string_view name, std::string_view signature,
              const bw::HostArgs& args = {}) {
  if (bw::HostChannel* channel = bw::hostChannel()) {
    channel->callVoid({className, name, signature}, args);
  }
}

// The shared picture covers the design area.
constexpr int kShotWidth = 1300;
constexpr int kShotHeight = 768;

}  // namespace

void demoClass::ShareScreen() {
  const std::string path = bw::shareImagePath();
  if (!bw::saveSceneScreenshot(path)) bw::log("share: could not save the screenshot " + path);
  // Java gets only the file name, not the path, so its side has to know the writable folder.
  callHost(kAppActivity, "ShareDialog", kTakesString, {std::string(bw::kShareImageName)});
}

void demoClass::openRateGame() { callHost(kAppActivity, "openRateGame", "()V"); }

void demoClass::openURL(const std::string& url) {
  callHost(kAppActivity, "openURL", kTakesString, {url});
}

void demoClass::keyBackPressed() { callHost(kAppActivity, "keyBackPressed", "()V"); }

void demoClass::ShowRewardVideo(const std::string& key) {
  callHost(kAdActivity, "ShowRewardAd", kTakesString, {key});
}

void demoClass::ShowFullScreenAd() { callHost(kAdActivity, "ShowFullScreenAd", "()V"); }

// Asks nothing of the ad class; the answer is whatever is stored under the key.
bool demoClass::checkReward(const std::string& key) {
  return bw::SettingsStore::shared().getBool(key);
}

namespace bw {

// No separator is inserted, so writableDir() has to end with one.
std::string shareImagePath() { return writableDir() + kShareImageName; }

bool saveSceneScreenshot(const std::string& path) {
  Scene* scene = Stage::instance().runningScene();
  if (!scene) return false;
  RefPtr<RenderTexture> target = RenderTexture::create(kShotWidth, kShotHeight);
  target->setPosition(kShotWidth / 2.0f, kShotHeight / 2.0f);
  scene->addChild(target);

  // The target skips itself while it is being drawn into.
  Renderer& renderer = DrawPass::active().renderer();
  target->begin();
  target->drawNode(*scene);
  target->end();
  renderer.flush();

  renderer.flush();  // anything still queued lands before the read
  Image picture;
  // When reading the pixels fails, the && stops before any file is written.
  const bool saved = target->readPixels(picture) && savePngRgb(path, picture);
  // Runs whether or not the save worked, so the temporary child never stays in the scene.
  target->removeFromParent();
  return saved;
}

}  // namespace bw
