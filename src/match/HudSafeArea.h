#pragma once
// The HUD's safe area: the strips along the screen's edges that the player's fighter keeps
// out of, so that no HUD button ever lies over it or its label. Worked out from where the
// buttons really are (any window shape, a banner across the top, the fighter grown bigger or
// the view widened) and handed to the camera, whose limits then let the view pass the arena's
// edge by that much: at a wall the fighter stands beside the buttons, not under them.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiSpace.h"

namespace arena {

class Canvas;

class HudSafeArea : public Component {
  ARENA_COMPONENT(HudSafeArea)
 public:
  /// Kept between the fighter (with its label) and any button, in screen pixels.
  float margin = 6.f;
  /// The name and health label over the fighter the camera follows (a world canvas): kept
  /// clear of the buttons too. None: only the fighter's body.
  GameObject* FighterLabel = nullptr;

  /// How far the fighter's picture reaches from its centre, screen pixels (y down: `up` is
  /// towards the top of the screen, where its label is).
  struct Reach {
    float left = 0, right = 0, up = 0, down = 0;
  };
  /// Screen pixels along each edge.
  struct Insets {
    float left = 0, right = 0, top = 0, bottom = 0;
  };
  /// The insets that leave the fighter the largest rectangle of the screen in which it
  /// touches no button (rectangles in screen pixels, y down); the rectangle always holds the
  /// screen's centre, where the camera keeps the fighter away from the walls.
  static Insets Fit(Vec2 screen, const std::vector<PixelRect>& buttons, Reach fighter);

  /// While the HUD shows: works the insets out again when the screen, the view or the
  /// fighter's size changed, and hands them to the camera.
  void Update() override;
  const Insets& insets() const { return insets_; }

 private:
  bool Measure(Vec2* screen, std::vector<PixelRect>* buttons, Reach* fighter);
  /// The canvas this lies in (on this object or the nearest above); null for none.
  Canvas* Hud();
  Canvas* ownCanvas_ = nullptr;
  Insets insets_;
  float seen_[6] = {-1, -1, -1, -1, -1, -1};
  std::vector<PixelRect> buttons_;
};

}  // namespace arena
