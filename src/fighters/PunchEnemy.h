#pragma once
#include "fighters/FistCore.h"
#include "platform/core/Component.h"

namespace arena {

class EnemyControl;

/// A fist of a bot: while armed and its bot attacks, a fighter it touches is hit once.
class PunchEnemy : public Component {
  ARENA_COMPONENT(PunchEnemy)
 public:
  bool isColider = false;
  EnemyControl* parrent = nullptr;
  ~PunchEnemy() override;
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
  /// The hit rules for a touch on `other`, from the physics or from HitCovered.
  void Hit(GameObject& other);
  FistCore core_;
};

}  // namespace arena
