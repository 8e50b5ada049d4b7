#include "platform/ads/AdNetworks.h"

#include "platform/ads/SimulatedAdMob.h"
#include "platform/ads/SimulatedKestrel.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

namespace arena {

AdNetworks::AdNetworks(Scene& scene) : scene_(scene) {
  AdSimulation sim;
  sim.seed = scene.config().seed;
  Simulate(sim);
}

AdNetworks::~AdNetworks() = default;

void AdNetworks::Simulate(const AdSimulation& sim) {
  admob_ = std::make_unique<admob::SimulatedMobileAds>(scene_, sim);
  kestrel_ = std::make_unique<kestrel::SimulatedAdvertisement>(scene_, sim);
}

void AdNetworks::Run(Scene&) {
  try {
    admob_->Poll();
    kestrel_->Poll();
  } catch (...) {
    Log::Error("ad network poll failed");
  }
}

}  // namespace arena
