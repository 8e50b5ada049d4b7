#pragma once
// The AdMob SDK as the game calls it: initialise with the application id; interstitials
// made per unit id (load, show, destroy; opening and closed events); the SDK's single
// rewarded-video object (load with a unit id, show; the rewarded event); a banner for a
// unit id, size and position. The shape is the SDK's own, so a real binding is one more
// implementation. Every call and event is on the main thread: an implementation whose SDK
// reports on other threads queues the events and delivers them in Poll.
#include <memory>
#include <string>

#include "platform/ads/AdEvent.h"

namespace arena::admob {

/// A fresh request with default options for every load.
struct AdRequest {};

struct AdSize {
  int width, height;  // density-independent pixels
  static constexpr AdSize Banner() { return {320, 50}; }
};

enum class AdPosition { Top, Bottom };

struct Reward {
  std::string type;
  double amount = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual bool IsLoaded() const = 0;
  /// Shows the ad if it has loaded; otherwise does nothing (the SDK only logs).
  virtual void Show() = 0;
  /// Releases the ad; no event comes after this.
  virtual void Destroy() = 0;
  AdEvent<> OnAdLoaded, OnAdFailedToLoad, OnAdOpening, OnAdClosed;
};

class RewardBasedVideoAd {
 public:
  virtual ~RewardBasedVideoAd() = default;
  virtual void LoadAd(const AdRequest& request, const std::string& adUnitId) = 0;
  virtual bool IsLoaded() const = 0;
  virtual void Show() = 0;
  AdEvent<> OnAdLoaded, OnAdFailedToLoad, OnAdOpening, OnAdClosed;
  AdEvent<const Reward&> OnAdRewarded;
};

class BannerView {
 public:
  virtual ~BannerView() = default;
  virtual void LoadAd(const AdRequest& request) = 0;
  virtual void Hide() = 0;
  virtual void Show() = 0;
  virtual void Destroy() = 0;
  /// How much of the top (or bottom) of the screen it covers, in the game's design units.
  virtual float HeightInDesignUnits() const = 0;
  AdEvent<> OnAdLoaded, OnAdFailedToLoad;
};

class MobileAds {
 public:
  virtual ~MobileAds() = default;
  virtual void Initialize(const std::string& appId) = 0;
  virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) = 0;
  /// The SDK's one rewarded-video object.
  virtual RewardBasedVideoAd& RewardBasedVideo() = 0;
  virtual std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                                   AdPosition position) = 0;
  /// Once a frame on the main thread: loads advance, queued events are delivered.
  virtual void Poll() {}

  /// The published forms: "ca-app-pub-<publisher>~<app>" and "ca-app-pub-<publisher>/<unit>".
  static bool IsAppId(const std::string& id);
  static bool IsUnitId(const std::string& id);
};

}  // namespace arena::admob
