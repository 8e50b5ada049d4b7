#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/UiInput.h"

namespace arena {

const FieldTable& Canvas::Fields() const {
  static const FieldTable t = FieldTable::Of<Canvas>()
                                  .Field("renderMode", &Canvas::renderMode)
                                  .Field("sortingOrder", &Canvas::sortingOrder)
                                  .Field("topInset", &Canvas::topInset);
  return t;
}

Rect Canvas::ScreenRect() const {
  const auto& c = scene().config();
  float h = kDesignHeight;
  float w = c.screenHeight > 0 ? h * c.screenWidth / c.screenHeight : kDesignWidth;
  const float inset = topInset > 0.f && topInset < h ? topInset : 0.f;
  return {0, 0, w, h - inset};
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject().AddComponent<RectTransform>();
  scene().System<UiInput>().Register(*this);
}

Canvas::~Canvas() {
  if (auto* ui = scene().FindSystem<UiInput>()) ui->Unregister(*this);
}

}  // namespace arena
