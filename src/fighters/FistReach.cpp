#include "fighters/FistReach.h"

#include <algorithm>

#include "fighters/PunchEnemy.h"
#include "fighters/PunchPlayerOffline.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsSystem.h"

namespace arena {

void FistReach::Run(Scene& scene) {
  // Hits come with the physics step, as contacts would: none while paused.
  asked_ = 0;
  auto* physics = scene.FindSystem<PhysicsSystem>();
  if (!physics || physics->stepsLastRun() == 0) return;
  // Index loops: a hit never adds a fist, and removals wait for the end of the frame.
  for (std::size_t i = 0; i < player_.size(); ++i)
    if (player_[i]->isColider) {
      ++asked_;
      player_[i]->HitCovered();
    }
  for (std::size_t i = 0; i < bots_.size(); ++i) {
    if (bots_[i]->isColider) {
      ++asked_;
      bots_[i]->HitCovered();
    }
  }
}

void FistReach::Remove(PunchPlayerOffline& fist) { std::erase(player_, &fist); }

void FistReach::Remove(PunchEnemy& fist) { std::erase(bots_, &fist); }

}  // namespace arena
