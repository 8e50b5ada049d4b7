#include "controls/DesktopKeys.h"

#include <algorithm>
#include <vector>

#include "controls/InputControlOffline.h"
#include "controls/Joystick.h"
#include "platform/core/Scene.h"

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
      {Key::Space, "btAttack", "Space", &I::ClickAttack},
      {Key::Num1, "ClickSkill1", "1", &I::ClickSkill1},
      {Key::Num2, "ClickSkill2", "2", &I::ClickSkill2},
      {Key::Num3, "ClickSkill3", "3", &I::ClickSkill3},
      {Key::Q, "ClickHidePlayer", "Q", &I::ClickHidePlayer},
      {Key::E, "ClickShieldPlayer", "E", &I::ClickShieldPlayer},
      {Key::R, "ClickDoubleSpeed", "R", &I::ClickDoubleSpeed},
      {Key::F, "ClickXviewCam", "F", &I::ClickXviewCam},
      {Key::G, "ClickSkillHealth", "G", &I::ClickSkillHealth},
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
  // A diagonal walks at the stick's top speed, not 1.41 times it.
  const float len = d.Length();
  return len > 1.f ? d / len : d;
}

void DesktopKeys::Steer() {
  Joystick* joy = Joystick::Instance;
  if (!enabled || !joy || !gameObject().activeInHierarchy()) return;
  const Vec2 d = Steering(scene().System<Keys>().state);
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
  for (const Binding& b : Bindings())
    if (keys.Pressed(b.key)) (hud->*b.handler)();
}

}  // namespace arena
