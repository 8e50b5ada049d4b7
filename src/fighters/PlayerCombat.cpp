// The combat rules on the player's fighter: hits, health, food, score and growth,
// its own board row, and losing the match.
#include <algorithm>
#include <cmath>
#include <string>

#include "controls/KeyTag.h"
#include "fighters/FighterEffects.h"
#include "fighters/FighterRules.h"
#include "fighters/MatchLink.h"
#include "fighters/PlayerControlOffline.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/Text.h"

namespace arena {

namespace {
/// Seconds between two regeneration steps of AutoAddHealth.
constexpr float kRegenSeconds = 3.f;
constexpr int kRegenAmount = 50;
}  // namespace

void PlayerControlOffline::OneHit(Vec3 direction, int damage) {
  if (rib) rib->AddForce({direction.x * fighter::kHitForce, direction.y * fighter::kHitForce});
  Log::Info("take Dâmge");
  Log::Info(" One Hit ... ");
  fighter::FlashHit(*this);
  fighter::FeelHit(*this, 1.f);
  if (!isShield) {
    TakeDamage(damage);
    AddEFChangeHealth(damage, 0);
    if (Health <= 0) EndGame();
  }
  // The player hears every hit it takes, shielded or not.
  fighter::PlayHitSound();
}

void PlayerControlOffline::TakeDamage(int damage) {
  fighter::ApplyDamage(Health, MaxHealth, damage, HealthControl);
}

void PlayerControlOffline::OnTriggerEnter2D(GameObject& other) {
  // A food item two fighters reach in one step is eaten once.
  if (other.tag != KeyTag::Food || other.destroyed()) return;
  Health = std::min(MaxHealth, Health + fighter::kFoodHeal);
  TakeDamage(0);
  scene().Destroy(other);
  ChangeScore(fighter::kScorePerFood);
}

void PlayerControlOffline::ChangeScore(int delta) {
  Score += delta;
  if (fighter::GrowWithScore(transform(), Score)) AddEFLevelUp();
  CheckScore();
  if (MatchLink::board) MatchLink::board->ScoreChanged(nullptr);
}

void PlayerControlOffline::AddEFChangeHealth(int value, int colourFlag) {
  fighter::AddHealthNumber(*this, value, colourFlag);
}

void PlayerControlOffline::AddEFLevelUp() { fighter::AddLevelUp(*this, EFLevelUp); }

void PlayerControlOffline::CheckScore() {
  if (MatchLink::board) MatchLink::board->ShowPlayerScore(fighter::kPlayerTitle, Score);
}

void PlayerControlOffline::EndGame() {
  // Two fists can land in the frame that loses the match; the loss counts once.
  if (lostThisMatch_) return;
  lostThisMatch_ = true;
  if (MatchLink::match) MatchLink::match->YouLost();
}

void PlayerControlOffline::LoadHealthDamage(int damage, int maxHealth) {
  Damage = damage;
  MaxHealth = Health = maxHealth;
}

void PlayerControlOffline::AutoAddHealth() {
  timeBonuesHealth -= time().deltaTime;
  if (timeBonuesHealth < 0) {
    Health = std::min(MaxHealth, Health + kRegenAmount);
    TakeDamage(0);
    timeBonuesHealth = kRegenSeconds;
  }
}

void PlayerControlOffline::ChangeHealthValues(int health) {
  Health = std::min(MaxHealth, health);
  TakeDamage(0);
}

void PlayerControlOffline::Addforce(Vec3 direction) {
  if (rib) rib->AddForce({direction.x * fighter::kWallForce, direction.y * fighter::kWallForce});
  Log::Info("Collision with Wall");
}

}  // namespace arena
