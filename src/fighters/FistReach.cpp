#include "fighters/FistReach.h"

#include <algorithm>

#include "fighters/PunchEnemy.h"
#include "fighters/PunchPlayerOffline.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/PhysicsSystem.h"

namespace arena {

void FistReach::Run(Scene& scene) {
  // Hits come with the physics step, as contacts would: none while paused.
  asked_ = 0;
  ++run_;  // the fighters' boxes are measured again
  auto* physics = scene.FindSystem<PhysicsSystem>();
  physics_ = physics;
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

void FistReach::RemoveFighter(GameObject& fighter) {
  // Once: a fighter's object may carry both kinds' components only in a test's scene.
  if (auto it = std::find(fighters_.begin(), fighters_.end(), &fighter); it != fighters_.end()) {
    boxes_.erase(boxes_.begin() + (it - fighters_.begin()));
    fighters_.erase(it);
  }
}

bool FistReach::Meets(std::size_t i, Vec2 lo, Vec2 hi) {
  const GameObject& f = *fighters_[i];
  // The query finds only shown objects that are not going.
  if (f.destroyed() || !f.activeInHierarchy() || !physics_) return false;
  // Nothing moves a body or reshapes a shape between the step and the end of this run.
  Box& b = boxes_[i];
  if (b.run != run_) {
    b.run = run_;
    b.solid = physics_->SolidBox(f, b.lo, b.hi);
  }
  return b.solid && b.lo.x <= hi.x && b.hi.x >= lo.x && b.lo.y <= hi.y && b.hi.y >= lo.y;
}

}  // namespace arena
