#pragma once
// Settings of the simulated ad networks that run where no ad SDK exists (desktop, browser):
// loads take a while, a share of them fill, and a shown ad is a visible stand-in overlay.
#include <cstdint>

namespace arena {

struct AdSimulation {
  /// Real seconds a load takes before it fills or fails.
  float loadSeconds = 1.f;
  /// Share of loads that fill (0 never, 1 always).
  float fill = 1.f;
  /// Seed of the fill draws; the simulation keeps its own generator so ads never shift
  /// the game's random draws.
  uint64_t seed = 1;
  /// An interstitial's close button shows after this many seconds.
  float interstitialCloseAfter = 3.f;
  /// Length of a rewarded video (closable at any time; early closing earns nothing).
  float rewardedSeconds = 5.f;
  /// Length of a skippable video and when its skip button shows.
  float videoSeconds = 5.f;
  float videoSkipAfter = 2.f;
  /// Height of the banner strip in design units.
  float bannerHeight = 80.f;
};

}  // namespace arena
