#pragma once
// AdMob as it behaves here: loads take AdSimulation::loadSeconds of real time, fill by the
// fill share, and a shown ad is a stand-in overlay (an interstitial with a close button
// after a few seconds, a rewarded video with a countdown, the banner as a strip at the top).
#include <memory>
#include <random>
#include <vector>

#include "platform/ads/AdMob.h"
#include "platform/ads/AdSimulation.h"

namespace arena {

class Scene;

namespace admob {

class SimulatedMobileAds : public MobileAds {
 public:
  SimulatedMobileAds(Scene& scene, AdSimulation sim);
  ~SimulatedMobileAds() override;
  void Initialize(const std::string& appId) override;
  std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& adUnitId) override;
  RewardBasedVideoAd& RewardBasedVideo() override;
  std::unique_ptr<BannerView> CreateBanner(const std::string& adUnitId, AdSize size,
                                           AdPosition position) override;
  void Poll() override;

  bool initialized() const { return initialized_; }
  /// True while one of its ads is on screen; a second show is refused then.
  bool showing() const { return showing_; }
  AdSimulation& simulation() { return sim_; }

  // The simulated ads reach their network through these.
  struct Ad;
  void Track(Ad* ad);
  void Untrack(Ad* ad);
  bool DrawFill();
  Scene& scene() { return scene_; }
  void SetShowing(bool on) { showing_ = on; }

 private:
  Scene& scene_;
  AdSimulation sim_;
  std::mt19937_64 rng_;
  bool initialized_ = false;
  bool showing_ = false;
  std::vector<Ad*> ads_;
  std::vector<Ad*> walk_;  // Poll's copy, reused so a frame allocates nothing
  std::unique_ptr<RewardBasedVideoAd> rewarded_;
};

}  // namespace admob
}  // namespace arena
