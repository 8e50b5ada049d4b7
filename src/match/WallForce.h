#pragma once
#include "platform/core/Component.h"

namespace arena {

enum class Walltype { top = 0, bottom = 1, left = 2, right = 3 };

/// Names the side of one of the arena's four solid walls.
class WallForce : public Component {
  ARENA_COMPONENT(WallForce)
 public:
  Walltype typeW = Walltype::top;
  /// Unit vector from the wall into the arena.
  Vec3 _direction;
  void Start() override { CheckDirection(); }
  void CheckDirection();
};

}  // namespace arena
