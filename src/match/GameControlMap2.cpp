/*
 * Runs the match's state changes and builds its effects. Fighters reach it through
 * MatchLink::match, set on waking, and ask for effects by kind, skill number or name; these
 * requests end in a prefab instantiated in the scene, or in null when the prefab is not set. The
 * flow methods share the scene's time scale: losing, pausing and opening the menu set it to 0,
 * while restarting and continuing set it back to 1.
 */
#include "match/GameControlMap2.h"

#include "ads/AdMander.h"
#include "fighters/EFChangeHealth.h"
#include "fighters/MatchLink.h"
#include "fighters/PlayerControlOffline.h"
#include "match/MatchResult.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Scene.h"

namespace arena {

const FieldTable& GameControlMap2::Fields() const {
  static const FieldTable t = FieldTable::Of<GameControlMap2>()
                                  .Field("PanelFail", &GameControlMap2::PanelFail)
                                  .Field("PlayerTemplate", &GameControlMap2::PlayerTemplate)
                                  .Field("PosPlayer1", &GameControlMap2::PosPlayer1)
                                  .Field("EFPunch", &GameControlMap2::EFPunch)
                                  .Field("EFHit", &GameControlMap2::EFHit)
                                  .Field("EFSkillZoom", &GameControlMap2::EFSkillZoom)
                                  .Field("EFHitZoom", &GameControlMap2::EFHitZoom)
                                  .Field("EFHide", &GameControlMap2::EFHide)
                                  .Field("EFSkillShield", &GameControlMap2::EFSkillShield)
                                  .Field("EFSkillHealth", &GameControlMap2::EFSkillHealth)
                                  .Field("EFChangeHealth", &GameControlMap2::EFChangeHealth)
                                  .Field("EFDie", &GameControlMap2::EFDie)
                                  .Field("MainMenuGO", &GameControlMap2::MainMenuGO)
                                  .Field("EFAttackSkill1", &GameControlMap2::EFAttackSkill1)
                                  .Field("EFAttackSkill2", &GameControlMap2::EFAttackSkill2)
                                  .Field("EFAttackSkill3", &GameControlMap2::EFAttackSkill3);
  return t;
}

// Both pointers are set on waking rather than at the first run, so they are ready by the time
// components have their Start.
void GameControlMap2::Awake() {
  Instance = this;
  MatchLink::match = this;
}

GameControlMap2::~GameControlMap2() {
  if (Instance == this) Instance = nullptr;
  if (MatchLink::match == this) MatchLink::match = nullptr;
}

void GameControlMap2::Start() { LoadAllSpritePlayer(); }

void GameControlMap2::LoadAllSpritePlayer() { scene().resources.LoadAllSprites("Image"); }

// The switch has no default, so a value outside the enum leaves `prefab` null and ends at the same
// test as an unset prefab. A new kind needs a case here before it can show anything.
GameObject* GameControlMap2::AddEfect(TypeEF kind, Vec3 position, Transform* parent) {
  const Prefab* prefab = nullptr;
  switch (kind) {
    case TypeEF::EFPunch:
      prefab = EFPunch;
      break;
    case TypeEF::EFHit:
      prefab = EFHit;
      break;
    case TypeEF::EFSkillZoom:
      prefab = EFSkillZoom;
      break;
    case TypeEF::EFHitZoom:
      prefab = EFHitZoom;
      break;
    // The kind and its prefab field differ in name here: EFSkillHide uses EFHide.
    case TypeEF::EFSkillHide:
      prefab = EFHide;
      break;
    case TypeEF::EFSkillShield:
      prefab = EFSkillShield;
      break;
    case TypeEF::EFSkillHealth:
      prefab = EFSkillHealth;
      break;
    case TypeEF::EFChangeHealth:
      prefab = EFChangeHealth;
      break;
  }
  if (!prefab) return nullptr;
  return &scene().Instantiate(*prefab, position, parent);
}

// Skills count from 1 and the array from 0, so skill 3 reads prefabs[2]. The range tests must stay
// ahead of the array access, because their short circuit keeps 0 or 4 from indexing outside it.
GameObject* GameControlMap2::AddAttackSkillEfect(int skill, Transform* rig) {
  const Prefab* prefabs[3] = {EFAttackSkill1, EFAttackSkill2, EFAttackSkill3};
  if (skill < 1 || skill > 3 || !prefabs[skill - 1] || !rig) return nullptr;
  GameObject& o = scene().Instantiate(*prefabs[skill - 1], rig->position(), rig);
  // It turns with the rig: the look is drawn in the rig's frame, forward along its −y.
  o.transform().SetLocalPosition({0, 0, 0});
  o.transform().SetLocalEulerAngles({0, 0, 0});
  return &o;
}

// The name is compared with ToString of each allowed kind, so the spelling must match exactly; an
// unknown name returns null. Zoom, shield and health effects become children of the fighter and
// move with it, while the others stay at the place where they were made.
GameObject* GameControlMap2::AddSkillEffect(std::string_view name, Transform& fighter) {
  // The kinds a skill may ask for; punches and health numbers are not skill effects.
  constexpr TypeEF kSkillKinds[] = {TypeEF::EFHit,         TypeEF::EFSkillZoom,
                                    TypeEF::EFHitZoom,     TypeEF::EFSkillHide,
                                    TypeEF::EFSkillShield, TypeEF::EFSkillHealth};
  for (TypeEF kind : kSkillKinds) {
    if (name != ToString(kind)) continue;
    const bool attached = kind == TypeEF::EFSkillZoom || kind == TypeEF::EFSkillShield ||
                          kind == TypeEF::EFSkillHealth;
    return AddEfect(kind, fighter.position(), attached ? &fighter : nullptr);
  }
  return nullptr;
}

// The value is handed over right after creation, and a prefab without the EFChangeHealth component
// still appears, just without values. The type is qualified because the member of the same name
// hides it inside this class.
void GameControlMap2::AddHealthNumber(Transform& fighter, int value, int colourFlag) {
  GameObject* number = AddEfect(TypeEF::EFChangeHealth, fighter.position(), &fighter);
  if (!number) return;
  if (auto* text = number->GetComponent<arena::EFChangeHealth>())
    text->SetHealthValues(value, colourFlag);
}

GameObject* GameControlMap2::AddGameOB(const Prefab* prefab) {
  if (!prefab) return nullptr;
  return &scene().Instantiate(*prefab, {0, 0, 0}, nullptr);
}

GameObject* GameControlMap2::SpawPlayer() {
  if (!PlayerTemplate || !PosPlayer1) return nullptr;
  return &scene().Instantiate(*PlayerTemplate, PosPlayer1->position(), nullptr);
}

// The score is handed to the result before the fail panel is activated, so anything the panel
// reads from it on opening is already there. Without a result or a player, the panel still opens.
void GameControlMap2::YouLost() {
  AdMander::Report("YouLost");
  scene().time.timeScale = 0;
  if (MatchResult::Instance && PlayerControlOffline::Instance)
    MatchResult::Instance->Lost(PlayerControlOffline::Instance->Score);
  if (PanelFail) PanelFail->SetActive(true);
}

// Time runs again before PlayAgain is called, and the shield comes last so that it lands on the
// fighter after the replay has been set up. The instance is read after PlayAgain for the same
// reason.
void GameControlMap2::ReStart() {
  AdMander::Report("ReStart");
  scene().time.timeScale = 1;
  if (PlayAgain) PlayAgain();
  // The bots that just won stand next to the fighter: it comes back shielded, as at its
  // first spawn.
  if (auto* player = PlayerControlOffline::Instance) {
    player->Shield();
    player->AddEfectSkill("EFSkillShield");
  }
}

void GameControlMap2::MainMenu() {
  AdMander::Report("MainMenu");
  scene().time.timeScale = 0;
  if (MainMenuGO) MainMenuGO->SetActive(true);
}

// Only freezes time; GamePause opens the menu panel itself after calling this.
void GameControlMap2::Pause() {
  AdMander::Report("Pause");
  scene().time.timeScale = 0;
}

void GameControlMap2::Continue() {
  AdMander::Report("Continue");
  scene().time.timeScale = 1;
}

}  // namespace arena
