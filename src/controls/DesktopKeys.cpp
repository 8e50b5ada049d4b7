#include "controls/DesktopKeys.h"

#include <algorithm>
#include <vector>

#include "controls/InputControlOffline.h"
#include "controls/Joystick.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInput.h"

namespace arena {

namespace {

/// Runs every DesktopKeys' steering after all Updates: the joystick writes its
/// outputs in its Update, and the order of Updates is not ours to rely on.
class KeySteering : public SceneSystem {
 public:
  explicit KeySteering(Scene&) {}
  FramePhase Phase() const override { return FramePhase::AfterUpdate; }
  int Order() const override { return -10; }
  void Run(Scene&) override {
    for (DesktopKeys* k : keys) k->Steer();
  }
  std::vector<DesktopKeys*> keys;
};

}  // namespace

const FieldTable& DesktopKeys::Fields() const {
  static const FieldTable t = FieldTable::Of<DesktopKeys>();
  return t;
}

const std::array<DesktopKeys::Binding, 9>& DesktopKeys::Bindings() {
  using I = InputControlOffline;
  static const std::array<Binding, 9> table = {{
      {Key::Space, Key::PadA, "btAttack", "Space", "A", &I::ClickAttack},
      {Key::Num1, Key::PadX, "ClickSkill1", "1", "X", &I::ClickSkill1},
      {Key::Num2, Key::PadY, "ClickSkill2", "2", "Y", &I::ClickSkill2},
      {Key::Num3, Key::PadB, "ClickSkill3", "3", "B", &I::ClickSkill3},
      {Key::Q, Key::PadLB, "ClickHidePlayer", "Q", "LB", &I::ClickHidePlayer},
      {Key::E, Key::PadRB, "ClickShieldPlayer", "E", "RB", &I::ClickShieldPlayer},
      {Key::R, Key::PadLT, "ClickDoubleSpeed", "R", "LT", &I::ClickDoubleSpeed},
      {Key::F, Key::PadUp, "ClickXviewCam", "F", "Up", &I::ClickXviewCam},
      {Key::G, Key::PadRT, "ClickSkillHealth", "G", "RT", &I::ClickSkillHealth},
  }};
  return table;
}

void DesktopKeys::Awake() { scene().System<KeySteering>().keys.push_back(this); }

DesktopKeys::~DesktopKeys() {
  if (auto* sys = scene().FindSystem<KeySteering>())
    sys->keys.erase(std::remove(sys->keys.begin(), sys->keys.end(), this), sys->keys.end());
}

Vec2 DesktopKeys::Steering(const KeyState& keys) {
  auto axis = [&keys](Key minusA, Key minusB, Key plusA, Key plusB) {
    float v = 0;
    if (keys.Held(plusA) || keys.Held(plusB)) v += 1;
    if (keys.Held(minusA) || keys.Held(minusB)) v -= 1;
    return v;
  };
  Vec2 d{axis(Key::A, Key::Left, Key::D, Key::Right), axis(Key::S, Key::Down, Key::W, Key::Up)};
  if (d.x == 0.f && d.y == 0.f) d = {keys.padX, keys.padY};
  // A diagonal walks at the stick's top speed, not 1.41 times it.
  const float len = d.Length();
  return len > 1.f ? d / len : d;
}

void DesktopKeys::Start() {
  Transform* root = transform().parent();
  if (!root) return;
  for (size_t i = 0; i < Bindings().size(); ++i)
    for (Transform* child : root->children()) {
      if (child->gameObject().name != Bindings()[i].button) continue;
      buttons_[i] = &child->gameObject();
      for (Transform* label : child->children())
        if (label->gameObject().name == kCaptionName)
          captions_[i] = label->gameObject().GetComponent<Text>();
    }
}

bool DesktopKeys::HudReachable() {
  if (scene().time.timeScale <= 0.f) return false;
  GameObject* attack = buttons_[0];
  return !attack || scene().System<UiInput>().IsOnTop(*attack);
}

void DesktopKeys::ShowCaptions(const KeyState& keys) {
  const int mode = keys.padLastUsed ? 2 : keys.keysUsed ? 1 : 0;
  if (captionsFor_ == mode) return;
  captionsFor_ = mode;
  for (size_t i = 0; i < Bindings().size(); ++i) {
    if (!captions_[i]) continue;
    const Binding& b = Bindings()[i];
    captions_[i]->text = std::string(mode == 2 ? b.padCaption : mode == 1 ? b.caption : "");
  }
}

void DesktopKeys::Steer() {
  Joystick* joy = Joystick::Instance;
  if (!enabled || !joy || !gameObject().activeInHierarchy()) return;
  const KeyState& keys = scene().System<Keys>().state;
  // No key down and the pad's stick at rest (a touch match, every frame): nothing to steer.
  if (!steering_ && keys.padX == 0.f && keys.padY == 0.f && !keys.AnyHeld()) return;
  // Under a panel, or paused, the keys steer nothing (the stick's own finger still does).
  Vec2 d = Steering(keys);
  if ((d.x != 0.f || d.y != 0.f) && !HudReachable()) d = {};
  if (d.x != 0.f || d.y != 0.f) {
    joy->xValue = d.x;
    joy->yValue = d.y;
    joy->progress = d.Length();
    steering_ = true;
  } else if (steering_) {
    // Keys let go: stop, unless a finger holds the stick (its outputs rule again).
    steering_ = false;
    if (!joy->isHolding) joy->xValue = joy->yValue = joy->progress = 0.f;
  }
}

void DesktopKeys::Update() {
  InputControlOffline* hud = InputControlOffline::Instance;
  if (!hud) return;
  const KeyState& keys = scene().System<Keys>().state;
  ShowCaptions(keys);
  // Nothing pressed this frame (a touch match, nearly every frame): no binding to look up.
  if (scene().time.timeScale <= 0.f || !keys.AnyPressed()) return;
  UiInput& ui = scene().System<UiInput>();
  for (size_t i = 0; i < Bindings().size(); ++i) {
    const Binding& b = Bindings()[i];
    if (!keys.Pressed(b.key) && !keys.Pressed(b.pad)) continue;
    if (buttons_[i] && !ui.IsOnTop(*buttons_[i])) continue;
    (hud->*b.handler)();
  }
}

}  // namespace arena
