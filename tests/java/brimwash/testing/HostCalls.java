package brimwash.testing;

import java.util.ArrayList;
import java.util.List;

/** What the host doubles were asked, one line per call: "Class.method(sig) arg,arg". */
public final class HostCalls {
  private static final List<String> calls = new ArrayList<>();

  private HostCalls() {}

  public static synchronized void record(String call) {
    calls.add(call);
  }

  /** The calls since the last take, oldest first; the record starts empty again. */
  public static synchronized String[] take() {
    String[] out = calls.toArray(new String[0]);
    calls.clear();
    return out;
  }
}
