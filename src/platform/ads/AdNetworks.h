#pragma once
// The scene's two ad networks. They start as the simulations (AdSimulation); a build with
// the real SDKs installs its bindings with SetAdMob / SetKestrel before the scene is built.
// Both are polled once a frame on the main thread, after the components' updates.
// Reach them through scene.System<AdNetworks>().
#include <memory>

#include "platform/ads/AdMob.h"
#include "platform/ads/AdSimulation.h"
#include "platform/ads/Kestrel.h"
#include "platform/core/SceneSystem.h"

namespace arena {

class AdNetworks : public SceneSystem {
 public:
  explicit AdNetworks(Scene& scene);
  ~AdNetworks() override;
  FramePhase Phase() const override { return FramePhase::Late; }
  void Run(Scene& scene) override;

  admob::MobileAds& AdMob() { return *admob_; }
  kestrel::Advertisement& Kestrel() { return *kestrel_; }
  void SetAdMob(std::unique_ptr<admob::MobileAds> sdk) { admob_ = std::move(sdk); }
  void SetKestrel(std::unique_ptr<kestrel::Advertisement> sdk) { kestrel_ = std::move(sdk); }
  /// Replaces both with fresh simulations of these settings (tests).
  void Simulate(const AdSimulation& sim);
  /// The share of simulated loads that fill (0..1) and how long one takes, from now on;
  /// loads already running keep their time. False (nothing changed) outside 0..1 or below
  /// 0 s, or when both networks are real SDKs.
  bool SetFill(float share);
  bool SetLoadSeconds(float seconds);
  const AdSimulation& simulation() const { return sim_; }

 private:
  /// Applies `change` to each simulated network; false when neither is simulated.
  template <class F>
  bool ChangeSimulations(F change);

  Scene& scene_;
  AdSimulation sim_;
  std::unique_ptr<admob::MobileAds> admob_;
  std::unique_ptr<kestrel::Advertisement> kestrel_;
};

}  // namespace arena
