#pragma once
// A struck fighter's white flash: its face and fists are drawn over in white for a moment.
// It counts real time, so the flash of the hit that loses a match ends on the fail panel.
#include <vector>

#include "platform/core/Component.h"

namespace arena {

class SpriteRenderer;

class HitFlash : public Component {
  ARENA_COMPONENT(HitFlash)
 public:
  /// The fighter's sprites that flash (face and both fists); set by the scene.
  std::vector<SpriteRenderer*> renderers;
  /// How long a flash lasts, in seconds.
  float seconds = 0.08f;

  /// Starts (or restarts) the flash.
  void Flash();
  bool flashing() const { return left_ > 0.f; }
  void Update() override;

 private:
  void Show(float amount);
  float left_ = 0.f;
};

}  // namespace arena
