#include "platform/ui/UiSpace.h"

#include <algorithm>

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace arena {

float PixelsPerCanvasUnit(const Scene& scene) {
  // As phone games scale: the canvas is never smaller than the design size in either
  // direction, so a landscape window matches the height and a narrow or portrait one the
  // width, and what fits at 1280 x 720 fits everywhere.
  const float w = scene.config().screenWidth, h = scene.config().screenHeight;
  if (!(w > 0) || !(h > 0)) return 1.f;
  return std::min(w / Canvas::kDesignWidth, h / Canvas::kDesignHeight);
}

Vec2 ScreenPxToCanvas(const Scene& scene, Vec2 px) {
  float s = PixelsPerCanvasUnit(scene);
  return {px.x / s, (scene.config().screenHeight - px.y) / s};
}

Vec2 CanvasToScreenPx(const Scene& scene, Vec2 canvas) {
  float s = PixelsPerCanvasUnit(scene);
  return {canvas.x * s, scene.config().screenHeight - canvas.y * s};
}

namespace {

bool IsWorld(const Canvas* c) { return c && c->renderMode == Canvas::Mode::World; }

/// Camera::ScreenToWorldPoint counts y up from the bottom edge.
Vec2 ScreenPxToWorld(const Scene& scene, const Camera& cam, Vec2 px) {
  return cam.ScreenToWorldPoint({px.x, scene.config().screenHeight - px.y, 0}).xy();
}

Vec2 WorldToScreenPx(const Scene& scene, const Camera& cam, Vec2 world) {
  Vec3 s = cam.WorldToScreenPoint({world.x, world.y, 0});
  return {s.x, scene.config().screenHeight - s.y};
}

}  // namespace

bool ScreenPxToRootSpace(const RectTransform& rect, Vec2 screenPx, const Camera* camera,
                         Vec2* out) {
  const Scene& scene = rect.scene();
  if (!IsWorld(rect.RootCanvas())) {
    *out = ScreenPxToCanvas(scene, screenPx);
    return true;
  }
  if (!camera) camera = Camera::main;
  if (!camera) return false;
  *out = ScreenPxToWorld(scene, *camera, screenPx);
  return true;
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screenPx, Vec2* local,
                                        const Camera* camera) {
  Vec2 p;
  if (!ScreenPxToRootSpace(rect, screenPx, camera, &p)) return false;
  *local = rect.Frame().ToLocal(p);
  return true;
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screenPx, const Camera* camera) {
  Vec2 p;
  return ScreenPxToRootSpace(rect, screenPx, camera, &p) && rect.CanvasRect().Contains(p);
}

PixelRect RootRectToScreenPx(const Scene& scene, const Canvas* canvas, const Rect& r) {
  Vec2 a{r.x, r.y}, b{r.x + r.w, r.y + r.h};
  if (IsWorld(canvas)) {
    if (!Camera::main) return {};
    a = WorldToScreenPx(scene, *Camera::main, a);
    b = WorldToScreenPx(scene, *Camera::main, b);
  } else {
    a = CanvasToScreenPx(scene, a);
    b = CanvasToScreenPx(scene, b);
  }
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

PixelRect ScreenRectPx(const RectTransform& rect) {
  Canvas* canvas = rect.RootCanvas();
  if (!canvas) return {};
  return RootRectToScreenPx(rect.scene(), canvas, rect.CanvasRect());
}

}  // namespace arena
