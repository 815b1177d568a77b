package brimwash.testing;

/**
 * Loads the game's native side the way the app does. In the test the natives live in the test
 * executable itself, which the VM knows as the built-in library "bwbridgetest".
 */
public final class NativeGame {
  private static boolean loaded;

  private NativeGame() {}

  public static synchronized void load() {
    if (!loaded) {
      System.loadLibrary("bwbridgetest");
      loaded = true;
    }
  }
}
