#include "platform/ui/UiInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/Slider.h"

namespace arena {
namespace {

template <class T>
T* Enabled(const GameObject& o) {
  T* c = o.GetComponent<T>();
  return c && c->enabled ? c : nullptr;
}

bool IsWidget(const GameObject& o) {
  return Enabled<Button>(o) || Enabled<Slider>(o) || Enabled<InputField>(o) ||
         Enabled<PointerTarget>(o);
}

bool TakesFinger(const GameObject& o) {
  auto* image = Enabled<Image>(o);
  return (image && image->raycastTarget) || IsWidget(o);
}

/// The widget that owns a hit: the object itself or the nearest one above it in its UI tree.
GameObject* WidgetOf(GameObject& hit) {
  for (GameObject* o = &hit; o && o->GetComponent<RectTransform>();) {
    if (IsWidget(*o)) return o;
    Transform* p = o->transform().parent();
    o = p ? &p->gameObject() : nullptr;
  }
  return nullptr;
}

/// Fingers come from outside (window events, scripts). A point a million pixels off
/// the screen means no more than one just off it, and clamping there keeps every
/// widget's sums finite (a joystick dragged to 1e38 read NaN). A NaN point is dropped.
constexpr float kMaxPointerPx = 1e6f;

bool Sane(Vec2& px) {
  if (std::isnan(px.x) || std::isnan(px.y)) return false;
  px.x = std::clamp(px.x, -kMaxPointerPx, kMaxPointerPx);
  px.y = std::clamp(px.y, -kMaxPointerPx, kMaxPointerPx);
  return true;
}

}  // namespace

void UiInput::Press(int64_t finger, Vec2 px) {
  if (Sane(px)) queue_.push_back({Event::Kind::Press, finger, px});
}
void UiInput::Drag(int64_t finger, Vec2 px) {
  if (Sane(px)) queue_.push_back({Event::Kind::Drag, finger, px});
}
void UiInput::Release(int64_t finger) { queue_.push_back({Event::Kind::Release, finger, {}}); }
void UiInput::Key(UiKey key) { queue_.push_back({Event::Kind::Key, 0, {}, key}); }

void UiInput::TextInput(std::string_view utf8) {
  // One buffer for all of a frame's typing: no allocation per keystroke.
  queue_.push_back({Event::Kind::Text, 0, {}, UiKey::Enter, text_.size(), utf8.size()});
  text_.append(utf8);
}

void UiInput::Run(Scene&) {
  // Laying out every widget costs more than the rest of a headless frame; fingers
  // need it only when they arrive, and drawn frames lay out in DrawOrder.
  const Vec2 screen = ScreenSize();
  // Only presses hit-test, and a release asks whether it is still inside its button;
  // drags, typing and keys go to the widget that holds them, so they need no layout.
  const bool placed = std::any_of(queue_.begin(), queue_.end(), [](const Event& e) {
    return e.kind == Event::Kind::Press || e.kind == Event::Kind::Release;
  });
  bool laid = false;
  if (!laidOut_ || placed || screen != laidOutScreen_) {
    // A layout that still stands needs no walk: the hit tests place only world canvases anew.
    if (!Stands(drawn_)) {
      if (!Rebuild(drawn_, /*layout=*/true)) Build(drawn_, /*layout=*/true);
      laid = true;
    }
    laidOut_ = true;
    laidOutScreen_ = screen;
  }
  delivering_.swap(queue_);
  textDelivering_.swap(text_);
  queue_.clear();
  text_.clear();
  for (const Event& e : delivering_) {
    // The first press after laying out hits what was just laid out: no game code has
    // run in between, so the walk need not be made twice.
    hitsFresh_ = laid && e.kind == Event::Kind::Press;
    laid = false;
    Deliver(e);
  }
  hitsFresh_ = false;
  delivering_.clear();
  textDelivering_.clear();
}

void UiInput::Deliver(const Event& e) {
  switch (e.kind) {
    case Event::Kind::Press:
      return OnPress(e.finger, e.pos);
    case Event::Kind::Drag:
      return OnDrag(e.finger, e.pos);
    case Event::Kind::Release:
      return OnRelease(e.finger);
    case Event::Kind::Text:
      // A panel that opened over the field being edited takes the typing from it.
      if (focused_ && !UnderTopPanel(focused_->gameObject())) Focus(nullptr);
      if (focused_ && focused_->interactable && focused_->gameObject().activeInHierarchy())
        focused_->AppendText(std::string_view(textDelivering_).substr(e.textBegin, e.textSize));
      return;
    case Event::Kind::Key:
      if (!focused_) return;
      if (e.key == UiKey::Backspace) focused_->Backspace();
      if (e.key == UiKey::Enter) Focus(nullptr);
      return;
  }
}

PointerEvent UiInput::MakeEvent(const Hold& h, Vec2 delta) const {
  return {h.finger, h.lastPos, h.pressPos, delta, h.camera};
}

void UiInput::OnPress(int64_t finger, Vec2 px) {
  // A press on a finger that never lifted (a lost event) lifts it first.
  OnRelease(finger);
  GameObject* hit = Raycast(px);
  GameObject* widget = hit ? WidgetOf(*hit) : nullptr;
  if (focused_ && widget != &focused_->gameObject()) Focus(nullptr);
  ++presses_;
  lastPressed_ = widget;
  if (!widget) return;

  auto* rect = widget->GetComponent<RectTransform>();
  Canvas* canvas = rect->RootCanvas();
  const Camera* camera =
      canvas && canvas->renderMode == Canvas::Mode::World ? Camera::main : nullptr;
  Hold h{finger, widget, px, px, camera};
  holds_.push_back(h);

  if (auto* b = Enabled<Button>(*widget); b && b->interactable) b->pressed = true;
  if (auto* s = Enabled<Slider>(*widget); s && s->interactable) s->SetValueFromScreen(px, camera);
  if (auto* f = Enabled<InputField>(*widget)) f->ActivateInputField();
  if (auto* t = Enabled<PointerTarget>(*widget); t && t->onPointerDown)
    t->onPointerDown(MakeEvent(h, {}));
}

void UiInput::OnDrag(int64_t finger, Vec2 px) {
  auto it =
      std::find_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.finger == finger; });
  if (it == holds_.end()) return;
  Vec2 delta = px - it->lastPos;
  it->lastPos = px;
  Hold h = *it;  // a callback may press or lift other fingers
  if (!h.widget->activeInHierarchy()) return;
  if (auto* s = Enabled<Slider>(*h.widget); s && s->interactable)
    s->SetValueFromScreen(px, h.camera);
  if (auto* t = Enabled<PointerTarget>(*h.widget); t && t->onDrag) t->onDrag(MakeEvent(h, delta));
}

