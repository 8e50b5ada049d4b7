package org.arena.brawl;

/**
 * What the game needs of a store's channel SDK (huawei, oppo, vivo): one implementation per
 * channel build wraps that store's own SDK. ArenaHost calls every method on the UI thread, as
 * those SDKs ask; an answer may come at once or later, from any thread.
 */
public interface ChannelSdk {
  /** Delivers one answer text to the game. */
  interface Reply {
    void with(String text);
  }

  /** A button the player pressed ("Play", "More", "CCTS", "CC", ...), for the store's stats. */
  void reportClick(String button);

  /** Plays the store's reward video; runs {@code watched} only when it was watched to the end. */
  void playRewardVideo(Runnable watched);

  /** The distribution channel's name: "huawei", "oppo" or "vivo". */
  void askChannel(Reply reply);

  /** The address of the privacy agreement. */
  void askPrivacyAddress(Reply reply);

  /** The age-rating text (适龄提示). */
  void askAgeText(Reply reply);
}
