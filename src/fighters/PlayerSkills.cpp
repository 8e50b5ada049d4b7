// The player's skills: three attack skills, hide, shield, double speed, x-view
// (the camera zooms out for a while) and heal.
#include <algorithm>

#include "fighters/FighterEffects.h"
#include "fighters/FighterRules.h"
#include "fighters/HealthPlayer.h"
#include "fighters/MatchLink.h"
#include "fighters/PlayerControlOffline.h"
#include "fighters/PunchPlayerOffline.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace arena {

namespace {
/// The cast animation shown by hide, shield, x-view and heal.
constexpr int kCastState = 7;
}  // namespace

void PlayerControlOffline::Skill1() {
  Log::Info("Get Skill1");
  fighter::StartAttackSkill(*this, 4);
}

void PlayerControlOffline::Skill2() { fighter::StartAttackSkill(*this, 5); }

void PlayerControlOffline::Skill3() { fighter::StartAttackSkill(*this, 6); }

void PlayerControlOffline::SkillHidePlayer() {
  isAttack = true;
  Log::Info("Click Skill Hide Player");
  SetAnimPlayer(kCastState);
  AddEfectSkill("EFSkillHide");
  isHide = true;
  SetHideColor(imBody, hideOpacity);
  SetHideColor(imPunchLeft, hideOpacity);
  SetHideColor(imPunchRight, hideOpacity);
  // Hiding again while hidden gives a fresh full spell.
  if (hideDelay_) CancelDelay(hideDelay_);
  hideDelay_ = Delay(timeHide, [this] {
    hideDelay_ = 0;
    EndHide();
  });
}

void PlayerControlOffline::EndHide() {
  if (hideDelay_) CancelDelay(hideDelay_);
  hideDelay_ = 0;
  isHide = false;
  SetHideColor(imBody, 1.f);
  SetHideColor(imPunchLeft, 1.f);
  SetHideColor(imPunchRight, 1.f);
}

void PlayerControlOffline::SetHideColor(SpriteRenderer* renderer, float opacity) {
  fighter::SetAlpha(renderer, opacity);
}

void PlayerControlOffline::SkillShield() {
  isAttack = true;
  Log::Info("Click Skill Shield Player");
  SetAnimPlayer(kCastState);
  Shield();
  AddEfectSkill("EFSkillShield");
}

void PlayerControlOffline::Shield() {
  isShield = true;
  DelayShield();
}

void PlayerControlOffline::DelayShield() {
  // Each start runs its own wait; the first to end lowers the shield.
  Delay(fighter::kShieldSeconds, [this] { isShield = false; });
}

void PlayerControlOffline::SkillIce() {}

void PlayerControlOffline::SkillDoubleSpeed() {
  Speed = defaultSpeed * 2;
  DelayDoubleSpeed();
}

void PlayerControlOffline::DelayDoubleSpeed() {
  Delay(fighter::kDoubleSpeedSeconds, [this] { Speed = defaultSpeed; });
}

void PlayerControlOffline::DelayXviewSpeed() {
  Delay(fighter::kXviewSeconds, [this] { Speed = defaultSpeed; });
}

void PlayerControlOffline::SkillXview() {
  // The player's x-view widens the camera; the fighter itself is unchanged.
  Log::Info("Click Skill Xview");
  if (!MatchLink::camera) return;
  MatchLink::camera->SetViewScale(xviewZoom);
  // A second press while zoomed restarts the spell instead of zooming further.
  if (xviewDelay_) CancelDelay(xviewDelay_);
  xviewDelay_ = Delay(fighter::kXviewSeconds, [this] {
    xviewDelay_ = 0;
    if (MatchLink::camera) MatchLink::camera->SetViewScale(1.f);
  });
}

void PlayerControlOffline::SkillHealth() {
  isAttack = true;
  SetAnimPlayer(kCastState);
  Health = std::min(Health + fighter::kHealAmount, MaxHealth);
  Log::Info(fighter::HealthLine("-Bonues ", fighter::kHealAmount, Health, MaxHealth));
  if (HealthControl) HealthControl->SetHealthBar(fighter::HealthRatio(Health, MaxHealth));
  // The number always reads the full amount, whatever was really restored.
  AddEFChangeHealth(fighter::kHealAmount, 1);
  Health = std::min(MaxHealth, Health);
  TakeDamage(0);
}

void PlayerControlOffline::AddEfectSkill(const std::string& EFname) {
  fighter::AddEffectByName(*this, EFname);
}

}  // namespace arena
