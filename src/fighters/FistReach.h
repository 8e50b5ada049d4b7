#pragma once
// Fists find their victims by asking the physics which bodies their circle covers,
// once a frame after the physics step, while they are armed. Resting fists are not
// in the physics at all, so a crowd pays nothing for them, and an opponent already
// pressed against a fist when it is armed is hit like one the punch reaches.
#include <cstddef>
#include <vector>

#include "platform/core/SceneSystem.h"

namespace arena {

class PunchPlayerOffline;
class PunchEnemy;

class FistReach : public SceneSystem {
 public:
  explicit FistReach(Scene&) {}
  FramePhase Phase() const override { return FramePhase::Late; }
  void Run(Scene& scene) override;

  // The fist components register themselves; nothing else calls these.
  void Add(PunchPlayerOffline& fist) { player_.push_back(&fist); }
  void Add(PunchEnemy& fist) { bots_.push_back(&fist); }
  void Remove(PunchPlayerOffline& fist);
  void Remove(PunchEnemy& fist);
  /// How many armed fists asked the physics in the last run.
  std::size_t askedLastRun() const { return asked_; }
  std::size_t fists() const { return player_.size() + bots_.size(); }

 private:
  std::vector<PunchPlayerOffline*> player_;
  std::vector<PunchEnemy*> bots_;
  std::size_t asked_ = 0;
};

}  // namespace arena
