#pragma once
// The second network as it behaves here: after Initialize each known placement loads for
// AdSimulation::loadSeconds and fills by the fill share (an empty one tries again); a
// shown placement is a stand-in video: the rewarded one can be closed at any time
// (skipped), the other shows a skip button after a few seconds.
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/ads/AdSimulation.h"
#include "platform/ads/Kestrel.h"

namespace arena {

class Scene;

namespace kestrel {

class SimulatedAdvertisement : public Advertisement {
 public:
  SimulatedAdvertisement(Scene& scene, AdSimulation sim,
                         std::vector<std::string> placements = {"rewardedVideo", "video"});
  void Initialize(const std::string& gameId, bool testMode) override;
  bool IsReady(const std::string& placementId) const override;
  void Show(const std::string& placementId) override;
  void Show(const std::string& placementId, std::function<void(ShowResult)> result) override;
  void Poll() override;

  bool initialized() const { return initialized_; }
  int initializeCalls() const { return initializeCalls_; }
  bool showing() const { return showing_; }
  AdSimulation& simulation() { return sim_; }

 private:
  struct Placement {
    bool ready = false;
    float loadLeft = -1;  // real seconds; below 0 no load is running
  };
  Scene& scene_;
  AdSimulation sim_;
  std::mt19937_64 rng_;
  std::map<std::string, Placement> placements_;
  bool initialized_ = false;
  int initializeCalls_ = 0;
  bool showing_ = false;
  /// Results wait for Poll, as the SDK reports them on a later frame.
  std::vector<std::pair<std::function<void(ShowResult)>, ShowResult>> results_;
};

}  // namespace kestrel
}  // namespace arena
