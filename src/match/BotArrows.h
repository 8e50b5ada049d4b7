#pragma once
// Arrows at the edge of the view for the bots near the player's fighter that the player
// cannot see: off screen, or standing under a HUD button. Each arrow points at its bot and
// takes the colour of its health (green full, gold half, red nearly out). They are drawn
// in the arena, right after the camera's move, so they sit still on the screen.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/UiSpace.h"

namespace arena {

class Canvas;
class RectTransform;
class SpriteRenderer;

class BotArrows : public Component {
  ARENA_COMPONENT(BotArrows)
 public:
  /// One arrow per bot at most; set by the scene (as many as bots can live).
  std::vector<SpriteRenderer*> arrows;
  /// The in-match HUD: arrows show only while it does, clear of its buttons.
  GameObject* hud = nullptr;
  /// Bots farther than this from the player's fighter get no arrow (world units).
  float range = 12.f;
  /// Screen pixels from the view's edge to an arrow's centre, and an arrow's length.
  float edgeMargin = 34.f;
  float arrowPixels = 56.f;

  void Awake() override;
  void Start() override;
  ~BotArrows() override;
  /// Places the arrows for this frame (after the camera's follow).
  void Place();
  /// The arrows shown now.
  int shownCount() const;
  /// Exactly hypot(dx, dy) > range, answered without hypot away from the range.
  static bool Beyond(float dx, float dy, float range);

 private:
  void Hide(size_t from);
  /// Whether a screen point lies under a HUD button or the board.
  bool UnderCover(Vec2 p);

  /// `p` moved towards `centre` until an arrow there is clear of every cover.
  Vec2 ClearOfCovers(Vec2 p, Vec2 centre);
  /// Fills coverRects_ with the shown covers' screen rectangles for this frame.
  void MeasureCovers();
  const Canvas* HudCanvas();
  uint64_t canvasOf_ = 0;  // the HUD's object id that canvas_ belongs to
  const Canvas* canvas_ = nullptr;
  std::vector<const RectTransform*> covers_;  // HUD buttons, the board, the feed's lines
  std::vector<PixelRect> coverRects_;         // the shown ones, on screen this frame
  struct Edges {
    float x0, x1, y0, y1;
  };
  std::vector<Edges> grown_;     // coverRects_ grown by half an arrow (ClearOfCovers)
  bool coversMeasured_ = false;  // coverRects_ holds this frame's
  // Each cover's rectangle as last measured, kept while nothing it stands on changed:
  // the screen, the HUD's inset, the UI's layout version and the cover's transform mark.
  std::vector<PixelRect> measured_;
  std::vector<bool> fresh_;
  float measuredFor_[4] = {-1, -1, -1, -1};
  uint64_t layoutSeen_ = 0;
};

}  // namespace arena
