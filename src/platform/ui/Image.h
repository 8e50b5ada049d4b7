#pragma once
#include "platform/core/Component.h"
#include "platform/core/Resources.h"

namespace arena {

/// A sprite filling its rectangle, optionally only partly (health bars, cooldown covers).
class Image : public Component {
  ARENA_COMPONENT(Image)
 public:
  enum class FillMethod { None, Horizontal, Vertical, Radial360 };
  const Sprite* sprite = nullptr;
  Color color = Color::White();
  FillMethod fillMethod = FillMethod::None;
  /// 0..1: how much of the image shows when a fill method is set.
  float fillAmount = 1.f;
  /// Takes part in pointer hits (a button's face); labels and covers usually do not.
  bool raycastTarget = true;
};

}  // namespace arena
