#include "platform/ads/AdNetworks.h"

#include <cmath>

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
  sim_ = sim;
  admob_ = std::make_unique<admob::SimulatedMobileAds>(scene_, sim);
  kestrel_ = std::make_unique<kestrel::SimulatedAdvertisement>(scene_, sim);
}

template <class F>
bool AdNetworks::ChangeSimulations(F change) {
  bool any = false;
  if (auto* a = dynamic_cast<admob::SimulatedMobileAds*>(admob_.get())) {
    change(a->simulation());
    any = true;
  }
  if (auto* k = dynamic_cast<kestrel::SimulatedAdvertisement*>(kestrel_.get())) {
    change(k->simulation());
    any = true;
  }
  if (any) change(sim_);
  return any;
}

bool AdNetworks::SetFill(float share) {
  if (!(share >= 0.f && share <= 1.f)) return false;
  return ChangeSimulations([share](AdSimulation& s) { s.fill = share; });
}

bool AdNetworks::SetLoadSeconds(float seconds) {
  if (!(seconds >= 0.f) || !std::isfinite(seconds)) return false;
  return ChangeSimulations([seconds](AdSimulation& s) { s.loadSeconds = seconds; });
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
