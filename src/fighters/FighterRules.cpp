#include "fighters/FighterRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>

#include "fighters/EFChangeHealth.h"
#include "fighters/HealthPlayer.h"
#include "fighters/HitFlash.h"
#include "fighters/MatchLink.h"
#include "fighters/TypeEF.h"
#include "platform/anim/Tweens.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Feedback.h"

namespace arena::fighter {

float GrowthTarget(int score) {
  if (score >= 1500) return 2.0f;
  if (score >= 500) return 1.5f;
  return 0.f;
}

bool GrowWithScore(Transform& body, int score) {
  const float target = GrowthTarget(score);
  if (!(target > 0.f && std::abs(body.localScale.x - target) > 0.1f)) return false;
  body.SetLocalScale({target, target, target});
  return true;
}

Vec3 PushDirection(Vec3 puncherRoot, Vec3 victim) {
  Vec3 d = (puncherRoot - victim).Normalized();
  return {-d.x, -d.y, 0};
}

std::string FormatFloat(float value) {
  if (!std::isfinite(value))
    return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  char buf[32];
  for (int precision = 1; precision <= 9; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
    if (std::strtof(buf, nullptr) == value) break;
  }
  return buf;
}

float HealthRatio(int health, int maxHealth) {
  return maxHealth > 0 ? static_cast<float>(health) / static_cast<float>(maxHealth) : 0.f;
}

std::string HealthLine(std::string_view prefix, int amount, int health, int maxHealth) {
  std::string line(prefix);
  line += std::to_string(amount);
  line += " Health:";
  line += std::to_string(health);
  line += '/';
  line += std::to_string(maxHealth);
  line += ':';
  line += FormatFloat(HealthRatio(health, maxHealth));
  return line;
}

void ApplyDamage(int& health, int maxHealth, int damage, HealthPlayer* bar) {
  health -= damage;
  Log::Info(HealthLine("-", damage, health, maxHealth));
  if (bar) bar->SetHealthBar(HealthRatio(health, maxHealth));
}

float FacingAngle(float x, float y) {
  return (x > 0 ? 90.f : -90.f) + std::atan(y / x) * kRadToDeg;
}

void TurnTowards(Component& owner, Transform* t, Vec3 euler) {
  if (t) owner.scene().System<Tweens>().RotateTo(*t, euler, kTurnSeconds);
}

GameObject* AddEffectByName(Component& fighter, std::string_view name) {
  auto* factory = MatchLink::match;
  if (!factory) return nullptr;
  // The kinds a skill may ask for; punches and health numbers are not skill effects.
  constexpr TypeEF kSkillKinds[] = {TypeEF::EFHit,         TypeEF::EFSkillZoom,
                                    TypeEF::EFHitZoom,     TypeEF::EFSkillHide,
                                    TypeEF::EFSkillShield, TypeEF::EFSkillHealth};
  GameObject* made = nullptr;
  for (TypeEF kind : kSkillKinds) {
    if (name != ToString(kind)) continue;
    const bool attached = kind == TypeEF::EFSkillZoom || kind == TypeEF::EFSkillShield ||
                          kind == TypeEF::EFSkillHealth;
    made = factory->AddEfect(kind, fighter.transform().position(),
                             attached ? &fighter.transform() : nullptr);
  }
  return made;
}

void AddHealthNumber(Component& fighter, int value, int colourFlag) {
  Log::Info("Add EFchangeHealth");
  auto* factory = MatchLink::match;
  if (!factory) return;
  GameObject* number = factory->AddEfect(TypeEF::EFChangeHealth, fighter.transform().position(),
                                         &fighter.transform());
  if (!number) return;
  if (auto* text = number->GetComponent<EFChangeHealth>()) text->SetHealthValues(value, colourFlag);
}

void AddLevelUp(Component& fighter, const Prefab* levelUp) {
  if (!levelUp) return;
  const Vec3 at = fighter.transform().position();
  GameObject& effect = fighter.scene().Instantiate(*levelUp, at, nullptr);
  effect.transform().SetParent(&fighter.transform(), true);
  effect.transform().SetLocalScale({1, 1, 1});
  effect.transform().SetPosition(at);
}

void SetAlpha(SpriteRenderer* renderer, float opacity) {
  if (renderer) renderer->color.a = opacity;
}

Color ParseColorText(const std::string& text) {
  if (text.empty()) return Color::Black();
  float parts[4] = {0, 0, 0, 1};
  size_t start = 0;
  for (int i = 0; i < 4 && start <= text.size(); ++i) {
    size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::istringstream in(text.substr(start, end - start));
    in.imbue(std::locale::classic());
    float v = 0;
    if (in >> v && std::isfinite(v)) parts[i] = v;
    start = end + 1;
  }
  return {parts[0], parts[1], parts[2], parts[3]};
}

void FlashHit(Component& fighter) {
  if (auto* flash = fighter.GetComponent<HitFlash>()) flash->Flash();
}

void FeelHit(Component& any, float strength) {
  /// A rumble short enough to feel as a knock, not a buzz.
  constexpr float kRumbleSeconds = 0.12f;
  if (MatchLink::camera) MatchLink::camera->Shake(strength);
  any.scene().System<Feedback>().Rumble(0.3f + 0.5f * strength, kRumbleSeconds);
}

void ShowAttackSkill(GameObject* rig, int skill) {
  if (rig && MatchLink::match) MatchLink::match->AddAttackSkillEfect(skill, &rig->transform());
}

void PlayHitSound() {
  if (MatchLink::playHit) MatchLink::playHit();
}

void CoveredByFist(Component& fist, const CircleCollider2D*& circle,
                   std::vector<GameObject*>& out) {
  out.clear();
  if (!circle) circle = fist.GetComponent<CircleCollider2D>();
  if (circle && fist.gameObject().activeInHierarchy())
    fist.scene().System<PhysicsSystem>().Overlapping(*circle, out);
}

bool HitThisPunch(const std::vector<std::uint64_t>& hit, const GameObject& victim) {
  return std::find(hit.begin(), hit.end(), victim.id()) != hit.end();
}

bool FirstHitThisPunch(std::vector<std::uint64_t>& hit, const GameObject& victim) {
  if (HitThisPunch(hit, victim)) return false;
  hit.push_back(victim.id());
  return true;
}

}  // namespace arena::fighter
