package brimwash.testing;

import com.sdk.adbloom.AdBloomRewardedAdmob;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.List;
import org.stagekit.cpp.AdActivity;
import org.stagekit.cpp.AppActivity;

/**
 * Plays the game's shared library as an Android host activity would: its own GL thread with a
 * context current, the surface created, frames drawn in real time, taps from the title to the
 * jigsaw, the app paused and resumed, and rewards from the host's other threads. Then checks the
 * game's trace, its stored settings and what it asked of the host.
 *
 * <p>Arguments: the assets folder (the settings and the trace go to a fresh temporary folder, named
 * on the way out), then optionally "--exit-without-destroy": the host never calls nativeDestroy
 * and the VM exits with the game still running, as an app ended by System.exit does, so the
 * library's statics are torn down in whatever order the exit takes. Properties:
 * "brimwash.library" (the game's library, "brimwash", on java.library.path) and
 * "brimwash.testgl" (the GL helper). Exits 0 when every check passes and the exit is clean.
 */
public final class AndroidHostTest {
  private static final int WIDTH = 1300;
  private static final int HEIGHT = 768;
  private static final List<String> failures = new ArrayList<>();
  private static int checks;

  private AndroidHostTest() {}

  public static void main(String[] args) throws Exception {
    Path work = Files.createTempDirectory("brimwash-host");
    Path data = work.resolve("data");
    Files.createDirectories(data);
    Path trace = work.resolve("trace.jsonl");
    boolean destroy = !(args.length > 1 && args[1].equals("--exit-without-destroy"));
    NativeGame.load();
    GlContext.load();

    Thread gl = new Thread(() -> {
      check(GlContext.create(WIDTH, HEIGHT), "an offscreen GL context starts");
      AppActivity.nativeSetFolders(args[0], data.toString() + "/");
      AppActivity.nativeSetTraceFile(trace.toString());
      AppActivity.nativeSurfaceCreated(WIDTH, HEIGHT);
      frames(1.2);
      tap(225, 332);  // the title's play button
      frames(1.5);
      tap(351, 473);  // the cars
      frames(1.5);
      tap(690, 334);  // the shown car
      frames(3.0);
      check(GlContext.litPixels() > WIDTH * HEIGHT / 2, "the jigsaw is drawn into the surface");

      // A granted key leaves a stored-setting event with the game's time in the trace.
      AppActivity.RewardPurchased("BeforePause");
      AppActivity.nativePause();
      frames(1.0);  // the host may go on calling; the game stands still
      AppActivity.nativeResume();
      frames(0.2);
      AppActivity.RewardPurchased("AfterResume");

      rewardsFromHostThreads();
      frames(0.5);
      if (destroy) {
        AppActivity.nativeDestroy();
        GlContext.destroy();
      } else {
        AppActivity.nativePause();  // the host's last word: the settings are flushed here
      }
    }, "GL thread");
    gl.start();
    gl.join();

    List<String> scenes = sceneNames(trace);
    check(scenes.equals(Arrays.asList("MainScreen", "MainLevelScreen", "LevelScreen", "JIgSaw")),
        "the screens from the title to the jigsaw, in order: " + scenes);
    double paused = storedAt(trace, "BeforePause");
    double resumed = storedAt(trace, "AfterResume");
    check(resumed > paused && resumed - paused < 0.6,
        "no game time passes while paused: " + paused + " s, then " + resumed + " s");
    String settings = Files.readString(data.resolve("settings.xml"), StandardCharsets.UTF_8);
    for (String key : new String[] {"IsFirstTime", "WatchAdLevel1", "WatchAdLevel12",
        "WatchAdShowSuccessFully", "WatchAdLevel30"}) {
      check(settings.contains("<boolean name=\"" + key + "\" value=\"true\" />"),
          key + " is stored true");
    }
    List<String> calls = Arrays.asList(HostCalls.take());
    check(calls.contains("AdbloomStagekit.interstitialAd()V"), "picking a car asks for an interstitial");
    check(calls.contains("AdbloomStagekit.bannerAdTop()V"), "the jigsaw shows the top banner");

    System.out.println("settings and trace in " + work);
    System.out.println(checks - failures.size() + " passed, " + failures.size() + " failed");
    for (String failure : failures) System.out.println("FAILED: " + failure);
    System.exit(failures.isEmpty() ? 0 : 1);
  }

  /** The host's ad threads: rewards, granted keys and the ad activity's pause and resume. */
  private static void rewardsFromHostThreads() {
    Thread[] threads = new Thread[4];
    for (int i = 0; i < threads.length; i++) {
      threads[i] = new Thread(() -> {
        for (int r = 0; r < 10; r++) {
          AdBloomRewardedAdmob.AdBloomOnUserEarnedReward();
          AppActivity.RewardPurchased("WatchAdLevel30");
          AdActivity.Pause();
          AdActivity.Resume();
        }
      }, "ad thread " + i);
      threads[i].start();
    }
    try {
      for (Thread t : threads) t.join();
    } catch (InterruptedException e) {
      Thread.currentThread().interrupt();
    }
  }

  /** Draws frames for `seconds` of real time, one about every 16 ms. */
  private static void frames(double seconds) {
    long end = System.nanoTime() + (long) (seconds * 1e9);
    while (System.nanoTime() < end) {
      AppActivity.nativeDrawFrame();
      try {
        Thread.sleep(16);
      } catch (InterruptedException e) {
        Thread.currentThread().interrupt();
        return;
      }
    }
  }

  /** A tap at a design point: on a 1300 x 768 surface, view pixels count y from the top. */
  private static void tap(float x, float y) {
    AppActivity.nativeTouch(0, 0, x, HEIGHT - y);
    AppActivity.nativeDrawFrame();
    AppActivity.nativeTouch(1, 0, x, HEIGHT - y);
    frames(0.05);
  }

  private static List<String> traceLines(Path trace) {
    try {
      return Files.readAllLines(trace, StandardCharsets.UTF_8);
    } catch (java.io.IOException e) {
      return new ArrayList<>();
    }
  }

  private static List<String> sceneNames(Path trace) {
    List<String> names = new ArrayList<>();
    for (String line : traceLines(trace)) {
      int at = line.indexOf("\"ev\":\"scene\",\"name\":\"");
      if (at < 0) continue;
      int from = at + "\"ev\":\"scene\",\"name\":\"".length();
      names.add(line.substring(from, line.indexOf('"', from)));
    }
    return names;
  }

  /** The game time at which `key` was first stored, -1 if never. */
  private static double storedAt(Path trace, String key) {
    for (String line : traceLines(trace)) {
      if (line.startsWith("{\"t\":") && line.contains("\"key\":\"" + key + "\"")) {
        return Double.parseDouble(line.substring(5, line.indexOf(',')));
      }
    }
    return -1;
  }

  private static void check(boolean ok, String what) {
    ++checks;
    if (!ok) failures.add(what);
  }
}
