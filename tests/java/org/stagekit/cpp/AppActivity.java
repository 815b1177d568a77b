package org.stagekit.cpp;

import brimwash.testing.HostCalls;
import brimwash.testing.NativeGame;

/**
 * Test double of the host activity: records the game's requests and declares the game's native
 * methods (RewardPurchased, and those that run the game on the host's GL thread).
 */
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

  public static native void nativeSetFolders(String assetsDir, String writableDir);

  public static native void nativeSetTraceFile(String path);

  public static native void nativeSurfaceCreated(int width, int height);

  public static native void nativeSurfaceChanged(int width, int height);

  public static native void nativeDrawFrame();

  public static native void nativeTouch(int action, int pointerId, float x, float y);

  public static native void nativeBackKey();

  public static native void nativePause();

  public static native void nativeResume();

  public static native void nativeDestroy();
}
