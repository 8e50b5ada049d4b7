#include "platform/anim/Animator.h"

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace arena {

const FieldTable& Animator::Fields() const {
  static const FieldTable t =
      FieldTable::Of<Animator>()
          .Field("controllerPath", &Animator::controllerPath)
          .Field("speed", &Animator::speed)
          .Getter("currentState",
                  [](const Animator& a) { return nlohmann::json(a.currentState()); })
          .Getter("parameters", [](const Animator& a) {
            nlohmann::json j = nlohmann::json::object();
            for (const auto& [k, v] : a.ints_) j[k] = v;
            return j;
          });
  return t;
}

Animator::~Animator() {
  if (auto* sys = scene().FindSystem<AnimationSystem>()) sys->Unregister(*this);
}

void Animator::Awake() {
  auto& sys = scene().System<AnimationSystem>();
  sys.Register(*this);
  controller_ = sys.Load(controllerPath);
  if (!controller_) return;
  // A value written before waking still picks the state, as it would have later.
  auto it = ints_.try_emplace(controller_->parameter, 0).first;
  int s = controller_->StateForValue(it->second);
  EnterState(s >= 0 ? s : controller_->defaultState);
}

void Animator::SetInteger(std::string_view name, int value) {
  auto it = ints_.find(name);
  if (it == ints_.end()) {
    it = ints_.emplace(std::string(name), value).first;
  } else {
    if (it->second == value) return;
    it->second = value;
  }
  if (!controller_ || name != controller_->parameter) return;
  int s = controller_->StateForValue(value);
  if (s >= 0 && s != state_) EnterState(s);
}

int Animator::GetInteger(std::string_view name) const {
  auto it = ints_.find(name);
  return it == ints_.end() ? 0 : it->second;
}

const std::string& Animator::currentState() const {
  static const std::string none;
  return controller_ && state_ >= 0 ? controller_->states[static_cast<size_t>(state_)].name : none;
}

void Animator::EnterState(int state) {
  state_ = state;
  stateTime_ = 0;
  keyHints_.assign(keyHints_.size(), 0);  // another clip: its tracks start from their first key
  fresh_ = true;
  ++entries_;
}

}  // namespace arena
