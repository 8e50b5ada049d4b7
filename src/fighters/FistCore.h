#pragma once
// What a fist of either kind keeps for one punch: whom it has hit, and whom its circle
// covers now. Both fist components hold one and keep only their own hit rules.
#include <cassert>
#include <cstdint>
#include <vector>

#include "fighters/FistReach.h"
#include "platform/core/Math.h"

namespace arena {

class CircleCollider2D;
class Component;
class GameObject;
class PhysicsSystem;

class FistCore {
 public:
  /// Arms the fist; arming a disarmed one starts a new punch, which may hit everyone again.
  void Arm(bool& armed);
  /// True when this punch has hit `victim` already.
  bool HitAlready(const GameObject& victim) const;
  /// True, and remembered, the first time this punch hits `victim`.
  bool FirstHit(const GameObject& victim);
  /// Everyone `fist`'s circle covers now (its collider gives the reach, switched off in the
  /// physics); valid until the next call. `mayHit` accepts at least every fighter the
  /// fist's hit rules would act on: while none of those is within reach, the answer is
  /// nobody, and the physics' query (which walks the whole tree) is not asked.
  template <class MayHit>
  const std::vector<GameObject*>& Covered(Component& fist, MayHit&& mayHit) {
    covered_.clear();
    if (!Aim(fist)) return covered_;
    if (reach_->AnyNear(centre_, radius_, mayHit)) {
      Ask();
      return covered_;
    }
#ifndef NDEBUG
    Ask();
    for (const GameObject* o : covered_)
      assert(!mayHit(*o) && "a fighter the fist may hit was covered but not asked about");
    covered_.clear();
#endif
    return covered_;
  }

 private:
  /// The fist's circle now; false (nobody covered) for a hidden fist or one without one.
  bool Aim(Component& fist);
  void Ask();

  std::vector<std::uint64_t> hit_;
  std::vector<GameObject*> covered_;
  const CircleCollider2D* circle_ = nullptr;
  PhysicsSystem* physics_ = nullptr;
  FistReach* reach_ = nullptr;
  Vec2 centre_;
  float radius_ = 0.f;
};

}  // namespace arena
