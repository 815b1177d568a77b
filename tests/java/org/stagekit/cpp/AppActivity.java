package org.stagekit.cpp;

import brimwash.testing.HostCalls;
import brimwash.testing.NativeGame;

/** Test double of the host activity: records the game's requests; declares RewardPurchased. */
public final class AppActivity {
  static {
    NativeGame.load();
  }

  private AppActivity() {}

  public static void ShareDialog(String name) {
    HostCalls.record("AppActivity.ShareDialog(Ljava/lang/String;)V " + name);
  }

  public static void openRateGame() { HostCalls.record("AppActivity.openRateGame()V"); }

  public static void openURL(String url) {
    HostCalls.record("AppActivity.openURL(Ljava/lang/String;)V " + url);
  }

  public static void keyBackPressed() { HostCalls.record("AppActivity.keyBackPressed()V"); }

  public static native void RewardPurchased(String key);
}
