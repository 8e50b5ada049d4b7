#pragma once
#include "platform/core/Component.h"

namespace arena {

class EnemyControl;

/// Sits on a bot's rig and hands the clips' end events to the brain.
class AnimEnemy : public Component {
  ARENA_COMPONENT(AnimEnemy)
 public:
  EnemyControl* parrent = nullptr;
  void OnAnimationEvent(std::string_view name) override;
  void AttackDone();
  void SkillDone();
};

}  // namespace arena
