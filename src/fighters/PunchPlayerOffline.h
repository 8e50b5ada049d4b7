#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace arena {

class CircleCollider2D;
class PlayerControlOffline;

/// A fist of the player's fighter: while armed, a bot it touches is hit once.
class PunchPlayerOffline : public Component {
  ARENA_COMPONENT(PunchPlayerOffline)
 public:
  bool isColider = false;
  PlayerControlOffline* parrent = nullptr;
  ~PunchPlayerOffline() override;
  void Awake() override;
  /// A touch on `other`: the hit rules. Each opponent is hit once per punch.
  void OnTriggerEnter2D(GameObject& other) override;
  /// Arms the fist for its fighter's punch or attack skill; arming a disarmed fist
  /// starts a new punch, which may hit everyone again.
  void Arm();
  /// Touches everyone the fist's circle covers now (its collider gives the reach,
  /// switched off in the physics). The frame calls it after the physics step while
  /// the fist is armed (FistReach).
  void HitCovered();

 private:
  /// Objects this punch has hit; a new punch (arming a disarmed fist) starts afresh.
  std::vector<std::uint64_t> hitThisPunch_;
  /// Who the fist covers; kept to reuse its storage.
  std::vector<GameObject*> covered_;
  /// The fist's circle, once found.
  const CircleCollider2D* circle_ = nullptr;
};

}  // namespace arena
