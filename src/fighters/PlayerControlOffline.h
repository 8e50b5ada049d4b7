#pragma once
// The player's fighter: walks by the joystick, faces its motion, punches with
// alternating fists, fires skills, takes hits, eats food, grows with its score.
#include <string>

#include "controls/FighterInput.h"
#include "platform/core/Component.h"
#include "platform/core/Prefab.h"

namespace arena {

class Joystick;
class Animator;
class Rigidbody2D;
class PunchPlayerOffline;
class HealthPlayer;
class SpriteRenderer;

class PlayerControlOffline : public Component, public FighterInput {
  ARENA_COMPONENT(PlayerControlOffline)
 public:
  static inline PlayerControlOffline* Instance = nullptr;
  Joystick* joy = nullptr;
  /// World units per second at full deflection, without skills.
  float defaultSpeed = 5.f;
  float Speed = 5.f;
  int numAttack = 0;
  Animator* Anim = nullptr;
  /// The rig that turns to face the walking direction (faces −y at rotation 0).
  GameObject* Container = nullptr;
  bool isRotate = true;
  bool isAttack = false;
  bool isShield = false;
  bool isHide = false;
  int OldAnim = 0;
  Rigidbody2D* rib = nullptr;
  PunchPlayerOffline* punchLeft = nullptr;
  PunchPlayerOffline* punchRight = nullptr;
  HealthPlayer* HealthControl = nullptr;
  const Prefab* EFLevelUp = nullptr;
  SpriteRenderer* imBody = nullptr;
  SpriteRenderer* imPunchLeft = nullptr;
  SpriteRenderer* imPunchRight = nullptr;
  Color ColorEfect = Color::White();
  float timeBonuesHealth = 0.f;
  int MaxHealth = 100;
  int Health = 100;
  int Score = 0;
  int Damage = 10;
  /// Seconds the hide skill keeps the fighter hidden from bots.
  float timeHide = 5.f;
  /// Opacity of the fighter's sprites while hidden.
  float hideOpacity = 0.35f;
  /// How much farther the camera sees during the x-view skill.
  float xviewZoom = 1.5f;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(GameObject& other) override;
  void OnAnimationEvent(std::string_view name) override;
  ~PlayerControlOffline() override;

  // Walking, facing, punching.
  void CheckInput();
  void DorotateTransform(Transform* t, Vec3 euler);
  void SetAnimPlayer(int state);
  void Attack() override;
  void AttackDone();
  void EventAttackDone();
  void EventSkillDone();
  void SetPlayername();
  void ResetPlayer();
  void RotateGameobject(GameObject* target);

  // Combat rules.
  void OneHit(Vec3 direction, int damage);
  void TakeDamage(int damage);
  void ChangeScore(int delta);
  void AddEFChangeHealth(int value, int colourFlag);
  void AddEFLevelUp();
  void CheckScore();
  void EndGame();
  void LoadHealthDamage(int damage, int maxHealth);
  void AutoAddHealth();
  void ChangeHealthValues(int health);
  void Addforce(Vec3 direction);

  // Skills.
  void Skill1() override;
  void Skill2() override;
  void Skill3() override;
  void SkillHidePlayer() override;
  void SkillShield() override;
  void Shield();
  void SkillIce();
  void SkillDoubleSpeed() override;
  void SkillXview() override;
  void SkillHealth() override;
  void AddEfectSkill(const std::string& EFname);
  void SetHideColor(SpriteRenderer* renderer, float opacity);
  /// Ends the hide early (the next Play does this).
  void EndHide();

  // Looks.
  void GetSprite();
  static Color GetSaveColor(const std::string& text);

 private:
  void DelayShield();
  void DelayDoubleSpeed();
  void DelayXviewSpeed();
  /// Skills 1–3: the clip of `state`, both fists armed, no turning until it ends.
  uint64_t hideDelay_ = 0;
  /// The pending end of the x-view zoom; a new press restarts it.
  uint64_t xviewDelay_ = 0;
  /// The direction the last turn was started towards; a held stick starts no more.
  bool hasTurn_ = false;
  float lastTurnAngle_ = 0.f;
  /// This match is lost already: hits landing in the same frame lose it no second time.
  bool lostThisMatch_ = false;
};

}  // namespace arena
