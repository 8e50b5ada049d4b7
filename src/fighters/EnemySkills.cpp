// A bot's skills. The brain fires only Skill1 and Skill2; the rest exist for the
// scene and behave as on the player's fighter, except that a bot's x-view speeds
// it up instead of moving the camera and it has no hidden state.
#include <algorithm>

#include "fighters/EnemyControl.h"
#include "fighters/FighterEffects.h"
#include "fighters/FighterRules.h"
#include "fighters/HealthPlayer.h"
#include "fighters/PunchEnemy.h"
#include "fighters/SkillCore.h"
#include "platform/core/Log.h"

namespace arena {

namespace {
/// A bot's x-view walks it this much faster.
constexpr float kXviewSpeedFactor = 1.4f;
}  // namespace

void EnemyControl::Skill1() {
  Log::Info("Get Skill1");
  fighter::StartAttackSkill(*this, 4);
}

void EnemyControl::Skill2() { fighter::StartAttackSkill(*this, 5); }

void EnemyControl::Skill3() { fighter::StartAttackSkill(*this, 6); }

void EnemyControl::SkillHidePlayer() {
  fighter::StartCast(*this, "Click Skill Hide Player");
  AddEfectSkill("EFSkillHide");
}

void EnemyControl::SkillShield() { fighter::CastShield(*this); }

void EnemyControl::Shield() {
  isShield = true;
  DelayShield();
}

void EnemyControl::DelayShield() { fighter::LowerShieldLater(*this); }

void EnemyControl::SkillIce() {}

void EnemyControl::SkillDoubleSpeed() {
  Speed = defaultSpeed * 2;
  DelayDoubleSpeed();
}

void EnemyControl::DelayDoubleSpeed() {
  fighter::RestoreSpeedLater(*this, fighter::kDoubleSpeedSeconds);
}

void EnemyControl::SkillXview() {
  fighter::StartCast(*this, "Click Skill Xview");
  AddEfectSkill("EFSkillZoom");
  Speed = defaultSpeed * kXviewSpeedFactor;
  DelayXviewSpeed();
}

void EnemyControl::DelayXviewSpeed() { fighter::RestoreSpeedLater(*this, fighter::kXviewSeconds); }

void EnemyControl::SkillHealth() { fighter::CastHeal(*this); }

void EnemyControl::AddEfectSkill(const std::string& EFname) {
  fighter::AddEffectByName(*this, EFname);
}

void EnemyControl::SetHideColor(SpriteRenderer* renderer, float opacity) {
  fighter::SetAlpha(renderer, opacity);
}

}  // namespace arena
