#pragma once
// The two coordinate systems of the UI and the one place that converts them.
//
// Screen pixels: what SDL reports for mice and fingers, and what the drawing
// uses: origin at the window's TOP-left, y grows DOWN, in the pixels of
// SceneConfig's screen size. Every pointer event the UI receives is in these.
//
// Canvas units: the design resolution of a screen canvas, origin at the
// BOTTOM-left, y grows UP; the screen is at least 1280 x 720 of them: 720 tall
// in a landscape window as wide as 16:9 or wider, 1280 wide in a narrower one. A world canvas's
// units are world units, reached through the main camera.
#include "platform/core/Math.h"
#include "platform/ui/RectTransform.h"

namespace arena {

class Camera;
class Canvas;
class Scene;

/// A rectangle in screen pixels: x, y is the top-left corner.
struct PixelRect {
  float x = 0, y = 0, w = 0, h = 0;
  Vec2 center() const { return {x + w / 2, y + h / 2}; }
};

/// Screen pixels per canvas unit of a screen canvas.
float PixelsPerCanvasUnit(const Scene& scene);
Vec2 ScreenPxToCanvas(const Scene& scene, Vec2 px);
Vec2 CanvasToScreenPx(const Scene& scene, Vec2 canvas);

/// The screen point in `rect`'s root canvas space. A world canvas goes through
/// `camera` (the main camera when null); false when it has none.
bool ScreenPxToRootSpace(const RectTransform& rect, Vec2 screenPx, const Camera* camera, Vec2* out);

/// The screen point relative to `rect`'s pivot, in `rect`'s own units (the units
/// its children's local positions use). False when the point cannot reach the
/// rectangle's plane (a world canvas with no camera); `local` is then untouched.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPx, Vec2* local,
                                        const Camera* camera = nullptr);

/// Whether the screen point lies inside the rectangle as drawn.
bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPx,
                                  const Camera* camera = nullptr);

/// A rectangle in the root space of `canvas` (canvas units, or world units for a
/// world canvas) in screen pixels; empty for a world canvas without a main camera.
PixelRect RootRectToScreenPx(const Scene& scene, const Canvas* canvas, const Rect& r);

/// The rectangle as drawn, in screen pixels (what the render pass fills). Empty for
/// a world canvas when there is no main camera, or a tree without a canvas.
PixelRect ScreenRectPx(const RectTransform& rect);

}  // namespace arena
