#pragma once
#include "platform/core/Component.h"

namespace arena {

class EnemyControl;

/// A fist of a bot: while armed and its bot attacks, a fighter it touches is hit once.
class PunchEnemy : public Component {
  ARENA_COMPONENT(PunchEnemy)
 public:
  bool isColider = false;
  EnemyControl* parrent = nullptr;
  void OnTriggerEnter2D(GameObject& other) override;
};

}  // namespace arena
