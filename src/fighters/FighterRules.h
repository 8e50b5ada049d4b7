#pragma once
// The combat rules both fighter kinds share (the player's fighter and the bots carry
// parallel members but no common base): damage, growth, pushes, turns and punches.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fighters/FighterEffects.h"
#include "platform/core/Math.h"

namespace arena {

class Component;
class GameObject;
class HealthPlayer;
class Transform;

namespace fighter {

/// Every fist hit throws its victim with this force for one physics step.
constexpr float kHitForce = 10000.f;
/// The unused wall push is half a hit.
constexpr float kWallForce = 5000.f;
/// Score a puncher earns for each hit, whatever the hit did.
constexpr int kScorePerHit = 50;
/// Health a food item gives back, and the score it is worth.
constexpr int kFoodHeal = 5;
constexpr int kScorePerFood = 1;
/// The heal skill always shows this number, whatever it restored.
constexpr int kHealAmount = 500;
/// Seconds a shield stays up after each start.
constexpr float kShieldSeconds = 2.5f;
constexpr float kDoubleSpeedSeconds = 8.f;
constexpr float kXviewSeconds = 4.f;
/// Seconds a rig takes to turn towards a new direction.
constexpr float kTurnSeconds = 0.2f;
/// The fixed title of the player's fighter on its label and its own board row.
inline constexpr const char* kPlayerTitle = "Tamberlo";

/// The uniform scale a score earns: 0 below 500 (no growth), 1.5 up to 1499, 2 beyond.
float GrowthTarget(int score);
/// The growth rule of both fighter kinds: the body takes the scale `score` earns when it is
/// off by more than 0.1. True when it grew (or shrank): the level-up effect shows then.
bool GrowWithScore(Transform& body, int score);
/// Unit push from the puncher's root towards the victim, flat in the arena plane.
Vec3 PushDirection(Vec3 puncherRoot, Vec3 victim);
/// Health as a fraction of its maximum; 0 when the maximum is not positive.
float HealthRatio(int health, int maxHealth);
/// The health log line: prefix, amount, " Health:", health "/" maximum ":" ratio.
std::string HealthLine(std::string_view prefix, int amount, int health, int maxHealth);
/// Subtracts (no bounds), logs the health line and redraws the bar: the shared TakeDamage.
void ApplyDamage(int& health, int maxHealth, int damage, HealthPlayer* bar);
/// Exactly Vec3::Distance(a, b) <= r, and >= r: the square settles all but a sliver round r,
/// where the root still decides (a bot's arrival and chase tests, every frame).
bool DistanceAtMost(Vec3 a, Vec3 b, float r);
bool DistanceAtLeast(Vec3 a, Vec3 b, float r);
/// Facing angle (degrees about z) that points a rig's −y axis along (x, y); x must not be 0.
float FacingAngle(float x, float y);
/// Starts a turn of `t` to `euler` on the fighter's scene tweens.
void TurnTowards(Component& owner, Transform* t, Vec3 euler);
/// True, and remembered, the first time `victim` is hit by this punch.
bool FirstHitThisPunch(std::vector<std::uint64_t>& hit, const GameObject& victim);
/// True when this punch has hit `victim` already (nothing is remembered).
bool HitThisPunch(const std::vector<std::uint64_t>& hit, const GameObject& victim);

// Steps both fighter kinds take alike; F is PlayerControlOffline or EnemyControl,
// which carry the same members under the same names.

/// A punch: the first press of a punch advances the count, whose parity picks
/// the fist (odd: right, state 2; even: left, state 1).
/// What StartPunch and StartAttackSkill need of a fighter: the punch flags and count, its
/// animation state, two fists that arm, and the rig the attack skills' effects ride on.
template <class F>
concept PunchingFighter = requires(F& f) {
  f.isAttack = true;
  f.isRotate = false;
  f.numAttack += 1;
  f.numAttack % 2;
  f.SetAnimPlayer(1);
  f.punchLeft->Arm();
  f.punchRight->Arm();
  ShowAttackSkill(f.Container, 1);
};

template <PunchingFighter F>
void StartPunch(F& f) {
  f.isAttack = true;
  // A second press within one punch neither advances the count nor switches fists.
  if (f.isRotate) f.numAttack += 1;
  f.isRotate = false;
  if (f.numAttack % 2 != 0) {
    f.SetAnimPlayer(2);
    if (f.punchRight) f.punchRight->Arm();
  } else {
    f.SetAnimPlayer(1);
    if (f.punchLeft) f.punchLeft->Arm();
  }
}

/// An attack skill: both fists armed until the clip's end event.
template <PunchingFighter F>
void StartAttackSkill(F& f, int state) {
  f.isAttack = true;
  f.isRotate = false;
  f.SetAnimPlayer(state);
  if (f.punchLeft) f.punchLeft->Arm();
  if (f.punchRight) f.punchRight->Arm();
  // States 4–6 are attack skills 1–3.
  ShowAttackSkill(f.Container, state - 3);
}

}  // namespace fighter
}  // namespace arena
