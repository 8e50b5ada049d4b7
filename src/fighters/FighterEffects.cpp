/*
 * Turns fighter events into effects, sound and feedback. Skill effects, health numbers, camera
 * shake and the hit sound go through the pointers in MatchLink, each tested for null before use.
 * The level-up effect, the flash and the rumble work from the component's own scene or object
 * instead, so they need no match.
 */
#include "fighters/FighterEffects.h"

#include "fighters/HitFlash.h"
#include "fighters/MatchLink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Feedback.h"

namespace arena::fighter {

GameObject* AddEffectByName(Component& fighter, std::string_view name) {
  auto* factory = MatchLink::match;
  return factory ? factory->AddSkillEffect(name, fighter.transform()) : nullptr;
}

void AddHealthNumber(Component& fighter, int value, int colourFlag) {
  Log::Info("Add EFchangeHealth");
  if (auto* factory = MatchLink::match)
    factory->AddHealthNumber(fighter.transform(), value, colourFlag);
}

void AddLevelUp(Component& fighter, const Prefab* levelUp) {
  if (!levelUp) return;
  const Vec3 at = fighter.transform().position();
  GameObject& effect = fighter.scene().Instantiate(*levelUp, at, nullptr);
  // Parented first, then given local scale 1, the effect takes the fighter's size: 1.5 on a body
  // grown to 1.5. Setting the position last puts it back on the fighter.
  effect.transform().SetParent(&fighter.transform(), true);
  effect.transform().SetLocalScale({1, 1, 1});
  effect.transform().SetPosition(at);
}

void SetAlpha(SpriteRenderer* renderer, float opacity) {
  if (renderer) renderer->color.a = opacity;
}

void FlashHit(Component& fighter) {
  if (auto* flash = fighter.GetComponent<HitFlash>()) flash->Flash();
}

void FeelHit(Component& any, float strength) {
  /// A rumble short enough to feel as a knock, not a buzz.
  constexpr float kRumbleSeconds = 0.12f;
  if (MatchLink::camera) MatchLink::camera->Shake(strength);
  // Even strength 0 rumbles at 0.3; strength 1 gives 0.8.
  any.scene().System<Feedback>().Rumble(0.3f + 0.5f * strength, kRumbleSeconds);
}

void ShowAttackSkill(GameObject* rig, int skill) {
  if (rig && MatchLink::match) MatchLink::match->AddAttackSkillEfect(skill, &rig->transform());
}

void PlayHitSound() {
  if (MatchLink::playHit) MatchLink::playHit();
}

}  // namespace arena::fighter
