#pragma once
// The one game scene: the menu over the arena, the arena with its walls and
// corners, the controllers, the templates, the player's fighter.
namespace arena {

class Scene;

/// What a run asks of the scene beyond the authored contents.
struct GameSceneOptions {
  /// The developer's tools in the shop (the test grant); never in a player's build.
  bool devTools = false;
};

/// Builds the whole scene and wakes it; the first Tick runs every first run.
void BuildGameScene(Scene& scene, const GameSceneOptions& options = {});

/// The arena's corner rectangle in world units: every bot destination lies in it.
struct ArenaSize {
  static constexpr float kHalfWidth = 20.f;
  static constexpr float kHalfHeight = 12.f;
  static constexpr float kWallThickness = 1.f;
  /// Room between the corner rectangle and the walls' inner faces: a fully grown
  /// fighter (scale 2, body radius 1.1) still stands on a destination in a corner,
  /// so a bot heading there arrives instead of pressing against the wall for good.
  static constexpr float kWallGap = 1.5f;
  /// How much farther than the top wall the view may go: the banner and the HUD's
  /// top row cover about 200 of 720 pixels, the board in the top-left corner about
  /// 290 (4.8 units of the view), and a fighter at the top wall, label and all,
  /// must stay clear of them, in the corner too.
  static constexpr float kTopHudRoom = 5.0f;
};

}  // namespace arena
