#include "fighters/AnimPlayerOffline.h"

#include "fighters/PlayerControlOffline.h"
#include "platform/core/FieldTableBuilder.h"

namespace arena {

const FieldTable& AnimPlayerOffline::Fields() const {
  static const FieldTable t =
      FieldTable::Of<AnimPlayerOffline>().Field("parrent", &AnimPlayerOffline::parrent);
  return t;
}

void AnimPlayerOffline::OnAnimationEvent(std::string_view name) {
  if (name == "AttackDone")
    AttackDone();
  else if (name == "SkillDone")
    SkillDone();
}

void AnimPlayerOffline::AttackDone() {
  if (parrent) parrent->EventAttackDone();
}

void AnimPlayerOffline::SkillDone() {
  if (parrent) parrent->EventSkillDone();
}

}  // namespace arena
