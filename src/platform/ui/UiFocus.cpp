#include "platform/ui/UiFocus.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Keys.h"
#include "platform/ui/ModalPanel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/UiInput.h"

namespace arena {
namespace {

/// A bar moves by this share of its range for each Left or Right.
constexpr float kSliderStep = 0.1f;
/// A way held down moves again after this long, then this often (real seconds).
constexpr float kRepeatAfter = 0.45f, kRepeatEvery = 0.15f;

bool Focusable(const GameObject& o) {
  if (auto* b = o.GetComponent<Button>()) return b->enabled && b->interactable;
  if (auto* s = o.GetComponent<Slider>()) return s->enabled && s->interactable;
  if (auto* f = o.GetComponent<InputField>()) return f->enabled && f->interactable;
  return false;
}

}  // namespace

void UiFocus::PanelOpened(ModalPanel& panel) {
  // Opened by a tap this frame, before the focus could follow it: the tapped button opened it.
  GameObject* opener = focused_;
  if (auto* ui = scene_.FindSystem<UiInput>(); ui && ui->presses() != pressesSeen_)
    if (GameObject* tapped = ui->lastPressed(); tapped && Focusable(*tapped)) opener = tapped;
  // A button that closed its own panel and opened this one is hidden now: the focus goes
  // back where that panel's close sent it (the button that opened the first panel).
  if (opener && !opener->activeInHierarchy() && pending_ && pendingTarget_) opener = pendingTarget_;
  opened_.push_back({&panel, opener});
  pending_ = true;
  pendingTarget_ = panel.firstFocus;
}

void UiFocus::PanelClosed(ModalPanel& panel) {
  for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) {
    if (it->panel != &panel) continue;
    // A panel one of its buttons opened over it first (WATCH shows the video, then its offer
    // closes) goes back, when it ends, where this one would have.
    for (auto later = opened_.rbegin(); later != it; ++later)
      if (later->opener && later->opener->transform().IsChildOf(panel.transform()))
        later->opener = it->opener;
    pending_ = true;
    pendingTarget_ = it->opener;
    opened_.erase(std::next(it).base());
    return;
  }
}

void UiFocus::OnObjectRemoved(GameObject& object) {
  if (focused_ == &object) focused_ = nullptr;
  if (ringOn_ == &object) ringOn_ = nullptr;
  if (pendingTarget_ == &object) pendingTarget_ = nullptr;
  for (Opened& o : opened_)
    if (o.opener == &object) o.opener = nullptr;
  // A panel destroyed while open (a stand-in ad that ends) closes as if hidden.
  for (auto it = opened_.rbegin(); it != opened_.rend(); ++it) {
    if (&it->panel->gameObject() != &object) continue;
    PanelClosed(*it->panel);
    return;
  }
}

UiFocus::Move UiFocus::ReadMove(KeyState& keys) {
  // Key::Count fills the shorter lists.
  struct Binding {
    Move move;
    Key keys[4];
  };
  static constexpr Key kNone = Key::Count;
  static constexpr Binding kBindings[] = {
      {Move::Up, {Key::Up, Key::W, Key::PadUp, Key::StickUp}},
      {Move::Down, {Key::Down, Key::S, Key::PadDown, Key::StickDown}},
      {Move::Left, {Key::Left, Key::A, Key::PadLeft, Key::StickLeft}},
      {Move::Right, {Key::Right, Key::D, Key::PadRight, Key::StickRight}},
      {Move::Next, {Key::PadRB, kNone, kNone, kNone}},
      {Move::Previous, {Key::PadLB, kNone, kNone, kNone}},
      {Move::Press, {Key::Enter, Key::Space, Key::PadA, kNone}},
      {Move::Cancel, {Key::Escape, Key::PadB, kNone, kNone}},
  };
  if (!keys.AnyPressed()) return Move::None;
  if (keys.Pressed(Key::Tab)) return keys.Held(Key::Shift) ? Move::Previous : Move::Next;
  for (const Binding& b : kBindings)
    for (Key k : b.keys)
      if (k != kNone && keys.Pressed(k)) return b.move;
  return Move::None;
}

UiFocus::Move UiFocus::HeldWay(const KeyState& keys) {
  struct Way {
    Move move;
    Key keys[4];
  };
  static constexpr Way kWays[] = {
      {Move::Up, {Key::Up, Key::W, Key::PadUp, Key::StickUp}},
      {Move::Down, {Key::Down, Key::S, Key::PadDown, Key::StickDown}},
      {Move::Left, {Key::Left, Key::A, Key::PadLeft, Key::StickLeft}},
      {Move::Right, {Key::Right, Key::D, Key::PadRight, Key::StickRight}},
  };
  if (!keys.AnyHeld()) return Move::None;
  for (const Way& w : kWays)
    for (Key k : w.keys)
      if (keys.Held(k)) return w.move;
  return Move::None;
}

