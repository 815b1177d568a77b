package brimwash.testing;

/** The GL surface an Android host would give its GL thread: an offscreen context, for tests. */
public final class GlContext {
  private GlContext() {}

  /** Loads the test's own GL helper library, named by the property "brimwash.testgl". */
  public static void load() {
    System.load(System.getProperty("brimwash.testgl"));
  }

  /** Makes a width x height context current on the calling thread; false when none starts. */
  public static native boolean create(int width, int height);

  /** How many pixels of the framebuffer are lit (not black). */
  public static native int litPixels();

  public static native void destroy();
}
