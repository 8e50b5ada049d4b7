#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"

namespace arena {

class PlayerControlOffline;

/// A fist of the player's fighter: while armed, a bot it touches is hit once.
class PunchPlayerOffline : public Component {
  ARENA_COMPONENT(PunchPlayerOffline)
 public:
  bool isColider = false;
  PlayerControlOffline* parrent = nullptr;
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
