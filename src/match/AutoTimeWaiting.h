#pragma once
#include "platform/core/Component.h"

namespace arena {

class Text;

/// Counts whole seconds of scaled time upwards from 0 on a text widget.
class AutoTimeWaiting : public Component {
  ARENA_COMPONENT(AutoTimeWaiting)
 public:
  Text* txtTime = nullptr;
  void Update() override;

 private:
  /// Elapsed scaled seconds.
  float time_ = 0.f;
};

}  // namespace arena
