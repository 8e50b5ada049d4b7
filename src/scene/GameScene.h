#pragma once
// The one game scene: the menu over the arena, the arena with its walls and
// corners, the controllers, the templates, the player's fighter.
namespace arena {

class Scene;

/// Builds the whole scene and wakes it; the first Tick runs every first run.
void BuildGameScene(Scene& scene);

/// The arena's corner rectangle in world units (the walls stand just outside).
struct ArenaSize {
  static constexpr float kHalfWidth = 20.f;
  static constexpr float kHalfHeight = 12.f;
  static constexpr float kWallThickness = 1.f;
};

}  // namespace arena
