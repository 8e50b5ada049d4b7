// A bot's skills. The brain fires only Skill1 and Skill2; the rest exist for the
// scene and behave as on the player's fighter, except that a bot's x-view speeds
// it up instead of moving the camera and it has no hidden state.
#include <algorithm>

#include "fighters/EnemyControl.h"
#include "fighters/FighterEffects.h"
#include "fighters/FighterRules.h"
#include "fighters/HealthPlayer.h"
#include "fighters/PunchEnemy.h"
#include "platform/core/Log.h"

namespace arena {

namespace {
/// The cast animation shown by hide, shield, x-view and heal.
constexpr int kCastState = 7;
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
  isAttack = true;
  Log::Info("Click Skill Hide Player");
  SetAnimPlayer(kCastState);
  AddEfectSkill("EFSkillHide");
}

void EnemyControl::SkillShield() {
  isAttack = true;
  Log::Info("Click Skill Shield Player");
  SetAnimPlayer(kCastState);
  Shield();
  AddEfectSkill("EFSkillShield");
}

void EnemyControl::Shield() {
  isShield = true;
  DelayShield();
}

void EnemyControl::DelayShield() {
  // Each start runs its own wait; the first to end lowers the shield.
  Delay(fighter::kShieldSeconds, [this] { isShield = false; });
}

void EnemyControl::SkillIce() {}

void EnemyControl::SkillDoubleSpeed() {
  Speed = defaultSpeed * 2;
  DelayDoubleSpeed();
}

void EnemyControl::DelayDoubleSpeed() {
  Delay(fighter::kDoubleSpeedSeconds, [this] { Speed = defaultSpeed; });
}

void EnemyControl::SkillXview() {
  isAttack = true;
  Log::Info("Click Skill Xview");
  SetAnimPlayer(kCastState);
  AddEfectSkill("EFSkillZoom");
  Speed = defaultSpeed * kXviewSpeedFactor;
  DelayXviewSpeed();
}

void EnemyControl::DelayXviewSpeed() {
  Delay(fighter::kXviewSeconds, [this] { Speed = defaultSpeed; });
}

void EnemyControl::SkillHealth() {
  isAttack = true;
  SetAnimPlayer(kCastState);
  Health = std::min(Health + fighter::kHealAmount, MaxHealth);
  Log::Info(fighter::HealthLine("-Bonues ", fighter::kHealAmount, Health, MaxHealth));
  if (HealthControl) HealthControl->SetHealthBar(fighter::HealthRatio(Health, MaxHealth));
  AddEFChangeHealth(fighter::kHealAmount, 1);
  Health = std::min(MaxHealth, Health);
  TakeDamage(0);
}

void EnemyControl::AddEfectSkill(const std::string& EFname) {
  fighter::AddEffectByName(*this, EFname);
}

void EnemyControl::SetHideColor(SpriteRenderer* renderer, float opacity) {
  fighter::SetAlpha(renderer, opacity);
}

}  // namespace arena
