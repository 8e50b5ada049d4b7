// The player's skills: three attack skills, hide, shield, double speed, x-view
// (the camera zooms out for a while) and heal.
#include <algorithm>

#include "fighters/FighterEffects.h"
#include "fighters/FighterRules.h"
#include "fighters/HealthPlayer.h"
#include "fighters/MatchLink.h"
#include "fighters/PlayerControlOffline.h"
#include "fighters/PunchPlayerOffline.h"
#include "fighters/SkillCore.h"
#include "platform/core/Log.h"
#include "platform/render/SpriteRenderer.h"

namespace arena {

void PlayerControlOffline::Skill1() {
  Log::Info("Get Skill1");
  fighter::StartAttackSkill(*this, 4);
}

void PlayerControlOffline::Skill2() { fighter::StartAttackSkill(*this, 5); }

void PlayerControlOffline::Skill3() { fighter::StartAttackSkill(*this, 6); }

void PlayerControlOffline::SkillHidePlayer() {
  fighter::StartCast(*this, "Click Skill Hide Player");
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

void PlayerControlOffline::SkillShield() { fighter::CastShield(*this); }

void PlayerControlOffline::Shield() {
  isShield = true;
  DelayShield();
}

void PlayerControlOffline::DelayShield() { fighter::LowerShieldLater(*this); }

void PlayerControlOffline::SkillIce() {}

void PlayerControlOffline::SkillDoubleSpeed() {
  Speed = defaultSpeed * 2;
  DelayDoubleSpeed();
}

void PlayerControlOffline::DelayDoubleSpeed() {
  fighter::RestoreSpeedLater(*this, fighter::kDoubleSpeedSeconds);
}

void PlayerControlOffline::DelayXviewSpeed() {
  fighter::RestoreSpeedLater(*this, fighter::kXviewSeconds);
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

void PlayerControlOffline::SkillHealth() { fighter::CastHeal(*this); }

void PlayerControlOffline::AddEfectSkill(const std::string& EFname) {
  fighter::AddEffectByName(*this, EFname);
}

}  // namespace arena
