#pragma once
// The pieces the authored scene is put together from; see GameScene.cpp.
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"

namespace arena {

class GameObject;
class Scene;
class Transform;
class AutoAddEnemy;
class GameOptions;
class GamePause;
class GameControlMap2;
class MatchResult;

struct EffectTemplates {
  const Prefab* EFPunch = nullptr;
  const Prefab* EFHit = nullptr;
  const Prefab* EFSkillZoom = nullptr;
  const Prefab* EFHitZoom = nullptr;
  const Prefab* EFHide = nullptr;
  const Prefab* EFSkillShield = nullptr;
  const Prefab* EFSkillHealth = nullptr;
  const Prefab* EFChangeHealth = nullptr;
  const Prefab* EFDie = nullptr;
  const Prefab* EFLevelUp = nullptr;
  const Prefab* EFAddEnemy = nullptr;
};

/// Every effect made during a fight; each removes itself after its tuned time.
EffectTemplates BuildEffectTemplates(Scene& scene);
/// The food item the spawner scatters.
const Prefab& BuildFoodTemplate(Scene& scene);
/// Floor, four walls, the corner markers and the camera with its limits.
void BuildArena(Scene& scene);
/// The main-menu canvas with MenuControl and the level label.
GameObject& BuildMenuCanvas(Scene& scene, AutoAddEnemy& spawner);
/// The quest panel on the menu (bottom right), with its claim button.
GameObject& BuildQuestPanel(Scene& scene, Transform* menuRoot);
/// The gold and gem balances on the menu, under the level label.
GameObject& BuildWallet(Scene& scene, Transform* menuRoot);
/// The SHOP button on the menu and the hero shop it opens (hidden at launch), over the
/// rest of the menu; `devTools` adds the test grant.
void BuildShop(Scene& scene, GameObject& menuCanvas, bool devTools);
/// The in-match canvas: joystick, attack and skill buttons, board, menu button.
GameObject& BuildControlCanvas(Scene& scene, AutoAddEnemy& spawner);
/// The looks of attack skills 1–3 (shock wave, blade ring, ground slam), on the factory.
void BuildAttackSkillLooks(Scene& scene, GameControlMap2& flow);
/// The kill feed under the HUD row (and the "+KO" it pops), on the in-match canvas.
void BuildKillFeed(Scene& scene, GameObject& hud);
/// The arrows for bots out of view, shown with the in-match canvas.
void BuildBotArrows(Scene& scene, GameObject& hud);
/// The fail panel with the match's results and the in-match main-menu panel, both hidden at
/// launch.
void BuildPanels(Scene& scene, GameObject*& panelFail, GameObject*& mainMenuPanel,
                 MatchResult& results);
/// The channel bridge and the ad manager (after the canvases: the banner keeps clear of them).
void BuildAdsAndBridge(Scene& scene);
/// The channel buttons, age badges and age-rating panel on the menu canvas.
void BuildChannelPanel(Scene& scene, GameObject& menuCanvas);
/// The consent dialog (hidden unless it must ask) on its own canvas over the others.
void BuildPrivacyPanel(Scene& scene);
/// The sound, music, volume and frame-cap controls in the menu's top-right corner.
void BuildMenuOptions(Scene& scene, GameOptions& options, Transform* menuRoot);
/// The pause panel's Home button and its copy of the options.
void BuildPauseExtras(Scene& scene, GameOptions& options, GamePause& pause, GameObject& panel);

}  // namespace arena
