package brimwash.testing;

/**
 * Loads the game's native side the way the app does. In the bridge's tests the natives live in the
 * test executable itself, which the VM knows as the built-in library "bwbridgetest"; the host
 * test names the game's shared library ("brimwash", found on java.library.path, as on a device)
 * in the property "brimwash.library" instead.
 */
public final class NativeGame {
  private static boolean loaded;

  private NativeGame() {}

  public static synchronized void load() {
    if (!loaded) {
      String library = System.getProperty("brimwash.library");
      System.loadLibrary(library != null ? library : "bwbridgetest");
      loaded = true;
    }
  }
}