void UiFocus::Collect(UiInput& ui) {
  candidates_.clear();
  // One layout for every candidate's IsOnTop: nothing moves while they are collected.
  UiInput::SameLayout same(ui);
  for (const UiNode& n : same.nodes()) {
    if (n.canvas->renderMode != Canvas::Mode::Screen || !n.canvas->keyNavigation) continue;
    GameObject& o = n.rect->gameObject();
    if (!Focusable(o) || !ui.UnderTopPanel(o) || !ui.IsOnTop(o)) continue;
    candidates_.push_back({&o, n.screen});
  }
  // Reading order: rows by height on screen, a widget joining the row whose first one it
  // overlaps from above; each row left to right.
  std::stable_sort(
      candidates_.begin(), candidates_.end(),
      [](const Candidate& a, const Candidate& b) { return a.rect.center().y < b.rect.center().y; });
  size_t rowStart = 0;
  for (size_t i = 1; i <= candidates_.size(); ++i) {
    const PixelRect& head = candidates_[rowStart].rect;
    if (i < candidates_.size() && candidates_[i].rect.center().y < head.y + head.h) continue;
    std::stable_sort(candidates_.begin() + static_cast<long>(rowStart),
                     candidates_.begin() + static_cast<long>(i),
                     [](const Candidate& a, const Candidate& b) {
                       return a.rect.center().x < b.rect.center().x;
                     });
    rowStart = i;
  }
}

const UiFocus::Candidate* UiFocus::Find(const GameObject* o) const {
  for (const Candidate& c : candidates_)
    if (c.object == o) return &c;
  return nullptr;
}

GameObject* UiFocus::DefaultFocus(UiInput& ui) const {
  if (candidates_.empty()) return nullptr;
  if (ModalPanel* top = ui.TopPanel()) {
    if (Find(top->firstFocus)) return top->firstFocus;
  } else {
    // The screen's own first widget, on the highest canvas that names one.
    const Canvas* best = nullptr;
    for (const Candidate& c : candidates_) {
      Canvas* canvas = c.object->GetComponent<RectTransform>()->RootCanvas();
      if (!canvas || !Find(canvas->firstFocus)) continue;
      if (!best || canvas->sortingOrder > best->sortingOrder) best = canvas;
    }
    if (best) return best->firstFocus;
  }
  return candidates_.front().object;
}

GameObject* UiFocus::Nearest(Move move) const {
  const Candidate* from = Find(focused_);
  if (!from) return nullptr;
  const Vec2 c = from->rect.center();
  GameObject* best = nullptr;
  float bestScore = 0;
  bool bestInRow = false;
  for (const Candidate& k : candidates_) {
    if (k.object == focused_) continue;
    const Vec2 d = k.rect.center() - c;
    const bool vertical = move == Move::Up || move == Move::Down;
    const float along = move == Move::Up     ? -d.y
                        : move == Move::Down ? d.y
                        : move == Move::Left ? -d.x
                                             : d.x;
    if (along < 1.f) continue;
    // How far apart the two lie across the way of the move: 0 when their edges line up.
    float across = 0;
    if (vertical)
      across = std::max(
          {0.f, k.rect.x - (from->rect.x + from->rect.w), from->rect.x - (k.rect.x + k.rect.w)});
    else
      across = std::max(
          {0.f, k.rect.y - (from->rect.y + from->rect.h), from->rect.y - (k.rect.y + k.rect.h)});
    const float score = along + 2.f * across;
    // Left and right stay in the row when the row has one that way (AGREE's left is DECLINE,
    // not the link above, nearer as the crow flies); up and down may cross to a side column.
    const bool inRow = !vertical && across == 0;
    if (!best || inRow > bestInRow || (inRow == bestInRow && score < bestScore)) {
      best = k.object;
      bestScore = score;
      bestInRow = inRow;
    }
  }
  return best;
}

GameObject* UiFocus::Step(Move move) const {
  if (candidates_.empty()) return nullptr;
  const Candidate* from = Find(focused_);
  if (!from) return candidates_.front().object;
  if (move == Move::Next || move == Move::Previous) {
    const size_t n = candidates_.size();
    const size_t i = static_cast<size_t>(from - candidates_.data());
    return candidates_[(move == Move::Next ? i + 1 : i + n - 1) % n].object;
  }
  // Nothing that way: the next or previous one, so a pad alone reaches every widget.
  if (GameObject* o = Nearest(move)) return o;
  return Step(move == Move::Down || move == Move::Right ? Move::Next : Move::Previous);
}