void UiInput::OnRelease(int64_t finger) {
  auto it =
      std::find_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.finger == finger; });
  if (it == holds_.end()) return;
  hitsFresh_ = false;  // game code runs from here
  Hold h = *it;
  holds_.erase(it);
  GameObject& w = *h.widget;
  if (auto* b = w.GetComponent<Button>()) {
    bool wasPressed = b->pressed;
    b->pressed = false;
    auto* rect = w.GetComponent<RectTransform>();
    if (wasPressed && b->enabled && b->interactable && w.activeInHierarchy() &&
        RectangleContainsScreenPoint(*rect, h.lastPos, h.camera))
      b->Click();
  }
  // Sent even when the widget was hidden meanwhile, so nothing stays held.
  if (auto* t = Enabled<PointerTarget>(w); t && t->onPointerUp) t->onPointerUp(MakeEvent(h, {}));
}

void UiInput::Focus(InputField* field) {
  if (field == focused_) return;
  InputField* old = focused_;
  focused_ = field;
  if (old) old->onEndEdit.Invoke(old->text);
}

void UiInput::Forget(InputField& field) {
  if (focused_ == &field) focused_ = nullptr;
}

void UiInput::OnObjectRemoved(GameObject& object) {
  holds_.erase(std::remove_if(holds_.begin(), holds_.end(),
                              [&](const Hold& h) { return h.widget == &object; }),
               holds_.end());
  if (focused_ && &focused_->gameObject() == &object) focused_ = nullptr;
  if (lastPressed_ == &object) lastPressed_ = nullptr;
}

void UiInput::Register(ModalPanel& panel) {
  if (std::find(panels_.begin(), panels_.end(), &panel) == panels_.end()) panels_.push_back(&panel);
}

void UiInput::Unregister(ModalPanel& panel) {
  panels_.erase(std::remove(panels_.begin(), panels_.end(), &panel), panels_.end());
}

ModalPanel* UiInput::TopPanel() {
  ModalPanel* top = nullptr;
  std::pair<int, int> topKey{};
  for (ModalPanel* p : panels_) {
    GameObject& o = p->gameObject();
    if (!p->enabled || o.destroyed() || !o.activeInHierarchy()) continue;
    auto* rect = o.GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
    if (!canvas || !canvas->enabled || !canvas->gameObject().activeInHierarchy()) continue;
    const auto key = DrawKey(*canvas);
    if (!top || key > topKey || (key == topKey && p->openedAt > top->openedAt)) {
      top = p;
      topKey = key;
    }
  }
  return top;
}

