package org.arena.brawl;

import java.util.concurrent.Executor;

/**
 * The game's host calls, as the activity receives them by name from the game's own thread
 * (SDL's native main thread): each is handed to the UI thread, where the channel SDK must be
 * called, and the SDK's answers go back to the game through ArenaBridge, addressed to the
 * object the game named with GetName. Nothing here waits for the game or the SDK.
 */
public final class ArenaHost {
  private final Executor uiThread;
  private final ChannelSdk sdk;
  private volatile String objectName = "";

  public ArenaHost(Executor uiThread, ChannelSdk sdk) {
    this.uiThread = uiThread;
    this.sdk = sdk;
  }

  /** Where the answers go; the game says it before anything else. */
  public void GetName(String name) {
    objectName = name == null ? "" : name;
  }

  public void BtnClick(String button) {
    onUiThread(
        () -> {
          sdk.reportClick(button);
          // The one report the SDK answers: the age text for the age-rating panel.
          if ("ChangeAgeText".equals(button)) sdk.askAgeText(replyTo("AgeTextCallBack"));
        });
  }

  /** The record goes back unchanged once the video was watched; an early close sends nothing. */
  public void ShowReward(String record) {
    onUiThread(() -> sdk.playRewardVideo(() -> send("RewardCallBack", record)));
  }

  public void ChangePlatform() {
    onUiThread(() -> sdk.askChannel(replyTo("PlatformChangeCallBack")));
  }

  public void ChangePA() {
    onUiThread(() -> sdk.askPrivacyAddress(replyTo("PAChangeCallBack")));
  }

  private ChannelSdk.Reply replyTo(String callback) {
    return text -> send(callback, text);
  }

  private void send(String callback, String text) {
    String to = objectName;
    if (to.isEmpty()) return; // nobody to answer: the game has not named its bridge
    ArenaBridge.sendMessage(to, callback, text == null ? "" : text);
  }

  /** An SDK that throws costs that one call, never the game's thread or the UI thread. */
  private void onUiThread(Runnable call) {
    uiThread.execute(
        () -> {
          try {
            call.run();
          } catch (RuntimeException e) {
            System.err.println("arena: channel SDK call failed: " + e);
          }
        });
  }
}
