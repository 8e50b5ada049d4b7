package org.arena.brawl;

/**
 * The Java side's one way into the game. The channel SDK's answers (RewardCallBack,
 * PlatformChangeCallBack, PAChangeCallBack, AgeTextCallBack) are sent here, addressed to the
 * scene object whose name the game gave the activity through GetName.
 *
 * <p>Callable from any thread, including from inside a method the game is calling: the native
 * side copies the three strings and queues the message; the game delivers it on its main thread
 * between frames. A null argument arrives as empty text. The native method is registered by the
 * game when its host starts; a message sent before that throws UnsatisfiedLinkError.
 */
public final class ArenaBridge {
  private ArenaBridge() {}

  public static native void sendMessage(String objectName, String method, String argument);
}
