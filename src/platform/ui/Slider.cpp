#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSpace.h"

namespace arena {

const FieldTable& Slider::Fields() const {
  static const FieldTable t = FieldTable::Of<Slider>()
                                  .Field("minValue", &Slider::minValue)
                                  .Field("maxValue", &Slider::maxValue)
                                  .Field("value", &Slider::value)
                                  .Field("wholeNumbers", &Slider::wholeNumbers)
                                  .Field("interactable", &Slider::interactable)
                                  .Field("fillRect", &Slider::fillRect)
                                  .Field("handleRect", &Slider::handleRect);
  return t;
}

float Slider::Clamped(float v) const {
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  float span = maxValue - minValue;
  return span == 0.f ? 0.f : std::clamp((Clamped(value) - minValue) / span, 0.f, 1.f);
}

void Slider::SetValue(float v) {
  float next = Clamped(v);
  bool changed = next != value;
  value = next;
  Refresh();
  if (changed) onValueChanged.Invoke(value);
}

void Slider::SetValueFromScreen(Vec2 screenPx, const Camera* camera) {
  auto* rect = GetComponent<RectTransform>();
  Vec2 local;
  if (!rect || !ScreenPointToLocalPointInRectangle(*rect, screenPx, &local, camera)) return;
  Rect r = rect->LocalRect();
  float t = r.w > 0 ? std::clamp((local.x - r.x) / r.w, 0.f, 1.f) : 0.f;
  SetValue(minValue + (maxValue - minValue) * t);
}

void Slider::Refresh() {
  value = Clamped(value);
  float t = normalizedValue();
  if (fillRect) fillRect->SetAnchors({0.f, fillRect->anchorMin.y}, {t, fillRect->anchorMax.y});
  if (handleRect)
    handleRect->SetAnchors({t, handleRect->anchorMin.y}, {t, handleRect->anchorMax.y});
}

}  // namespace arena
