#pragma once
// A fighter rig's animator: integer parameters choose the state, each state plays
// a clip that moves child objects (the fists) by keyframes, and clips fire named
// events (OnAnimationEvent on this object's components) at their marked times.
// Clips and state tables are data under assets/Anim/.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Component.h"

namespace arena {

struct AnimatorController;  // loaded from assets/Anim/<name>.json

class Animator : public Component {
  ARENA_COMPONENT(Animator)
 public:
  /// Path under assets/ without extension, e.g. "Anim/Fighter".
  std::string controllerPath;
  /// Playback speed multiplier (scaled time drives it).
  float speed = 1.f;

  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  /// Name of the state now playing ("" before the first frame).
  const std::string& currentState() const { return currentState_; }
  float stateTime() const { return stateTime_; }

 private:
  friend class AnimationSystem;
  std::map<std::string, int, std::less<>> ints_;
  std::string currentState_;
  float stateTime_ = 0.f;
  const AnimatorController* controller_ = nullptr;
};

}  // namespace arena
