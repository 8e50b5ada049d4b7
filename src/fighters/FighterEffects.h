#pragma once
// What a fighter shows and sounds when it is hit, heals, grows or uses a skill. The effects
// and the sounds belong to the match: these ask it through MatchLink, and do nothing
// outside a match.
#include <string_view>

#include "platform/core/Prefab.h"

namespace arena {

class Component;
class GameObject;
class SpriteRenderer;

namespace fighter {

/// Makes the skill effect named like a TypeEF kind; null for any other name.
GameObject* AddEffectByName(Component& fighter, std::string_view name);
/// A floating health number over the fighter, parented to it.
void AddHealthNumber(Component& fighter, int value, int colourFlag);
/// The level-up effect over the fighter, growing with it.
void AddLevelUp(Component& fighter, const Prefab* levelUp);
/// Sets only the alpha of a renderer's colour.
void SetAlpha(SpriteRenderer* renderer, float opacity);
/// The struck fighter's white flash (its HitFlash), shielded or not.
void FlashHit(Component& fighter);
/// What the player feels of a hit it gives or takes (strength 0..1, 1 for a hit taken or
/// a knock-out): the view shakes and the pad rumbles, each as the options allow.
void FeelHit(Component& any, float strength);
/// The effect of attack skill `skill` (1–3) on the fighter's rig.
void ShowAttackSkill(GameObject* rig, int skill);
/// Plays the hit clip on the sound holder, if there is one.
void PlayHitSound();

}  // namespace fighter
}  // namespace arena
