#include "fighters/FistCore.h"

#include "fighters/FighterRules.h"

namespace arena {

void FistCore::Arm(bool& armed) {
  if (!armed) hit_.clear();
  armed = true;
}

bool FistCore::HitAlready(const GameObject& victim) const {
  return fighter::HitThisPunch(hit_, victim);
}

bool FistCore::FirstHit(const GameObject& victim) {
  return fighter::FirstHitThisPunch(hit_, victim);
}

const std::vector<GameObject*>& FistCore::Covered(Component& fist) {
  fighter::CoveredByFist(fist, circle_, covered_);
  return covered_;
}

}  // namespace arena
