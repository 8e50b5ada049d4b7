package org.arena.brawl;

/**
 * The channel SDK until a store's own is wired in: it names the channel, the privacy address
 * and the age text it was built with, counts nothing and plays no reward video (so it grants
 * no reward). A store build replaces it with a ChannelSdk over that store's SDK.
 */
public final class ChannelSdkStandIn implements ChannelSdk {
  private final String channel;
  private final String privacyAddress;
  private final String ageText;

  public ChannelSdkStandIn(String channel, String privacyAddress, String ageText) {
    this.channel = channel;
    this.privacyAddress = privacyAddress;
    this.ageText = ageText;
  }

  @Override
  public void reportClick(String button) {}

  @Override
  public void playRewardVideo(Runnable watched) {}

  @Override
  public void askChannel(Reply reply) {
    reply.with(channel);
  }

  @Override
  public void askPrivacyAddress(Reply reply) {
    reply.with(privacyAddress);
  }

  @Override
  public void askAgeText(Reply reply) {
    reply.with(ageText);
  }
}
