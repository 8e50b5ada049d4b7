#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace arena {

const FieldTable& Text::Fields() const {
  static const FieldTable t = FieldTable::Of<Text>()
                                  .Field("text", &Text::text)
                                  .Field("color", &Text::color)
                                  .Field("fontSize", &Text::fontSize)
                                  .Field("alignment", &Text::alignment);
  return t;
}

const FieldTable& Image::Fields() const {
  static const FieldTable t = FieldTable::Of<Image>()
                                  .Field("sprite", &Image::sprite)
                                  .Field("color", &Image::color)
                                  .Field("fillMethod", &Image::fillMethod)
                                  .Field("fillAmount", &Image::fillAmount);
  return t;
}

const FieldTable& Button::Fields() const {
  static const FieldTable t =
      FieldTable::Of<Button>().Field("interactable", &Button::interactable).Field("pressed", &Button::pressed);
  return t;
}

void Button::Click() {
  // A listener may add listeners (or clear them); run the ones present at the tap.
  auto now = listeners_;
  for (auto& l : now) l();
}

const FieldTable& Canvas::Fields() const {
  static const FieldTable t = FieldTable::Of<Canvas>()
                                  .Field("renderMode", &Canvas::renderMode)
                                  .Field("sortingOrder", &Canvas::sortingOrder);
  return t;
}

Rect Canvas::ScreenRect() const {
  const auto& c = scene().config();
  float h = kDesignHeight;
  float w = c.screenHeight > 0 ? h * c.screenWidth / c.screenHeight : kDesignWidth;
  return {0, 0, w, h};
}

const FieldTable& RectTransform::Fields() const {
  static const FieldTable t = FieldTable::Of<RectTransform>()
                                  .Field("anchorMin", &RectTransform::anchorMin)
                                  .Field("anchorMax", &RectTransform::anchorMax)
                                  .Field("anchoredPosition", &RectTransform::anchoredPosition)
                                  .Field("sizeDelta", &RectTransform::sizeDelta)
                                  .Field("pivot", &RectTransform::pivot);
  return t;
}

Rect RectTransform::RectIn(const Rect& p) const {
  float ax0 = p.x + anchorMin.x * p.w, ax1 = p.x + anchorMax.x * p.w;
  float ay0 = p.y + anchorMin.y * p.h, ay1 = p.y + anchorMax.y * p.h;
  float w = (ax1 - ax0) + sizeDelta.x, h = (ay1 - ay0) + sizeDelta.y;
  // The pivot sits at the anchor rectangle's pivot point plus the offset.
  float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
  float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
  return {px - pivot.x * w, py - pivot.y * h, w, h};
}

Rect RectTransform::ParentRect() const {
  Transform* parent = transform().parent();
  if (parent) {
    if (auto* pr = parent->gameObject().GetComponent<RectTransform>()) return pr->CanvasRect();
  }
  if (auto* canvas = GetComponent<Canvas>()) {
    if (canvas->renderMode == Canvas::Mode::Screen) return canvas->ScreenRect();
  }
  return {-sizeDelta.x / 2, -sizeDelta.y / 2, sizeDelta.x, sizeDelta.y};
}

Rect RectTransform::CanvasRect() const {
  auto* canvas = GetComponent<Canvas>();
  if (canvas && canvas->renderMode == Canvas::Mode::Screen) return canvas->ScreenRect();
  if (canvas) return {-sizeDelta.x / 2, -sizeDelta.y / 2, sizeDelta.x, sizeDelta.y};
  return RectIn(ParentRect());
}

void RectTransform::ApplyLayout() {
  Transform* parent = transform().parent();
  auto* pr = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr;
  if (!pr || GetComponent<Canvas>()) return;
  Rect mine = CanvasRect();
  Rect theirs = pr->CanvasRect();
  // Transforms hold positions relative to the parent's pivot, so canvas maths and
  // world maths agree for nested widgets.
  Vec2 pivotPoint{mine.x + pivot.x * mine.w, mine.y + pivot.y * mine.h};
  Vec2 parentPivot{theirs.x + pr->pivot.x * theirs.w, theirs.y + pr->pivot.y * theirs.h};
  transform().localPosition.x = pivotPoint.x - parentPivot.x;
  transform().localPosition.y = pivotPoint.y - parentPivot.y;
}

}  // namespace arena
