#pragma once
#include <cstdint>
#include <vector>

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
  /// Arms the fist for its fighter's punch or attack skill, and hits at once whoever
  /// the fist already covers: an opponent pressed against a resting fist never
  /// enters its trigger. Each opponent is hit once per punch.
  void Arm();

 private:
  /// Objects this punch has hit; a new punch (arming a disarmed fist) starts afresh.
  std::vector<std::uint64_t> hitThisPunch_;
  /// Who the fist covered when armed; kept to reuse its storage.
  std::vector<GameObject*> covered_;
};

}  // namespace arena
