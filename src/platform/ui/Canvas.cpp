#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSpace.h"

namespace arena {

const FieldTable& Canvas::Fields() const {
  static const FieldTable t = FieldTable::Of<Canvas>()
                                  .Field("renderMode", &Canvas::renderMode)
                                  .Field("sortingOrder", &Canvas::sortingOrder);
  return t;
}

Rect Canvas::ScreenRect() const {
  const auto& c = scene().config();
  const float s = PixelsPerCanvasUnit(scene());
  if (!(c.screenWidth > 0) || !(c.screenHeight > 0)) return {0, 0, kDesignWidth, kDesignHeight};
  return {0, 0, c.screenWidth / s, c.screenHeight / s};
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  scene().System<UiInput>().Register(*this);
}

Canvas::~Canvas() {
  if (auto* ui = scene().FindSystem<UiInput>()) ui->Unregister(*this);
}

}  // namespace arena
