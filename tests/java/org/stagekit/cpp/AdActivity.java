package org.stagekit.cpp;

import brimwash.testing.HostCalls;
import brimwash.testing.NativeGame;

/** Test double of the ad activity: records the game's requests; declares Pause and Resume. */
public final class AdActivity {
  static {
    NativeGame.load();
  }

  private AdActivity() {}

  public static void ShowRewardAd(String key) {
    HostCalls.record("AdActivity.ShowRewardAd(Ljava/lang/String;)V " + key);
  }

  public static void ShowFullScreenAd() { HostCalls.record("AdActivity.ShowFullScreenAd()V"); }

  public static native void Pause();
  public static native void Resume();
}
