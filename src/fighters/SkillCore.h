#pragma once
// The skills both fighter kinds cast alike. The player's fighter and the bots keep their own
// skill methods (a bot's hide and x-view differ) and hand the common steps to these; F is
// PlayerControlOffline or EnemyControl, which carry the same members under the same names.
#include <algorithm>
#include <string>
#include <string_view>

#include "fighters/FighterRules.h"
#include "fighters/HealthPlayer.h"
#include "platform/core/Log.h"

namespace arena::fighter {

/// The cast animation shown by hide, shield, x-view and heal.
constexpr int kCastState = 7;

/// What the shared skills need of a fighter: its attack flag and animation, its shield,
/// speeds and health with their bar, its effects and its own timers.
template <class F>
concept SkillingFighter = requires(F& f) {
  f.isAttack = true;
  f.isShield = true;
  f.SetAnimPlayer(kCastState);
  f.AddEfectSkill(std::string());
  f.Speed = f.defaultSpeed * 2;
  f.Health = std::min(f.Health, f.MaxHealth);
  f.HealthControl->SetHealthBar(0.f);
  f.AddEFChangeHealth(kHealAmount, 1);
  f.TakeDamage(0);
  f.Delay(kShieldSeconds, [] {});
};

/// Every cast but the attack skills and double speed starts the same way: the log line
/// (none when empty) comes between the attack flag and the cast animation.
template <SkillingFighter F>
void StartCast(F& f, std::string_view line = {}) {
  f.isAttack = true;
  if (!line.empty()) Log::Info(line);
  f.SetAnimPlayer(kCastState);
}

/// The shield's wait: each start runs its own, and the first to end lowers the shield.
template <SkillingFighter F>
void LowerShieldLater(F& f) {
  f.Delay(kShieldSeconds, [&f] { f.isShield = false; });
}

template <SkillingFighter F>
void CastShield(F& f) {
  StartCast(f, "Click Skill Shield Player");
  f.Shield();
  f.AddEfectSkill("EFSkillShield");
}

/// After `seconds` the fighter walks at its own speed again.
template <SkillingFighter F>
void RestoreSpeedLater(F& f, float seconds) {
  f.Delay(seconds, [&f] { f.Speed = f.defaultSpeed; });
}

/// The heal: up to the maximum, and the number always reads the full amount, whatever was
/// really restored.
template <SkillingFighter F>
void CastHeal(F& f) {
  StartCast(f);
  f.Health = std::min(f.Health + kHealAmount, f.MaxHealth);
  Log::Info(HealthLine("-Bonues ", kHealAmount, f.Health, f.MaxHealth));
  if (f.HealthControl) f.HealthControl->SetHealthBar(HealthRatio(f.Health, f.MaxHealth));
  f.AddEFChangeHealth(kHealAmount, 1);
  f.Health = std::min(f.MaxHealth, f.Health);
  f.TakeDamage(0);
}

}  // namespace arena::fighter
