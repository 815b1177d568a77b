#include "bridge/demo_class.h"

#include "bridge/host_channel.h"
#include "engine/core/files.h"
#include "engine/core/log.h"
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

bw::ScreenshotTaker& screenshotTaker() {
  static bw::ScreenshotTaker taker;
  return taker;
}

}  // namespace

void demoClass::ShareScreen() {
  const std::string path = bw::shareImagePath();
  const bw::ScreenshotTaker& take = screenshotTaker();
  if (!take || !take(path)) bw::log("share: could not save the screenshot " + path);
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

bool demoClass::checkReward(const std::string& key) {
  return bw::SettingsStore::shared().getBool(key);
}

namespace bw {

void setScreenshotTaker(ScreenshotTaker taker) { screenshotTaker() = std::move(taker); }

std::string shareImagePath() { return writableDir() + kShareImageName; }

}  // namespace bw
