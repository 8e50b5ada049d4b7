// The combat rules on a bot: hits, health, food, score and growth, and death.
#include <algorithm>
#include <cmath>
#include <vector>

#include "controls/KeyTag.h"
#include "fighters/EFChangeHealth.h"
#include "fighters/EnemyControl.h"
#include "fighters/FighterEffects.h"
#include "fighters/FighterRules.h"
#include "fighters/MatchLink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"

namespace arena {

namespace {
/// Seconds between two regeneration steps of AutoAddHealth.
constexpr float kRegenSeconds = 3.f;
constexpr int kRegenAmount = 50;
}  // namespace

void EnemyControl::OneHit(Vec3 direction, int damage) {
  if (rib) rib->AddForce({direction.x * fighter::kHitForce, direction.y * fighter::kHitForce});
  Log::Info("take Dâmge");
  Log::Info(" One Hit ... ");
  fighter::FlashHit(*this);
  if (isShield) return;
  TakeDamage(damage);
  AddEFChangeHealth(damage, 0);
  if (Health <= 0) Die();
}

void EnemyControl::TakeDamage(int damage) {
  fighter::ApplyDamage(Health, MaxHealth, damage, HealthControl);
}

void EnemyControl::OnTriggerEnter2D(GameObject& other) {
  // A food item two fighters reach in one step is eaten once.
  if (other.tag != KeyTag::Food || other.destroyed()) return;
  Health = std::min(MaxHealth, Health + fighter::kFoodHeal);
  TakeDamage(0);
  scene().Destroy(other);
  ChangeScore(fighter::kScorePerFood);
}

void EnemyControl::ChangeScore(int delta) {
  Score += delta;
  if (fighter::GrowWithScore(transform(), Score)) AddEFLevelUp();
  if (MatchLink::board) MatchLink::board->ScoreChanged(this);
}

void EnemyControl::AddEFChangeHealth(int value, int colourFlag) {
  fighter::AddHealthNumber(*this, value, colourFlag);
}

void EnemyControl::AddEFLevelUp() { fighter::AddLevelUp(*this, EFLevelUp); }

void EnemyControl::Die() {
  // Two fists can land in one physics step; the bot dies, and leaves its effect, once.
  if (gameObject().destroyed()) return;
  if (auto* factory = MatchLink::match)
    if (GameObject* effect = factory->AddDieEffect())
      effect->transform().SetPosition(transform().position());
  // Floating numbers ride on the bot; the killing blow's would vanish with it, so
  // they stay behind where it died and fade there.
  std::vector<Transform*> numbers;
  for (Transform* child : transform().children())
    if (child->gameObject().GetComponent<EFChangeHealth>()) numbers.push_back(child);
  for (Transform* number : numbers) number->SetParent(nullptr, true);
  scene().Destroy(gameObject());
}

void EnemyControl::AutoAddHealth() {
  timeBonuesHealth -= time().deltaTime;
  if (timeBonuesHealth < 0) {
    Health = std::min(MaxHealth, Health + kRegenAmount);
    TakeDamage(0);
    timeBonuesHealth = kRegenSeconds;
  }
}

void EnemyControl::ChangeHealthValues(int health) {
  Health = std::min(MaxHealth, health);
  TakeDamage(0);
}

void EnemyControl::Addforce(Vec3 direction) {
  if (rib) rib->AddForce({direction.x * fighter::kWallForce, direction.y * fighter::kWallForce});
  Log::Info("Collision with Wall");
}

}  // namespace arena