bool UiInput::UnderTopPanel(const GameObject& object) {
  ModalPanel* top = TopPanel();
  return !top || object.transform().IsChildOf(top->transform());
}

void UiInput::Register(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end())
    canvases_.push_back(&canvas);
}

void UiInput::Unregister(Canvas& canvas) {
  canvases_.erase(std::remove(canvases_.begin(), canvases_.end(), &canvas), canvases_.end());
}

GameObject* UiInput::Raycast(Vec2 px) {
  const bool held = hitsFresh_ || hitsHeld_;
  hitsFresh_ = false;
  bool failed = false;
  if (held) {
    // Kept by a rebuild, world canvases are placed anew where the search reaches them.
    GameObject* hit = HitIn(drawn_, px, /*reproject=*/drawn_.worldStale, &failed);
    if (!failed) return hit;
    drawn_.valid = false;
    failed = false;
  }
  for (Layout* l : {&drawn_, &hits_}) {
    if (!Stands(*l)) continue;
    GameObject* hit = HitIn(*l, px, /*reproject=*/true, &failed);
    if (!failed) return hit;
    l->valid = false;
    break;
  }
  if (!Rebuild(hits_, /*layout=*/false)) Build(hits_, /*layout=*/false);
  GameObject* hit = HitIn(hits_, px, /*reproject=*/hits_.worldStale, &failed);
  if (!failed) return hit;
  failed = false;
  Build(hits_, /*layout=*/false);
  return HitIn(hits_, px, /*reproject=*/false, &failed);
}

GameObject* UiInput::HitIn(Layout& l, Vec2 px, bool reproject, bool* failed) {
  // With a panel open only what lies in it can be hit; a press anywhere else stops on it.
  ModalPanel* top = TopPanel();
  const Transform* inside = top ? &top->transform() : nullptr;
  for (size_t si = l.segments.size(); si-- > 0;) {
    const Segment s = l.segments[si];
    // World canvases follow their fighters and the camera: placed anew only when reached.
    if (reproject && s.canvas->renderMode == Canvas::Mode::World && !Reproject(l, s)) {
      *failed = true;
      return nullptr;
    }
    Vec2 p;
    if (!ScreenPxToRootSpace(*l.nodes[s.begin].rect, px, nullptr, &p)) continue;
    for (size_t i = s.end; i-- > s.begin;) {
      const UiNode& n = l.nodes[i];
      GameObject& o = n.rect->gameObject();
      // The rectangle first: it rules out most widgets without asking for components.
      if (!n.frame.CanvasRect().Contains(p) || !TakesFinger(o)) continue;
      if (inside && !o.transform().IsChildOf(*inside)) continue;
      return &o;
    }
  }
  return top ? &top->gameObject() : nullptr;
}

bool UiInput::IsOnTop(const GameObject& widget) {
  if (!widget.activeInHierarchy()) return false;
  auto centre = ScreenCenter(widget);
  if (!centre) return false;
  GameObject* hit = Raycast(*centre);
  for (GameObject* o = hit; o;) {
    if (o == &widget) return true;
    Transform* p = o->transform().parent();
    o = p ? &p->gameObject() : nullptr;
  }
  return false;
}

std::optional<Vec2> UiInput::ScreenCenter(const GameObject& widget) const {
  auto* rect = widget.GetComponent<RectTransform>();
  Canvas* canvas = rect ? rect->RootCanvas() : nullptr;
  if (!canvas || (canvas->renderMode == Canvas::Mode::World && !Camera::main)) return std::nullopt;
  return ScreenRectPx(*rect).center();
}

bool UiInput::ClickAt(const GameObject& widget, int64_t finger) {
  if (!widget.activeInHierarchy()) return false;
  auto centre = ScreenCenter(widget);
  if (!centre) return false;
  Press(finger, *centre);
  Release(finger);
  return true;
}

const std::vector<UiNode>& UiInput::DrawOrder() {
  if (Stands(drawn_)) {
    if (!ReprojectAll(drawn_)) Build(drawn_, /*layout=*/true);
  } else if (!Rebuild(drawn_, /*layout=*/true)) {
    Build(drawn_, /*layout=*/true);
  } else if (drawn_.worldStale) {
    if (ReprojectAll(drawn_))
      drawn_.worldStale = false;
    else
      Build(drawn_, /*layout=*/true);
  }
  return drawn_.nodes;
}

}  // namespace arena
