/*
 * Turns ad requests into Java calls on one SDK class, sent through the host channel. Commands go
 * out through callSdk; queries go through askSdk, and the text that comes back is parsed by the
 * functions in bw below. Without a channel, commands do nothing and queries yield an empty string,
 * which reads as no or 0. Icon ad boxes are first converted from design points to surface pixels
 * with the stage's current fit.
 */
#include "bridge/adbloom.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>

#include "bridge/host_channel.h"
#include "engine/core/stage.h"

std::atomic<AdbloomRewardListener*> adbloomRewardListener{nullptr};

namespace {

constexpr std::string_view kSdkClass = "com/sdk/adbloom/AdbloomStagekit";

// The signature is a JNI descriptor, such as (IIII)V for four ints and no result. The compiler
// cannot check it against args, so both must be changed together.
void callSdk(std::string_view name, std::string_view signature, const bw::HostArgs& args = {}) {
  if (bw::HostChannel* channel = bw::hostChannel()) {
    channel->callVoid({kSdkClass, name, signature}, args);
  }
}

// The SDK's answer to a String query, empty when it has none.
std::string askSdk(std::string_view name) {
  bw::HostChannel* channel = bw::hostChannel();
  if (!channel) return {};
  return channel->callString({kSdkClass, name, "()Ljava/lang/String;"}, {}).value_or("");
}

// Truncates toward zero; out-of-range values are clamped (a plain cast would be undefined).
int truncToInt(float v) {
  // NaN passes through clamp unchanged, because its comparisons are all false, and casting it to
  // int would be undefined.
  if (std::isnan(v)) return 0;
  // Clamped as double because float cannot hold INT_MAX exactly: it would round up to 2147483648,
  // which no longer fits an int.
  return static_cast<int>(std::clamp<double>(std::trunc(v), INT_MIN, INT_MAX));
}

}  // namespace

void Adbloom::showBannerAdsTop() { callSdk("bannerAdTop", "()V"); }
void Adbloom::showBannerAdsBottom() { callSdk("bannerAdBottom", "()V"); }
void Adbloom::hideBannerAds() { callSdk("hideBanner", "()V"); }
void Adbloom::showInterstitialAds() { callSdk("interstitialAd", "()V"); }
void Adbloom::showRectangleBanner(int pos) { callSdk("showRectangleBanner", "(I)V", {pos}); }
void Adbloom::hideRectangleBanner() { callSdk("rectangleBannerHide", "()V"); }
void Adbloom::showRewardAds() { callSdk("RewardVideoAD", "()V"); }
void Adbloom::showMoreApps() { callSdk("moreApps", "()V"); }
void Adbloom::ShowOverlayAD() { callSdk("ShowAlertAD", "()V"); }

bool Adbloom::isIconADLoaded() { return bw::hostSaysYes(askSdk("isIconLoaded")); }
bool Adbloom::isOverlayADLoaded() { return bw::hostSaysYes(askSdk("isAlertLoaded")); }
int Adbloom::getBannerHeight() { return bw::readBannerHeight(askSdk("bannerHeight")); }

void Adbloom::showIconAd(float x, float y, float w, float h) {
  const bw::IconAdRect r = bw::iconAdRect(x, y, w, h, bw::Stage::instance().screenFit());
  callSdk("showIconAd", "(IIII)V", {r.left, r.top, r.width, r.height});
}

void Adbloom::hideIconAd() { showIconAd(0, 0, 0, 0); }

void Adbloom::setAdBloomRewardListener(AdbloomRewardListener* listener) {
  // Only the pointer is kept, so the listener must outlive its registration.
  adbloomRewardListener = listener;
}

void Adbloom::removeAdBloomRewardListener() { adbloomRewardListener = nullptr; }

namespace bw {

bool hostSaysYes(std::string_view answer) { return answer == "YES"; }

int readBannerHeight(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Beyond the cap the int range is exceeded either way; capping keeps the sum from overflowing.
  constexpr long long kCap = 1LL << 32;
  long long magnitude = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    // For "99999999999" the tenth digit already hits the cap of 4294967296, and the final clamp
    // then gives 2147483647.
    magnitude = std::min(magnitude * 10 + (text[i] - '0'), kCap);
  }
  long long value = negative ? -magnitude : magnitude;
  return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

IconAdRect iconAdRect(float x, float y, float w, float h, const ScreenFit& fit) {
  // Design y points up and view y down, so the box's top-left corner is (x - w/2, y + h/2).
  Vec2 topLeft = fit.worldToView({x - w * 0.5f, y + h * 0.5f});
  Vec2 bottomRight = fit.worldToView({x + w * 0.5f, y - h * 0.5f});
  IconAdRect r;
  r.left = truncToInt(topLeft.x);
  r.top = truncToInt(topLeft.y);
  // The size comes from the untruncated corners: edges at 10.6 and 20.4 give left 10 and width 9,
  // not 10.
  r.width = truncToInt(bottomRight.x - topLeft.x);
  r.height = truncToInt(bottomRight.y - topLeft.y);
  return r;
}

}  // namespace bw
