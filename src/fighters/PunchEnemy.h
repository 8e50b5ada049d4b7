#pragma once
#include "platform/core/Component.h"

namespace arena {

class EnemyControl;
class CircleCollider2D;

/// A fist of a bot: while armed and its bot attacks, a fighter it touches is hit once.
class PunchEnemy : public Component {
  ARENA_COMPONENT(PunchEnemy)
 public:
  bool isColider = false;
  EnemyControl* parrent = nullptr;
  void OnTriggerEnter2D(GameObject& other) override;
  void Awake() override;
  /// The fist's shape exists only while it is armed: a resting fist costs the
  /// physics nothing, and an opponent already touching it is hit by the next punch.
  void Update() override;

 private:
  CircleCollider2D* shape_ = nullptr;
};

}  // namespace arena
