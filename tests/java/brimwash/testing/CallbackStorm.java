package brimwash.testing;

import com.sdk.adbloom.AdBloomRewardedAdmob;
import org.stagekit.cpp.AdActivity;
import org.stagekit.cpp.AppActivity;

/** Calls the game's native callbacks from several Java threads at once, as the host may. */
public final class CallbackStorm {
  private CallbackStorm() {}

  /**
   * Starts `threads` threads that all wait for one start signal; thread i then grants
   * "StormKey<i>" `rounds` times, earns the reward and pauses / resumes the game clock.
   * Returns the number of threads that ended with an exception.
   */
  public static int run(int threads, int rounds) throws InterruptedException {
    NativeGame.load();
    Thread[] workers = new Thread[threads];
    int[] failures = new int[1];
    java.util.concurrent.CountDownLatch start = new java.util.concurrent.CountDownLatch(1);
    for (int i = 0; i < threads; i++) {
      final String key = "StormKey" + i;
      workers[i] = new Thread(() -> {
        try {
          start.await();
          for (int r = 0; r < rounds; r++) {
            AppActivity.RewardPurchased(key);
            AdBloomRewardedAdmob.AdBloomOnUserEarnedReward();
            AdActivity.Pause();
            AdActivity.Resume();
          }
        } catch (Throwable t) {
          synchronized (failures) {
            failures[0]++;
          }
        }
      });
      workers[i].start();
    }
    start.countDown();
    for (Thread t : workers) t.join();
    return failures[0];
  }
}
