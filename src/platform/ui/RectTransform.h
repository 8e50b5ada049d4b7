#pragma once
// The rectangle of a UI object inside its parent's rectangle, in canvas units
// (the design resolution, 1280 × 720 for a screen canvas). With anchorMin and
// anchorMax apart the rectangle stretches with its parent; together they pin
// the object to that point of the parent (a screen edge, a corner).
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace arena {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // x, y: the lower-left corner; y grows upwards
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
};

class RectTransform : public Component {
  ARENA_COMPONENT(RectTransform)
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  /// Offset of the pivot from the anchor point (or the anchor rectangle's centre).
  Vec2 anchoredPosition;
  /// Size added to the anchor rectangle: the whole size when the anchors meet.
  Vec2 sizeDelta{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  /// This rectangle in the parent rectangle's space.
  Rect RectIn(const Rect& parent) const;
  /// The parent's rectangle (the canvas for a top widget), in canvas units.
  Rect ParentRect() const;
  /// This rectangle in canvas units.
  Rect CanvasRect() const;
  /// Places the object's transform so its pivot sits where the rectangle says.
  void ApplyLayout();
};

}  // namespace arena
