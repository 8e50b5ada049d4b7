#pragma once
// What a fist of either kind keeps for one punch: whom it has hit, and whom its circle
// covers now. Both fist components hold one and keep only their own hit rules.
#include <cstdint>
#include <vector>

namespace arena {

class CircleCollider2D;
class Component;
class GameObject;

class FistCore {
 public:
  /// Arms the fist; arming a disarmed one starts a new punch, which may hit everyone again.
  void Arm(bool& armed);
  /// True when this punch has hit `victim` already.
  bool HitAlready(const GameObject& victim) const;
  /// True, and remembered, the first time this punch hits `victim`.
  bool FirstHit(const GameObject& victim);
  /// Everyone `fist`'s circle covers now (its collider gives the reach, switched off in the
  /// physics); valid until the next call.
  const std::vector<GameObject*>& Covered(Component& fist);

 private:
  std::vector<std::uint64_t> hit_;
  std::vector<GameObject*> covered_;
  const CircleCollider2D* circle_ = nullptr;
};

}  // namespace arena
