package com.sdk.adbloom;

import brimwash.testing.NativeGame;

/** The ad SDK's rewarded-video class as far as the game sees it: its three native callbacks. */
public final class AdBloomRewardedAdmob {
  static {
    NativeGame.load();
  }

  private AdBloomRewardedAdmob() {}

  public static native void AdBloomOnRewardADLoaded();
  public static native void AdBloomOnRewardAdFailedToLoad();
  public static native void AdBloomOnUserEarnedReward();
}
