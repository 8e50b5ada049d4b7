package org.arena.brawl.testhost;

import java.util.ArrayList;
import java.util.List;
import org.arena.brawl.ArenaBridge;

/**
 * Stands where the Android activity stands in the tests: it has the methods the game calls on
 * the channel SDK, records every call, and answers with the SDK's four callbacks through
 * ArenaBridge, either on the calling thread (inside the game's call) or from a thread of its own,
 * as a real SDK does once its video has played.
 */
public final class TestActivity {
  public static final String NONE = "none", SAME_THREAD = "same", OTHER_THREAD = "other";

  private static volatile TestActivity current;

  /** The running activity, as SDL's getContext() gives it on a phone; null when none runs. */
  public static TestActivity current() {
    return current;
  }

  public static TestActivity start() {
    current = new TestActivity();
    return current;
  }

  public static void stop() {
    current = null;
  }

  public volatile String answerMode = NONE;
  public volatile String platform = "huawei";
  public volatile String privacyUrl = "https://example.org/privacy";
  public volatile String ageText = "适龄提示：本游戏适合8岁以上的用户";

  private final List<String> calls = new ArrayList<>();
  private final List<String> arguments = new ArrayList<>();
  private final List<Thread> answerThreads = new ArrayList<>();
  private volatile String objectName = "";

  // The methods the game calls.

  public void GetName(String name) {
    record("GetName", name);
    objectName = name;
  }

  public void BtnClick(String name) {
    record("BtnClick", name);
    if ("ChangeAgeText".equals(name)) answer("AgeTextCallBack", ageText);
  }

  public void ShowReward(String rewardRecord) {
    record("ShowReward", rewardRecord);
    answer("RewardCallBack", rewardRecord);
  }

  public void ChangePlatform() {
    record("ChangePlatform", null);
    answer("PlatformChangeCallBack", platform);
  }

  public void ChangePA() {
    record("ChangePA", null);
    answer("PAChangeCallBack", privacyUrl);
  }

  /** An SDK method that fails inside. */
  public void Explode(String why) {
    record("Explode", why);
    throw new IllegalStateException("channel SDK failed: " + why);
  }

  // What the tests read and drive.

  /** Every call so far as "Method(argument)" or "Method()", oldest first; the record is emptied. */
  public synchronized String[] takeCalls() {
    String[] out = calls.toArray(new String[0]);
    calls.clear();
    arguments.clear();
    return out;
  }

  public synchronized int callCount() {
    return calls.size();
  }

  /** The code points of call i's argument as "U+4E2D U+1F600", so a test can read them in ASCII. */
  public synchronized String codePointsOf(int i) {
    String s = arguments.get(i);
    if (s == null) return "null";
    StringBuilder b = new StringBuilder();
    s.codePoints().forEach(cp -> b.append(b.length() == 0 ? "" : " ").append(String.format("U+%04X", cp)));
    return b.toString();
  }

  /** Waits for the answers sent from other threads; false when one is still running. */
  public boolean awaitAnswers(long millis) throws InterruptedException {
    List<Thread> threads;
    synchronized (this) {
      threads = new ArrayList<>(answerThreads);
      answerThreads.clear();
    }
    for (Thread t : threads) {
      t.join(millis);
      if (t.isAlive()) return false;
    }
    return true;
  }

  /** Sends a message as the SDK would, from a new thread, and waits for it to be sent. */
  public static void sendFromOtherThread(String object, String method, String argument)
      throws InterruptedException {
    Thread t = new Thread(() -> ArenaBridge.sendMessage(object, method, argument), "channel-sdk");
    t.start();
    t.join();
  }

  /** A string from code points, for text the C++ side cannot write in modified UTF-8. */
  public static String fromCodePoints(int[] codePoints) {
    return new String(codePoints, 0, codePoints.length);
  }

  /** A string holding a lone high surrogate: broken UTF-16 that no UTF-8 can carry. */
  public static String brokenText() {
    return "bad" + '\uD83D' + "end";
  }

  private synchronized void record(String method, String argument) {
    calls.add(method + "(" + (argument == null ? "" : argument) + ")");
    arguments.add(argument);
  }

  private void answer(String callback, String argument) {
    String object = objectName;
    switch (answerMode) {
      case SAME_THREAD:
        ArenaBridge.sendMessage(object, callback, argument);
        break;
      case OTHER_THREAD:
        Thread t = new Thread(() -> ArenaBridge.sendMessage(object, callback, argument), "channel-sdk");
        synchronized (this) {
          answerThreads.add(t);
        }
        t.start();
        break;
      default:
        break;
    }
  }
}
