#pragma once
// A bot: wanders the arena, chases the player's fighter when it comes near,
// punches on a timer, fires its two attack skills on its own.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Prefab.h"
#include "platform/core/Resources.h"
#include "profile/typeEnemy.h"

namespace arena {

class Text;
class Animator;
class Rigidbody2D;
class PunchEnemy;
class HealthPlayer;
class SpriteRenderer;
class PlayerControlOffline;

class EnemyControl : public Component {
  ARENA_COMPONENT(EnemyControl)
 public:
  std::string name;
  Text* txtName = nullptr;
  float defaultSpeed = 5.f;
  float Speed = 5.f;
  float RankRandom = 5.f;
  float TimeCheckTarget = 0.f;
  int numAttack = 0;
  Animator* Anim = nullptr;
  GameObject* Container = nullptr;
  bool isRotate = true;
  bool isChangeAnim = true;
  bool isAttack = false;
  bool isShield = false;
  int Score = 0;
  Vec3 tempTarget;
  Transform* Target = nullptr;
  PlayerControlOffline* ScriptPlayer = nullptr;
  Vec3 MinPos;
  Vec3 MaxPos;
  float timeAttack = 1.5f;
  float timeSkill1 = 10.f;
  float timeSkill2 = 15.f;
  float timeAutoSkill = 5.f;
  float temptimeAttack = 0.f;
  float temptimeSkill1 = 0.f;
  float temptimeSkill2 = 0.f;
  int MaxHealth = 50;
  int Health = 50;
  int Damage = 10;
  Color ColorEfect = Color::White();
  int OldAnim = 0;
  Rigidbody2D* rib = nullptr;
  PunchEnemy* punchLeft = nullptr;
  PunchEnemy* punchRight = nullptr;
  GameObject* Direction = nullptr;
  HealthPlayer* HealthControl = nullptr;
  std::vector<const Sprite*> _IMcharracter;
  SpriteRenderer* imBody = nullptr;
  SpriteRenderer* imPunchLeft = nullptr;
  SpriteRenderer* imPunchRight = nullptr;
  float timeBonuesHealth = 0.f;
  const Prefab* EFLevelUp = nullptr;
  /// The hero this bot plays, after the face it wears (faces are named after heroes);
  /// the quest counts kills by it.
  typeEnemy heroType = typeEnemy::BatMan;

  void Awake() override;
  ~EnemyControl() override;
  void Start() override;
  void Update() override;
  void OnTriggerEnter2D(GameObject& other) override;
  void OnCollisionEnter2D(GameObject& other) override;
  void OnAnimationEvent(std::string_view name) override;

  void SetName(const std::string& text);
  void SetSpriteEnemy(const Sprite* face, const Sprite* knife);
  void Attack();
  void AttackDone();
  void SetAnimPlayer(int state);
  void ChangeStatusAnim(bool value);
  void RandomTarget();
  void DorotateTransform(Transform* t, Vec3 euler);
  void EventAttackDone();
  void EventSkillDone();
  void ChangeRotate();

  // Combat rules.
  void OneHit(Vec3 direction, int damage);
  void TakeDamage(int damage);
  void ChangeScore(int delta);
  void AddEFChangeHealth(int value, int colourFlag);
  void AddEFLevelUp();
  void Die();
  void AutoAddHealth();
  void ChangeHealthValues(int health);
  void Addforce(Vec3 direction);

  // Skills.
  void Skill1();
  void Skill2();
  void Skill3();
  void SkillHidePlayer();
  void SkillShield();
  void Shield();
  void SkillIce();
  void SkillDoubleSpeed();
  void SkillXview();
  void SkillHealth();
  void AddEfectSkill(const std::string& EFname);
  void SetHideColor(SpriteRenderer* renderer, float opacity);

  // Looks.
  void LoadImagePlayer(const std::string& characterName);
  void SetIMforGameob(SpriteRenderer* renderer, const std::string& spriteName);
  static Color GetSaveColor(const std::string& text);

  static float CheckMaxSize(float value, float min, float max);

 private:
  void SettupEfect();
  void DelaySettupDone();
  /// One walking step from `at` (the bot's world position) towards `point`.
  void MoveToPoint(Vec3 point, Vec3 at);
  // `at`: the bot's world position this frame, after its step.
  void CheckRandomTarget(Vec3 at);
  void UpdateTime(Vec3 at);
  void CheckPosTarget(Vec3 at);
  void AutoAttack();
  void AutoSkill();
  void RandomSkill();
  void CheckSkill1();
  void CheckSkill2();
  void DelayShield();
  void DelayDoubleSpeed();
  void DelayXviewSpeed();
  /// Gives up a destination the bot has made no headway to for a while: pressed
  /// against a fighter or a wall, a walk never ends by itself.
  void CheckStuck(Vec3 at);

  Vec2 walkFrom_, walkTo_;  // the last walk asked of physics, world units
  float lastStep_ = 0.f;    // its length
  float stuckTime_ = 0.f;   // seconds in a row of walking without headway
};

}  // namespace arena
