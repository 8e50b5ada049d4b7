#pragma once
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
};

}  // namespace arena
