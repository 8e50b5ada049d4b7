#pragma once
#include "platform/core/Component.h"

namespace arena {

/// Removes its object a set time of scaled time after the object first runs:
/// how every effect vanishes.
class AutoDestroyGameOBJ : public Component {
  ARENA_COMPONENT(AutoDestroyGameOBJ)
 public:
  /// Seconds the object lives after its first run.
  float time = 1.0f;
  void Start() override;
};

}  // namespace arena
