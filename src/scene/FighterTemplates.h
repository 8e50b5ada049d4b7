#pragma once
// The fighters as the scene author builds them: the player's fighter that stands
// in the scene from launch, and the bot template the spawner instantiates.
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"

namespace arena {

class GameObject;
class Scene;

/// What the rest of the scene hands the fighter builders.
struct FighterAssets {
  const Prefab* EFLevelUp = nullptr;
  const Sprite* face = nullptr;
  const Sprite* knife = nullptr;
  const Sprite* barFrame = nullptr;
  const Sprite* barFill = nullptr;
  const Sprite* shadow = nullptr;
};

GameObject& BuildPlayerFighter(Scene& scene, const FighterAssets& assets);
GameObject& BuildBotFighter(Scene& scene, const FighterAssets& assets);

}  // namespace arena
