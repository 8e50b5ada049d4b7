/*
 * Registers a canvas for input when it wakes, takes it off again when destroyed, and works out its
 * rectangle from the scene's configured screen size.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiFocus.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSpace.h"

namespace arena {

const FieldTable& Canvas::Fields() const {
  static const FieldTable t = FieldTable::Of<Canvas>()
                                  .Field("renderMode", &Canvas::renderMode)
                                  .Field("sortingOrder", &Canvas::sortingOrder)
                                  .Field("topInset", &Canvas::topInset)
                                  .Field("keyNavigation", &Canvas::keyNavigation)
                                  .Field("firstFocus", &Canvas::firstFocus);
  return t;
}

Rect Canvas::ScreenRect() const {
  const auto& c = scene().config();
  const float s = PixelsPerCanvasUnit(scene());
  // Without a positive width and height in the config, the rectangle falls back to 1280 x 720.
  const bool sized = c.screenWidth > 0 && c.screenHeight > 0;
  const float w = sized ? c.screenWidth / s : kDesignWidth;
  const float h = sized ? c.screenHeight / s : kDesignHeight;
  // An inset that is negative or at least the full height counts as 0, so the height stays
  // positive: with h 720, an inset of 90 leaves 630, while 720 leaves all 720.
  const float inset = topInset > 0.f && topInset < h ? topInset : 0.f;
  return {0, 0, w, h - inset};
}

void Canvas::Awake() {
  // Runs before Register, so the canvas already has its rectangle when UiInput receives it.
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  scene().System<UiInput>().Register(*this);
  // Keys and pads reach every screen that has a canvas.
  scene().System<UiFocus>();
  scene().System<UiFocusLate>();
}

Canvas::~Canvas() {
  if (auto* ui = scene().FindSystem<UiInput>()) ui->Unregister(*this);
}

}  // namespace arena
