#pragma once
// The game's side of the ad SDK: static calls into "com/sdk/adbloom/AdbloomStagekit" and the
// reward listener that the SDK's callbacks reach. Every call runs on the main thread; a Java
// method that cannot be found makes it a no-op (a query then answers false or 0).
#include <atomic>
#include <string_view>

#include "engine/core/screen_fit.h"

// Notified by the ad SDK's rewarded-video callbacks, on the Java thread that delivers them.
class AdbloomRewardListener {
 public:
  virtual ~AdbloomRewardListener() = default;
  virtual void onRewardAdLoaded() = 0;
  virtual void onRewardAdFailedToLoad() = 0;
  virtual void onUserEarnedReward() = 0;
};

// The registered listener, null when none. Atomic because the SDK's threads read it.
extern std::atomic<AdbloomRewardListener*> adbloomRewardListener;

// Where the SDK shows the rectangle banner; passed to it as the int value. The game uses 4.
enum rectangleBannerPostion : int {
  RectangleBannerTopLeft = 0,
  RectangleBannerTop = 1,
  RectangleBannerTopRight = 2,
  RectangleBannerLeft = 3,
  RectangleBannerCentre = 4,
  RectangleBannerRight = 5,
  RectangleBannerBottomLeft = 6,
  RectangleBannerBottom = 7,
  RectangleBannerBottomRight = 8,
};

class Adbloom {
 public:
  static void showBannerAdsTop();
  static void showBannerAdsBottom();
  static void hideBannerAds();
  static void showInterstitialAds();
  // Takes the position's int value, so both showRectangleBanner(4) and an enum value work.
  static void showRectangleBanner(int pos);
  static void hideRectangleBanner();
  static void showRewardAds();
  static void showMoreApps();
  static void ShowOverlayAD();
  // True only when the SDK answers exactly "YES".
  static bool isIconADLoaded();
  static bool isOverlayADLoaded();
  // The SDK's answer read as a decimal int (see bw::readBannerHeight).
  static int getBannerHeight();
  // Shows the icon ad over the design-space box centred on (x, y), w by h points.
  static void showIconAd(float x, float y, float w, float h);
  // The icon ad call with a zero-size box at the design origin.
  static void hideIconAd();
  // Replaces the listener (the old one is neither notified nor deleted).
  static void setAdBloomRewardListener(AdbloomRewardListener* listener);
  static void removeAdBloomRewardListener();
};

namespace bw {

// The SDK's "is it loaded" answers mean yes only as exactly "YES".
bool hostSaysYes(std::string_view answer);

// The banner height text as a decimal int: leading blanks skipped, an optional sign, digits up
// to the first non-digit; 0 without digits; clamped to the int range.
int readBannerHeight(std::string_view text);

// A rectangle on the device surface in pixels, top measured down from the surface's top edge.
struct IconAdRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

// The pixel rectangle of the design box centred on (x, y), w by h points, on the surface fitted
// by `fit`; every field truncated toward zero.
IconAdRect iconAdRect(float x, float y, float w, float h, const ScreenFit& fit);

}  // namespace bw