bool UiFocus::Nudge(GameObject& widget, Move move) {
  auto* s = widget.GetComponent<Slider>();
  if (!s || (move != Move::Left && move != Move::Right)) return false;
  const float step = (s->maxValue - s->minValue) * kSliderStep;
  s->SetValue(s->value + (move == Move::Right ? step : -step));
  return true;
}

void UiFocus::Press(UiInput& ui, GameObject& widget) {
  if (auto* f = widget.GetComponent<InputField>()) {
    if (ui.focused() == f)
      ui.Focus(nullptr);  // the same key ends the typing
    else
      f->ActivateInputField();
    return;
  }
  if (auto* b = widget.GetComponent<Button>()) b->Click();
}

void UiFocus::Cancel(UiInput& ui) {
  ModalPanel* top = ui.TopPanel();
  Button* cancel = top ? top->cancelButton : nullptr;
  if (cancel && cancel->enabled && cancel->interactable && cancel->gameObject().activeInHierarchy())
    cancel->Click();
}

void UiFocus::ShowRing() {
  GameObject* want = ringShown_ ? focused_ : nullptr;
  if (want == ringOn_) return;
  if (ringOn_)
    if (auto* r = ringOn_->GetComponent<RectTransform>()) r->focusRing = false;
  ringOn_ = want;
  if (ringOn_)
    if (auto* r = ringOn_->GetComponent<RectTransform>()) r->focusRing = true;
}

void UiFocus::Run(Scene& scene) {
  UiInput& ui = scene.System<UiInput>();
  KeyState& keys = scene.System<Keys>().state;
  if (ui.presses() != pressesSeen_) {
    // A touch or a click hides the ring; the focus follows the widget tapped.
    pressesSeen_ = ui.presses();
    ringShown_ = false;
    if (GameObject* tapped = ui.lastPressed(); tapped && Focusable(*tapped)) focused_ = tapped;
  }
  Move move = ReadMove(keys);
  if (const Move held = HeldWay(keys); held != Move::None && held == heldWay_) {
    heldFor_ += scene.time.unscaledDeltaTime;
    if (heldFor_ >= kRepeatAfter) {
      heldFor_ = kRepeatAfter - kRepeatEvery;
      if (move == Move::None) move = held;
    }
  } else {
    heldWay_ = held;
    heldFor_ = 0;
  }
  const bool lost = focused_ && !focused_->activeInHierarchy();
  if (move == Move::None && !pending_ && !lost) return ShowRing();
  GameObject* before = lost ? nullptr : focused_;
  if (!Settle(ui)) return ShowRing();
  // The focus has just landed on this screen (a new screen, a panel): the key only shows it.
  const bool landed = focused_ != before;
  if (move != Move::None) {
    const bool wasShown = ringShown_ && !landed;
    ringShown_ = true;
    // The keys this move was read from are spent.
    for (Key k : {Key::Up,         Key::W,         Key::PadUp,     Key::StickUp, Key::Down,
                  Key::S,          Key::PadDown,   Key::StickDown, Key::Left,    Key::A,
                  Key::PadLeft,    Key::StickLeft, Key::Right,     Key::D,       Key::PadRight,
                  Key::StickRight, Key::Tab,       Key::PadLB,     Key::PadRB,   Key::Enter,
                  Key::Space,      Key::PadA,      Key::Escape,    Key::PadB})
      keys.Consume(k);
    if (move == Move::Cancel) {
      if (ui.focused()) ui.Focus(nullptr);
      Cancel(ui);
    } else if (move == Move::Press) {
      ModalPanel* top = ui.TopPanel();
      if (focused_ && (wasShown || !top || !top->pressShowsFirst)) Press(ui, *focused_);
    } else if (ui.focused()) {
      ui.Focus(nullptr);  // moving on ends the typing
    } else if (wasShown && focused_ && !Nudge(*focused_, move)) {
      // The first key only shows where the focus is; later ones move it.
      focused_ = Step(move);
    }
  }
  SettleLate(ui);
}

void UiFocus::SettleLate(UiInput& ui) {
  if (pending_ || (focused_ && !focused_->activeInHierarchy())) Settle(ui);
  ShowRing();
}

void UiFocusLate::Run(Scene& scene) {
  if (auto* focus = scene.FindSystem<UiFocus>()) focus->SettleLate(scene.System<UiInput>());
}

bool UiFocus::Settle(UiInput& ui) {
  Collect(ui);
  if (candidates_.empty()) {
    // Nothing to focus here (a match): the keys are the game's.
    focused_ = nullptr;
    pending_ = false;
    return false;
  }
  if (pending_) {
    pending_ = false;
    focused_ = Find(pendingTarget_) ? pendingTarget_ : DefaultFocus(ui);
    pendingTarget_ = nullptr;
  }
  if (!Find(focused_)) focused_ = DefaultFocus(ui);
  return true;
}

}  // namespace arena
