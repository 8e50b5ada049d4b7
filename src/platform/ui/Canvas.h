#pragma once
// The root of a UI tree. A screen canvas spans the screen in design units
// (height 720, width by the window's aspect); a world canvas hangs in the arena
// (labels over fighters) and is drawn through the camera.
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace arena {

class Canvas : public Component {
  ARENA_COMPONENT(Canvas)
 public:
  enum class Mode { Screen, World };
  Mode renderMode = Mode::Screen;
  /// Higher draws on top, and takes a finger first.
  int sortingOrder = 0;

  static constexpr float kDesignWidth = 1280.f;
  static constexpr float kDesignHeight = 720.f;
  /// The screen canvas's rectangle for the current window, in design units.
  Rect ScreenRect() const;
};

}  // namespace arena
