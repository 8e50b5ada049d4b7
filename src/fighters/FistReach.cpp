#include "fighters/FistReach.h"

#include <algorithm>

#include "fighters/PunchEnemy.h"
#include "fighters/PunchPlayerOffline.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsSystem.h"

namespace arena {
namespace {
constexpr std::size_t kAhead = 16;
}  // namespace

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
    // A crowd's fists lie all over the heap and few are armed: ask for the next ones.
    if (i + kAhead < bots_.size()) __builtin_prefetch(&bots_[i + kAhead]->isColider);
    if (bots_[i]->isColider) {
      ++asked_;
      bots_[i]->HitCovered();
    }
  }
}

void FistReach::Remove(PunchPlayerOffline& fist) { std::erase(player_, &fist); }

void FistReach::Remove(PunchEnemy& fist) { std::erase(bots_, &fist); }

}  // namespace arena
