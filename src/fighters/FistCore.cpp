/*
 * Remembers whom one punch has hit and measures the circle that looks for more. Aim has to succeed
 * before Ask, which reads the physics, centre and radius it sets.
 */
#include "fighters/FistCore.h"

#include "fighters/FighterRules.h"
#include "fighters/FistReach.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"

namespace arena {

void FistCore::Arm(bool& armed) {
  // Arming an already armed fist keeps the list, so a second press cannot strike the same victim
  // again.
  if (!armed) hit_.clear();
  armed = true;
}

bool FistCore::HitAlready(const GameObject& victim) const {
  return fighter::HitThisPunch(hit_, victim);
}

bool FistCore::FirstHit(const GameObject& victim) {
  return fighter::FirstHitThisPunch(hit_, victim);
}

bool FistCore::Aim(Component& fist) {
  // Components stay on their object once added: the fist's circle is found once.
  if (!circle_) circle_ = fist.GetComponent<CircleCollider2D>();
  if (!circle_ || !fist.gameObject().activeInHierarchy()) return false;
  physics_ = &fist.scene().System<PhysicsSystem>();
  reach_ = &fist.scene().System<FistReach>();
  // Measured on each call, because the fist moves.
  physics_->Reach(*circle_, centre_, radius_);
  return true;
}

void FistCore::Ask() { physics_->OverlapCircle(centre_, radius_, covered_); }

}  // namespace arena
