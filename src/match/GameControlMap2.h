#pragma once
// The match flow (lose, restart, pause, continue, the in-match menu panel) and
// the factory of every visual effect of a fight.
#include <functional>

#include "fighters/MatchLink.h"
#include "fighters/TypeEF.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace arena {

class GameControlMap2 : public Component, public FighterMatch {
  ARENA_COMPONENT(GameControlMap2)
 public:
  GameObject* PanelFail = nullptr;
  static inline GameControlMap2* Instance = nullptr;
  /// How a restart plays again: the menu above the match fills it when it wakes up.
  static inline std::function<void()> PlayAgain;
  const Prefab* PlayerTemplate = nullptr;
  Transform* PosPlayer1 = nullptr;
  const Prefab* EFPunch = nullptr;
  const Prefab* EFHit = nullptr;
  const Prefab* EFSkillZoom = nullptr;
  const Prefab* EFHitZoom = nullptr;
  const Prefab* EFHide = nullptr;
  const Prefab* EFSkillShield = nullptr;
  const Prefab* EFSkillHealth = nullptr;
  const Prefab* EFChangeHealth = nullptr;
  const Prefab* EFDie = nullptr;
  GameObject* MainMenuGO = nullptr;
  /// What attack skills 1–3 show: a shock wave, a blade ring, a ground slam.
  const Prefab* EFAttackSkill1 = nullptr;
  const Prefab* EFAttackSkill2 = nullptr;
  const Prefab* EFAttackSkill3 = nullptr;

  void Awake() override;
  void Start() override;
  ~GameControlMap2() override;

  /// Makes an effect of `kind` at a world position, under `parent` (none: at the
  /// top); a kind outside the table makes nothing.
  GameObject* AddEfect(TypeEF kind, Vec3 position, Transform* parent) override;
  /// Makes `prefab` at the origin, unrotated, without a parent; the caller places it.
  GameObject* AddGameOB(const Prefab* prefab);
  GameObject* AddDieEffect() override { return AddGameOB(EFDie); }
  /// Makes the effect of attack skill `skill` (1–3) on a fighter's rig, which it turns and
  /// grows with; none for another number.
  GameObject* AddAttackSkillEfect(int skill, Transform* rig) override;
  GameObject* AddSkillEffect(std::string_view name, Transform& fighter) override;
  void AddHealthNumber(Transform& fighter, int value, int colourFlag) override;
  /// Preloads the fighters' sprite set.
  void LoadAllSpritePlayer();

  void YouLost() override;
  void ReStart();
  void MainMenu();
  void Pause();
  void Continue();
  /// Places a fresh player's fighter at PosPlayer1; the scene's own fighter makes
  /// this unused, but a scene without one can call it.
  GameObject* SpawPlayer();
};

}  // namespace arena
