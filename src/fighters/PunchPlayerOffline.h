#pragma once
#include "platform/core/Component.h"

namespace arena {

class PlayerControlOffline;
class CircleCollider2D;

/// A fist of the player's fighter: while armed, a bot it touches is hit once.
class PunchPlayerOffline : public Component {
  ARENA_COMPONENT(PunchPlayerOffline)
 public:
  bool isColider = false;
  PlayerControlOffline* parrent = nullptr;
  void OnTriggerEnter2D(GameObject& other) override;
  void Awake() override;
  /// The fist's shape exists only while it is armed: a resting fist costs the
  /// physics nothing, and an opponent already touching it is hit by the next punch.
  void Update() override;

 private:
  CircleCollider2D* shape_ = nullptr;
};

}  // namespace arena
