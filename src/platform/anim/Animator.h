#pragma once
// A fighter rig's animator: an integer parameter chooses the state, each state plays
// a clip that moves child objects (the fists) by keyframes, and clips fire named
// events (OnAnimationEvent on this object's components) at their marked times.
// Controllers are data under assets/Anim/; AnimationSystem plays them.
//
// Switching: when the controller's parameter changes to a value that names another
// state, that state starts at once from its beginning; writing the value it already
// has, or a value that names no state, changes nothing.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace arena {

struct AnimatorController;

class Animator : public Component {
  ARENA_COMPONENT(Animator)
 public:
  ~Animator() override;

  /// Path under assets/ without extension, e.g. "Anim/Fighter"; set before the object wakes.
  std::string controllerPath;
  /// Playback speed multiplier on scaled time.
  float speed = 1.f;

  void Awake() override;

  void SetInteger(std::string_view name, int value);
  int GetInteger(std::string_view name) const;
  /// Name of the state now playing; "" without a usable controller.
  const std::string& currentState() const;
  /// Seconds into the current pass of the state's clip.
  float stateTime() const { return static_cast<float>(stateTime_); }
  const AnimatorController* controller() const { return controller_; }

 private:
  friend class AnimationSystem;
  void EnterState(int state);

  std::map<std::string, int, std::less<>> ints_;
  const AnimatorController* controller_ = nullptr;
  int state_ = -1;
  double stateTime_ = 0;
  /// The state has just begun: events at its time 0 are still due.
  bool fresh_ = false;
  /// Counts state entries, so the system sees a switch made by an event handler.
  uint32_t entries_ = 0;
  /// Children bound to the controller's targets on the first step; null when missing.
  bool bound_ = false;
  std::vector<Transform*> targets_;
  std::vector<Vec3> restScales_;
  /// Per track of the clip playing: the key after the time last posed (a search's start).
  std::vector<uint32_t> keyHints_;
};

}  // namespace arena
