#pragma once
// The rectangle of a UI object inside its parent's rectangle, in canvas units
// (the design resolution: 720 tall on a screen canvas, world units on a world
// canvas). With anchorMin and anchorMax apart the rectangle stretches with its
// parent; together they pin the object to that point of the parent (an edge, a
// corner).
//
// The object's transform and anchoredPosition are two views of one position:
// localPosition is the pivot's offset from the parent's pivot, in the parent's
// units. Whichever was written last wins; UiInput folds one into the other when
// it lays the UI out (before fingers are delivered, and before every drawn
// frame), so game code may move widgets either way (the
// joystick writes transforms, the scene author writes anchors). Rotation is not
// applied to rectangles; scale is.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace arena {

class Canvas;

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;  // x, y: the lower-left corner; y grows upwards
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
  bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
  constexpr bool operator==(const Rect&) const = default;
};

/// Where a rectangle sits in its root canvas's space.
struct UiFrame {
  /// The pivot, in root canvas space.
  Vec2 origin;
  /// Root canvas units per local unit (product of the scales down the chain).
  Vec2 scale{1, 1};
  /// The rectangle in its own units, relative to its pivot.
  Rect local;
  /// The rectangle as drawn, in root canvas space.
  Rect CanvasRect() const;
  Vec2 ToCanvas(Vec2 localPoint) const;
  Vec2 ToLocal(Vec2 canvasPoint) const;
};

class RectTransform : public Component {
  ARENA_COMPONENT(RectTransform)
 public:
  static constexpr bool kLaidOutByUi = true;
  // Read here; written only through the setters below, which tell the UI its layout
  // changed (it reuses the last one until something does).
  const Vec2& anchorMin = anchorMin_;
  const Vec2& anchorMax = anchorMax_;
  /// Offset of the pivot from the anchor point (or the anchor rectangle's pivot point).
  const Vec2& anchoredPosition = anchoredPosition_;
  /// Size added to the anchor rectangle: the whole size when the anchors meet.
  const Vec2& sizeDelta = sizeDelta_;
  const Vec2& pivot = pivot_;
  void SetAnchorMin(Vec2 v);
  void SetAnchorMax(Vec2 v);
  /// Both anchors at once; the same point for both pins the object there.
  void SetAnchors(Vec2 min, Vec2 max);
  void SetAnchoredPosition(Vec2 v);
  void SetSizeDelta(Vec2 v);
  void SetPivot(Vec2 v);
  /// The widget keys and pads act on, with its ring shown (a bright outline around it).
  /// Written by UiFocus only; part of what the widget looks like.
  bool focusRing = false;

  /// Brings the transform in line with the authored anchors.
  void Awake() override { Layout(); }

  /// The parent's rectangle transform; null at the top of a UI tree.
  RectTransform* ParentRect() const;
  /// The canvas at the top of this UI tree; null when the tree has none.
  Canvas* RootCanvas() const;
  /// This rectangle in its own units, relative to its pivot.
  Rect LocalRect() const;
  UiFrame Frame() const;
  /// This rectangle as drawn, in root canvas space.
  Rect CanvasRect() const { return Frame().CanvasRect(); }
  /// The pivot's offset from the parent's pivot, in the parent's units.
  Vec2 PivotInParent() const;
  /// Makes transform and anchoredPosition agree again (see the header note).
  void Layout();

  // The same, given the parent's LocalRect or Frame, for walks down a UI tree.
  Rect LocalRectIn(const Rect& parentLocal) const;
  Vec2 PivotIn(const Rect& parentLocal) const;
  UiFrame FrameIn(const UiFrame& parent) const;
  /// The frame of a tree's top rectangle (a canvas).
  UiFrame RootFrame() const;
  void LayoutIn(const Rect& parentLocal);

 private:
  Vec2 AnchorReference(const Rect& parentLocal) const;
  /// Writes `to` and tells the UI, when it differs.
  void Write(Vec2& field, Vec2 to);
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 anchoredPosition_;
  Vec2 sizeDelta_{100, 100};
  Vec2 pivot_{0.5f, 0.5f};
  /// The localPosition that the last Layout left; a difference means the transform moved.
  Vec2 laidOutLocal_;
};

}  // namespace arena
