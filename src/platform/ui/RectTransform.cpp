#include "platform/ui/RectTransform.h"

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"

namespace arena {

Rect UiFrame::CanvasRect() const {
  Vec2 a = ToCanvas({local.x, local.y});
  Vec2 b = ToCanvas({local.x + local.w, local.y + local.h});
  // A negative scale mirrors the picture but the rectangle stays well formed.
  return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

Vec2 UiFrame::ToCanvas(Vec2 p) const {
  return {origin.x + p.x * scale.x, origin.y + p.y * scale.y};
}

Vec2 UiFrame::ToLocal(Vec2 p) const {
  auto div = [](float a, float b) { return b == 0.f ? 0.f : a / b; };
  return {div(p.x - origin.x, scale.x), div(p.y - origin.y, scale.y)};
}

const FieldTable& RectTransform::Fields() const {
  static const FieldTable t = [] {
    auto b = FieldTable::Of<RectTransform>();
    // Written through the setters, so the scene author's values tell the UI too.
    auto vec = [&b](std::string name, Vec2 RectTransform::*field,
                    void (RectTransform::*set)(Vec2)) {
      b.Property(
          std::move(name), [field](const RectTransform& r) { return fields::ToJson(r.*field); },
          [field, set](RectTransform& r, const nlohmann::json& j) {
            Vec2 v = r.*field;
            if (!fields::FromJson(j, v)) return false;
            (r.*set)(v);
            return true;
          });
    };
    vec("anchorMin", &RectTransform::anchorMin_, &RectTransform::SetAnchorMin);
    vec("anchorMax", &RectTransform::anchorMax_, &RectTransform::SetAnchorMax);
    vec("anchoredPosition", &RectTransform::anchoredPosition_, &RectTransform::SetAnchoredPosition);
    vec("sizeDelta", &RectTransform::sizeDelta_, &RectTransform::SetSizeDelta);
    vec("pivot", &RectTransform::pivot_, &RectTransform::SetPivot);
    b.Getter("focusRing", [](const RectTransform& r) { return nlohmann::json(r.focusRing); });
    return FieldTable(b);
  }();
  return t;
}

void RectTransform::Write(Vec2& field, Vec2 to) {
  if (field == to) return;  // a widget set to where it is leaves the layout as it was
  field = to;
  transform().UiLayoutChanged();
}

void RectTransform::SetAnchorMin(Vec2 v) { Write(anchorMin_, v); }
void RectTransform::SetAnchorMax(Vec2 v) { Write(anchorMax_, v); }
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
  Write(anchorMin_, min);
  Write(anchorMax_, max);
}
void RectTransform::SetAnchoredPosition(Vec2 v) { Write(anchoredPosition_, v); }
void RectTransform::SetSizeDelta(Vec2 v) { Write(sizeDelta_, v); }
void RectTransform::SetPivot(Vec2 v) { Write(pivot_, v); }

RectTransform* RectTransform::ParentRect() const {
  Transform* p = transform().parent();
  return p ? p->gameObject().GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
  const RectTransform* top = this;
  while (RectTransform* p = top->ParentRect()) top = p;
  return top->GetComponent<Canvas>();
}

Vec2 RectTransform::AnchorReference(const Rect& pl) const {
  float x0 = pl.x + anchorMin.x * pl.w, x1 = pl.x + anchorMax.x * pl.w;
  float y0 = pl.y + anchorMin.y * pl.h, y1 = pl.y + anchorMax.y * pl.h;
  return {x0 + (x1 - x0) * pivot.x, y0 + (y1 - y0) * pivot.y};
}

Rect RectTransform::LocalRectIn(const Rect& pl) const {
  Vec2 size{(anchorMax.x - anchorMin.x) * pl.w + sizeDelta.x,
            (anchorMax.y - anchorMin.y) * pl.h + sizeDelta.y};
  return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::PivotIn(const Rect& pl) const {
  Vec2 lp = transform().localPosition.xy();
  if (lp != laidOutLocal_) return lp;  // moved through the transform since the last layout
  return AnchorReference(pl) + anchoredPosition;
}

UiFrame RectTransform::FrameIn(const UiFrame& parent) const {
  UiFrame f;
  f.local = LocalRectIn(parent.local);
  f.origin = parent.ToCanvas(PivotIn(parent.local));
  Vec3 s = transform().localScale;
  f.scale = {parent.scale.x * s.x, parent.scale.y * s.y};
  return f;
}

UiFrame RectTransform::RootFrame() const {
  UiFrame f;
  auto* c = GetComponent<Canvas>();
  if (c && c->renderMode == Canvas::Mode::Screen) {
    Rect s = c->ScreenRect();
    f.local = {-pivot.x * s.w, -pivot.y * s.h, s.w, s.h};
    f.origin = {s.x + pivot.x * s.w, s.y + pivot.y * s.h};
    return f;
  }
  // A world canvas hangs in the arena: its space is world units.
  f.local = {-pivot.x * sizeDelta.x, -pivot.y * sizeDelta.y, sizeDelta.x, sizeDelta.y};
  f.origin = transform().position().xy();
  Vec3 s = transform().lossyScale();
  f.scale = {s.x, s.y};
  return f;
}

Rect RectTransform::LocalRect() const {
  RectTransform* p = ParentRect();
  return p ? LocalRectIn(p->LocalRect()) : RootFrame().local;
}

Vec2 RectTransform::PivotInParent() const {
  RectTransform* p = ParentRect();
  return p ? PivotIn(p->LocalRect()) : transform().localPosition.xy();
}

UiFrame RectTransform::Frame() const {
  RectTransform* p = ParentRect();
  return p ? FrameIn(p->Frame()) : RootFrame();
}

void RectTransform::Layout() {
  if (RectTransform* p = ParentRect()) LayoutIn(p->LocalRect());
}

void RectTransform::LayoutIn(const Rect& pl) {
  Transform& t = transform();
  Vec3 lp = t.localPosition;
  Vec2 ref = AnchorReference(pl);
  if (lp.xy() != laidOutLocal_) {
    Write(anchoredPosition_, lp.xy() - ref);
  } else {
    // Also follows the parent when it resized (a new window aspect).
    const Vec3 want{ref.x + anchoredPosition.x, ref.y + anchoredPosition.y, lp.z};
    if (!(want == lp)) t.SetLocalPosition(want);  // a widget at rest keeps its mark clear
    lp = want;
  }
  laidOutLocal_ = lp.xy();
}

}  // namespace arena
