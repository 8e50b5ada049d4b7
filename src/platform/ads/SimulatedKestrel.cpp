#include "platform/ads/SimulatedKestrel.h"

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/ui/StandInAd.h"

namespace arena::kestrel {

SimulatedAdvertisement::SimulatedAdvertisement(Scene& scene, AdSimulation sim,
                                               std::vector<std::string> placements)
    : scene_(scene), sim_(sim), rng_(sim.seed ^ 0x6b657374u) {
  for (auto& p : placements) placements_[p] = {};
}

void SimulatedAdvertisement::Initialize(const std::string& gameId, bool testMode) {
  ++initializeCalls_;
  if (initialized_) return;  // the SDK ignores a second initialisation
  initialized_ = true;
  Log::Info("kestrel: initialised for game " + gameId + (testMode ? " (test mode)" : ""));
  for (auto& [name, p] : placements_) p.loadLeft = sim_.loadSeconds;
}

bool SimulatedAdvertisement::IsReady(const std::string& placementId) const {
  auto it = placements_.find(placementId);
  return initialized_ && it != placements_.end() && it->second.ready;
}

void SimulatedAdvertisement::Show(const std::string& placementId) { Show(placementId, nullptr); }

void SimulatedAdvertisement::Show(const std::string& placementId,
                                  std::function<void(ShowResult)> result) {
  if (!IsReady(placementId) || showing_) {
    Log::Info("kestrel: placement " + placementId + " cannot show now");
    if (result) results_.emplace_back(std::move(result), ShowResult::Failed);
    return;
  }
  Placement& p = placements_[placementId];
  p.ready = false;
  showing_ = true;
  const bool rewarded = placementId == "rewardedVideo";
  StandInAd::Look look;
  look.name = "AdKestrel";
  look.title = rewarded ? "Rewarded video" : "Video";
  look.caption = "Simulated Kestrel placement " + placementId;
  look.seconds = rewarded ? sim_.rewardedSeconds : sim_.videoSeconds;
  look.closeAfter = rewarded ? 0.f : sim_.videoSkipAfter;
  look.tint = {0.22f, 0.1f, 0.2f, 0.97f};
  StandInAd::Open(scene_, look, [this, placementId, result](bool watched) {
    showing_ = false;
    placements_[placementId].loadLeft = sim_.loadSeconds;  // the next one loads by itself
    if (result) results_.emplace_back(result, watched ? ShowResult::Finished : ShowResult::Skipped);
  });
}

void SimulatedAdvertisement::Poll() {
  const float dt = scene_.time.unscaledDeltaTime;
  for (auto& [name, p] : placements_) {
    if (p.loadLeft < 0) continue;
    p.loadLeft -= dt;
    if (p.loadLeft > 0) continue;
    const bool filled =
        sim_.fill >= 1.f ||
        (sim_.fill > 0.f && std::uniform_real_distribution<float>(0.f, 1.f)(rng_) < sim_.fill);
    p.ready = filled;
    p.loadLeft = filled ? -1.f : sim_.loadSeconds;  // an empty placement tries again
  }
  if (results_.empty()) return;
  auto now = std::move(results_);
  results_.clear();
  for (auto& [done, r] : now) done(r);
}

}  // namespace arena::kestrel
