// The game scene as its author lays it out. Build order is creation order, which
// is also the order of first runs and updates; the game does not rely on it.
#include "scene/GameScene.h"

#include "fighters/PlayerControlOffline.h"
#include "match/AutoAddEnemy.h"
#include "match/GameControlMap2.h"
#include "match/GamePause.h"
#include "match/MatchResult.h"
#include "match/MusicControl.h"
#include "match/SoundManager.h"
#include "menu/GameOptions.h"
#include "menu/LoadDefaultData.h"
#include "menu/SaveNotice.h"
#include "menu/ShotRecorder.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scene/FighterTemplates.h"
#include "scene/SceneKit.h"
#include "scene/SceneParts.h"
#include "scene/Tuning.h"

namespace arena {
namespace {

// The manager and its audio source share one object; the clips are assigned here, before the scene
// is woken.
void BuildSoundHolder(Scene& scene) {
  GameObject& o = scene.CreateObject("SoundManager");
  auto& sounds = o.AddComponent<SoundManager>();
  sounds.AudioControl = &o.AddComponent<AudioSource>();
  auto& res = scene.resources;
  sounds.AudClick = res.LoadClip("Sounds/Click");
  sounds.AudHit = res.LoadClip("Sounds/Hit");
  sounds.AudPunch = res.LoadClip("Sounds/Punch");
  sounds.AudDie = res.LoadClip("Sounds/Die");
  sounds.AudMusicHome = res.LoadClip("Sounds/MusicHome.ogg");
  sounds.AudMusicPlay = res.LoadClip("Sounds/MusicPlay.ogg");
}

/// Pause that holds, music, and the player's options on the menu and the pause panel.
void BuildPlayerComforts(Scene& scene, AutoAddEnemy& spawner, GameControlMap2& flow) {
  // Made first because both option panels below, the menu's and the pause panel's, take a
  // reference to it.
  auto& options = scene.CreateObject("GameOptions").AddComponent<GameOptions>();
  scene.CreateObject("MusicControl").AddComponent<MusicControl>();
  auto& pause = scene.CreateObject("GamePause").AddComponent<GamePause>();
  // These lookups go by object path, so the control canvas and the pop-ups must already be built;
  // a renamed object would just leave the field unset.
  if (GameObject* hudPause = scene.Find("CanvastControl/MainMenu")) pause.PauseButton = hudPause;
  if (GameObject* resume = scene.Find("CanvasPopup/MainMenuGO/Continue"))
    pause.btContinue = resume->GetComponent<Button>();
  // Needs CanvastMenu set on the spawner, so the menu canvas has to be built before this function
  // is called.
  BuildMenuOptions(scene, options, &spawner.CanvastMenu->transform());
  if (flow.MainMenuGO) BuildPauseExtras(scene, options, pause, *flow.MainMenuGO);
  // Under the menu, on the strip below its buttons: shown while the menu is.
  if (GameObject* notice = scene.Find("CanvastMenu/SaveNotice"))
    notice->AddComponent<SaveNotice>().txtNotice =
        scene.Find("CanvastMenu/SaveNotice/txtNotice")->GetComponent<Text>();
}

}  // namespace

// The order carries dependencies: effects and looks come before the fighters and controllers that
// use them, the player's fighter before the HUD that looks it up by name, and the canvases before
// the panels that hang on them.
void BuildGameScene(Scene& scene, const GameSceneOptions& options) {
  auto& res = scene.resources;
  BuildArena(scene);
  BuildSoundHolder(scene);
  scene.CreateObject("LoadDefaultData").AddComponent<LoadDefaultData>();
  scene.CreateObject("ShotRecorder").AddComponent<ShotRecorder>();

  EffectTemplates effects = BuildEffectTemplates(scene);
  FighterAssets looks;
  looks.EFLevelUp = effects.EFLevelUp;
  looks.face = res.LoadSprite("Image/Heroes/BatMan");
  looks.knife = res.LoadSprite("Image/Knives/Knife1");
  looks.barFrame = res.LoadSprite("UI/Buttons/Bar");
  looks.barFill = res.LoadSprite("UI/Buttons/BarFill");
  looks.shadow = res.LoadSprite("Image/Effects/Circle");

  // The spawner, with its bot and food parents kept outside its own object
  // (Play scales the spawner's object).
  GameObject& spawnerObject = scene.CreateObject("AutoAddEnemy");
  auto& spawner = spawnerObject.AddComponent<AutoAddEnemy>();
  spawner.ListSpriteFood = res.LoadAllSprites("Image/Food");
  spawner.ListSpritePlayer = res.LoadAllSprites("Image/Heroes");
  spawner.ListSpriteKnife = res.LoadAllSprites("Image/Knives");
  // looks is captured by value: it is a local of this function, while the prefab's builder can run
  // after the function has returned.
  spawner.EnemyTemplate = &scene.AddPrefab(
      "Enemy", [looks](Scene& s) -> GameObject& { return BuildBotFighter(s, looks); });
  spawner.FoodTemplate = &BuildFoodTemplate(scene);
  spawner.EFAddEnemy = effects.EFAddEnemy;
  spawner.ParentEnemy = &scene.CreateObject("ParentEnemy").transform();
  spawner.ParentFood = &scene.CreateObject("ParentFood").transform();
  Tune(scene, spawner, "Spawner");

  GameObject& flowObject = scene.CreateObject("GameControlMap2");
  auto& flow = flowObject.AddComponent<GameControlMap2>();
  flow.EFPunch = effects.EFPunch;
  flow.EFHit = effects.EFHit;
  flow.EFSkillZoom = effects.EFSkillZoom;
  flow.EFHitZoom = effects.EFHitZoom;
  flow.EFHide = effects.EFHide;
  flow.EFSkillShield = effects.EFSkillShield;
  flow.EFSkillHealth = effects.EFSkillHealth;
  flow.EFChangeHealth = effects.EFChangeHealth;
  flow.EFDie = effects.EFDie;
  // Fills EFAttackSkill1 to EFAttackSkill3, which the assignments above leave out.
  BuildAttackSkillLooks(scene, flow);
  // Uses the same builder and assets as the fighter placed below, so a player made from the
  // template is built just like it.
  flow.PlayerTemplate = &scene.AddPrefab(
      "Player", [looks](Scene& s) -> GameObject& { return BuildPlayerFighter(s, looks); });
  GameObject& spawnPoint = scene.CreateObject("PosPlayer1");
  flow.PosPlayer1 = &spawnPoint.transform();

  // The player's fighter stands in the scene from launch; Play only resets it.
  BuildPlayerFighter(scene, looks);

  // Must follow BuildPlayerFighter: the control canvas and the kill feed both call Find for the
  // player's objects while they are being built.
  spawner.CanvastControl = &BuildControlCanvas(scene, spawner);
  BuildKillFeed(scene, *spawner.CanvastControl);
  BuildBotArrows(scene, *spawner.CanvastControl);
  spawner.CanvastMenu = &BuildMenuCanvas(scene, spawner);
  // Made before the panels, because BuildPanels writes the result texts, the new best mark and the
  // Home button into it.
  auto& results = scene.CreateObject("MatchResult").AddComponent<MatchResult>();
  Tune(scene, results, "MatchResult");
  // PanelFail and MainMenuGO go in by reference and come back pointing at the two hidden panels.
  BuildPanels(scene, flow.PanelFail, flow.MainMenuGO, results);
  BuildAdsAndBridge(scene);
  BuildChannelPanel(scene, *spawner.CanvastMenu);
  // Comes after all three canvases, since it searches each of them by path.
  BuildPlayerComforts(scene, spawner, flow);
  BuildShop(scene, *spawner.CanvastMenu, options.devTools);
  BuildPrivacyPanel(scene);

  // Waking waits until the references above are wired, so an Awake that reads one of them finds it
  // set.
  scene.AwakePending();
}

}  // namespace arena
