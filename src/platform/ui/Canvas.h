#pragma once
// The root of a UI tree. A screen canvas spans the screen in design units
// (at least 1280 x 720; the longer side follows the window's aspect); a world canvas hangs in the
// arena (labels over fighters), its units are world units, and it is drawn and hit through the main
// camera. A Canvas below another canvas's rectangles is laid out and ordered as part of that outer
// canvas.
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"

namespace arena {

class Canvas : public Component {
  ARENA_COMPONENT(Canvas)
 public:
  enum class Mode { Screen, World };
  Mode renderMode = Mode::Screen;
  /// Higher draws on top, and takes a finger first. Screen canvases sit above world ones.
  int sortingOrder = 0;
  /// Design units kept clear at the top of a screen canvas (a banner ad lies there): its
  /// rectangle ends that much lower, so top-anchored widgets move down with it.
  float topInset = 0.f;
  /// Its widgets take the keys' and pads' focus (off for the match's HUD, whose buttons have
  /// keys of their own).
  bool keyNavigation = true;
  /// The widget the focus starts on when this canvas is the screen; none: the first in
  /// reading order.
  GameObject* firstFocus = nullptr;

  static constexpr float kDesignWidth = 1280.f;
  static constexpr float kDesignHeight = 720.f;
  /// The screen canvas's rectangle for the current window, in design units.
  Rect ScreenRect() const;

  /// Adds the RectTransform a canvas needs when the scene author left it out.
  void Awake() override;
  ~Canvas() override;
};

}  // namespace arena
