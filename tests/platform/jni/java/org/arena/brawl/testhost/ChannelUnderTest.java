package org.arena.brawl.testhost;

import java.util.ArrayList;
import java.util.List;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.TimeUnit;
import org.arena.brawl.ArenaHost;
import org.arena.brawl.ChannelSdk;

/**
 * The app's ArenaHost as the activity makes it, over a channel SDK that answers like a huawei
 * build and plays every reward video to the end, with a thread of its own for the UI thread.
 * Each SDK call is recorded with the name of the thread it ran on.
 */
public final class ChannelUnderTest implements ChannelSdk {
  private static volatile ArenaHost host;
  private static ChannelUnderTest channel;
  private static ExecutorService ui;
  private final List<String> calls = new ArrayList<>();

  public static ArenaHost start() {
    channel = new ChannelUnderTest();
    ui =
        Executors.newSingleThreadExecutor(
            r -> {
              Thread t = new Thread(r, "ui");
              t.setDaemon(true);
              return t;
            });
    host = new ArenaHost(ui, channel);
    return host;
  }

  public static ArenaHost current() {
    return host;
  }

  public static void stop() throws InterruptedException {
    ui.shutdown();
    ui.awaitTermination(5, TimeUnit.SECONDS);
    host = null;
  }

  /** Waits until the UI thread has run everything handed to it so far. */
  public static boolean settle() throws Exception {
    return ui.submit(() -> {}).get(5, TimeUnit.SECONDS) == null;
  }

  public static String[] takeCalls() {
    synchronized (channel.calls) {
      String[] out = channel.calls.toArray(new String[0]);
      channel.calls.clear();
      return out;
    }
  }

  private void record(String call) {
    synchronized (calls) {
      calls.add(call + "@" + Thread.currentThread().getName());
    }
  }

  @Override
  public void reportClick(String button) {
    record("reportClick(" + button + ")");
  }

  @Override
  public void playRewardVideo(Runnable watched) {
    record("playRewardVideo");
    watched.run();
  }

  @Override
  public void askChannel(Reply reply) {
    record("askChannel");
    reply.with("huawei");
  }

  @Override
  public void askPrivacyAddress(Reply reply) {
    record("askPrivacyAddress");
    reply.with("https://channel.example/privacy");
  }

  @Override
  public void askAgeText(Reply reply) {
    record("askAgeText");
    reply.with("适龄提示：8+");
  }
}
