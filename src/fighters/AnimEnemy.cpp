#include "fighters/AnimEnemy.h"

#include "fighters/EnemyControl.h"
#include "platform/core/FieldTableBuilder.h"

namespace arena {

const FieldTable& AnimEnemy::Fields() const {
  static const FieldTable t = FieldTable::Of<AnimEnemy>().Field("parrent", &AnimEnemy::parrent);
  return t;
}

void AnimEnemy::OnAnimationEvent(std::string_view name) {
  if (name == "AttackDone")
    AttackDone();
  else if (name == "SkillDone")
    SkillDone();
}

void AnimEnemy::AttackDone() {
  if (parrent) parrent->EventAttackDone();
}

void AnimEnemy::SkillDone() {
  if (parrent) parrent->EventSkillDone();
}

}  // namespace arena
