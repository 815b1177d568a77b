package com.sdk.adbloom;

import brimwash.testing.HostCalls;

/** Test double of the ad SDK's static entry points: records each call, answers set texts. */
public final class AdbloomStagekit {
  /** What the queries answer; the test sets them (null answers null). */
  public static String iconLoaded = "NO";
  public static String alertLoaded = "NO";
  public static String bannerHeightText = "0";

  private AdbloomStagekit() {}

  public static void bannerAdTop() { HostCalls.record("AdbloomStagekit.bannerAdTop()V"); }
  public static void bannerAdBottom() { HostCalls.record("AdbloomStagekit.bannerAdBottom()V"); }
  public static void hideBanner() { HostCalls.record("AdbloomStagekit.hideBanner()V"); }
  public static void interstitialAd() { HostCalls.record("AdbloomStagekit.interstitialAd()V"); }
  public static void rectangleBannerHide() {
    HostCalls.record("AdbloomStagekit.rectangleBannerHide()V");
  }
  public static void RewardVideoAD() { HostCalls.record("AdbloomStagekit.RewardVideoAD()V"); }
  public static void moreApps() { HostCalls.record("AdbloomStagekit.moreApps()V"); }
  public static void ShowAlertAD() { HostCalls.record("AdbloomStagekit.ShowAlertAD()V"); }

  public static void showRectangleBanner(int pos) {
    HostCalls.record("AdbloomStagekit.showRectangleBanner(I)V " + pos);
  }

  public static void showIconAd(int x, int y, int w, int h) {
    HostCalls.record("AdbloomStagekit.showIconAd(IIII)V " + x + "," + y + "," + w + "," + h);
  }

  // A same-named method with another signature, which the game must not reach.
  public static void showIconAd(float x, float y, float w, float h) {
    HostCalls.record("AdbloomStagekit.showIconAd(FFFF)V");
  }

  public static String isIconLoaded() {
    HostCalls.record("AdbloomStagekit.isIconLoaded()Ljava/lang/String;");
    return iconLoaded;
  }

  public static String isAlertLoaded() {
    HostCalls.record("AdbloomStagekit.isAlertLoaded()Ljava/lang/String;");
    return alertLoaded;
  }

  public static String bannerHeight() {
    HostCalls.record("AdbloomStagekit.bannerHeight()Ljava/lang/String;");
    return bannerHeightText;
  }

  /** Throws, to show the game clears a Java exception and goes on. */
  public static void throwing() {
    HostCalls.record("AdbloomStagekit.throwing()V");
    throw new IllegalStateException("thrown by the test double");
  }
}
