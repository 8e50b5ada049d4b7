#pragma once
#include "platform/core/Component.h"

namespace arena {

class PlayerControlOffline;

/// Sits on the rig with the animator and hands the clips' end events to the fighter.
class AnimPlayerOffline : public Component {
  ARENA_COMPONENT(AnimPlayerOffline)
 public:
  PlayerControlOffline* parrent = nullptr;
  void OnAnimationEvent(std::string_view name) override;
  void AttackDone();
  void SkillDone();
};

}  // namespace arena
