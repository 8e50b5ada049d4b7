// The bot brain: arrival, wandering between random points, chasing the player's
// fighter when it comes near, punches on a timer and the two automatic attack
// skills. Combat, skills and looks are in EnemyCombat.cpp, EnemySkills.cpp and
// EnemyLooks.cpp.
#include "fighters/EnemyControl.h"

#include <string>

#include "controls/KeyTag.h"
#include "fighters/FighterRules.h"
#include "fighters/FistReach.h"
#include "fighters/HealthPlayer.h"
#include "fighters/MatchLink.h"
#include "fighters/PlayerControlOffline.h"
#include "fighters/PunchEnemy.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ParticleSystem.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace arena {

namespace {
/// A bot stays hidden and still this long after it appears.
constexpr float kArrivalSeconds = 1.0f;
/// The player's fighter is chased when nearer than this (world units, with depth).
constexpr float kChaseRange = 6.0f;
/// After locking on, a bot does not look again for this long.
constexpr float kChaseLookSeconds = 5.0f;
/// A destination this close (with depth) counts as reached.
constexpr float kArriveDistance = 1.0f;
/// Random destinations lie at the spawn depth; the bot itself walks at depth 0.
constexpr float kDestinationDepth = -1.f;
/// A walk that covers less than this share of what it asked for is blocked...
constexpr float kHeadwayShare = 0.25f;
/// ...and a bot blocked this long in a row picks a new destination.
constexpr float kStuckSeconds = 1.0f;
}  // namespace

const FieldTable& EnemyControl::Fields() const {
  using E = EnemyControl;
  static const FieldTable t = FieldTable::Of<E>()
                                  .Field("name", &E::name)
                                  .Field("heroType", &E::heroType)
                                  .Field("txtName", &E::txtName)
                                  .Field("defaultSpeed", &E::defaultSpeed)
                                  .Field("Speed", &E::Speed)
                                  .Field("RankRandom", &E::RankRandom)
                                  .Field("TimeCheckTarget", &E::TimeCheckTarget)
                                  .Field("numAttack", &E::numAttack)
                                  .Field("Anim", &E::Anim)
                                  .Field("Container", &E::Container)
                                  .Field("isRotate", &E::isRotate)
                                  .Field("isChangeAnim", &E::isChangeAnim)
                                  .Field("isAttack", &E::isAttack)
                                  .Field("isShield", &E::isShield)
                                  .Field("Score", &E::Score)
                                  .Field("tempTarget", &E::tempTarget)
                                  .Field("Target", &E::Target)
                                  .Field("ScriptPlayer", &E::ScriptPlayer)
                                  .Field("MinPos", &E::MinPos)
                                  .Field("MaxPos", &E::MaxPos)
                                  .Field("timeAttack", &E::timeAttack)
                                  .Field("timeSkill1", &E::timeSkill1)
                                  .Field("timeSkill2", &E::timeSkill2)
                                  .Field("timeAutoSkill", &E::timeAutoSkill)
                                  .Field("temptimeAttack", &E::temptimeAttack)
                                  .Field("temptimeSkill1", &E::temptimeSkill1)
                                  .Field("temptimeSkill2", &E::temptimeSkill2)
                                  .Field("MaxHealth", &E::MaxHealth)
                                  .Field("Health", &E::Health)
                                  .Field("Damage", &E::Damage)
                                  .Field("ColorEfect", &E::ColorEfect)
                                  .Field("OldAnim", &E::OldAnim)
                                  .Field("rib", &E::rib)
                                  .Field("punchLeft", &E::punchLeft)
                                  .Field("punchRight", &E::punchRight)
                                  .Field("Direction", &E::Direction)
                                  .Field("HealthControl", &E::HealthControl)
                                  .Field("_IMcharracter", &E::_IMcharracter)
                                  .Field("imBody", &E::imBody)
                                  .Field("imPunchLeft", &E::imPunchLeft)
                                  .Field("imPunchRight", &E::imPunchRight)
                                  .Field("timeBonuesHealth", &E::timeBonuesHealth)
                                  .Field("EFLevelUp", &E::EFLevelUp);
  return t;
}

// Fists hit fighters only: the reach asks about those by name before it asks the physics.
void EnemyControl::Awake() { scene().System<FistReach>().AddFighter(gameObject()); }

EnemyControl::~EnemyControl() {
  if (auto* reach = scene().FindSystem<FistReach>()) reach->RemoveFighter(gameObject());
}

void EnemyControl::Start() {
  // Spawn shield: a bot cannot be hurt in its first 2.5 s.
  isShield = true;
  DelayShield();
  AddEfectSkill("EFSkillShield");
  rib = GetComponent<Rigidbody2D>();
  if (MatchLink::camera && MatchLink::camera->Followed())
    Target = &MatchLink::camera->Followed()->transform();
  if (auto* map = MatchLink::corners) {
    if (map->MinCorner()) MinPos = map->MinCorner()->position();
    if (map->MaxCorner()) MaxPos = map->MaxCorner()->position();
  }
  Health = MaxHealth;
  ScriptPlayer = Target ? Target->gameObject().GetComponent<PlayerControlOffline>() : nullptr;
  SettupEfect();
  Speed = 0;
}

void EnemyControl::SettupEfect() {
  if (auto* spawner = MatchLink::board) {
    if (GameObject* effect = spawner->AddEFStartEnemy()) {
      const Vec3 at = transform().position();
      effect->transform().SetPosition({at.x, at.y, 0});
      if (auto* sparks = effect->GetComponent<ParticleSystem>()) sparks->startColor = ColorEfect;
    }
  }
  if (Container) Container->SetActive(false);
  if (HealthControl) HealthControl->gameObject().SetActive(false);
  Delay(kArrivalSeconds, [this] { DelaySettupDone(); });
}

void EnemyControl::DelaySettupDone() {
  if (Container) Container->SetActive(true);
  if (HealthControl) HealthControl->gameObject().SetActive(true);
  isRotate = true;
  Speed = defaultSpeed;
  ChangeRotate();
}

void EnemyControl::Update() {
  // Nothing moves the bot between the two: a new destination only turns its rig.
  const Vec3 at = transform().position();
  CheckStuck(at);
  MoveToPoint(tempTarget, at);
  // Where the step put it; again, picking a destination or a chase only turns the rig.
  const Vec3 now = transform().position();
  CheckRandomTarget(now);
  UpdateTime(now);
  AutoAttack();
  AutoSkill();
}

void EnemyControl::MoveToPoint(Vec3 point, Vec3 at) {
  const Vec2 next =
      Vec3::MoveTowards({at.x, at.y, 0}, {point.x, point.y, 0}, Speed * time().deltaTime).xy();
  walkFrom_ = at.xy();
  walkTo_ = next;
  lastStep_ = (next - walkFrom_).Length();
  transform().SetPosition({next.x, next.y, 0});
}

void EnemyControl::CheckStuck(Vec3 at) {
  const float dt = time().deltaTime;
  if (dt <= 0.f) return;  // paused: nobody walks, nobody is stuck
  // Headway: how far physics let the last walk go along the way it asked for.
  const Vec2 way = walkTo_ - walkFrom_, went = at.xy() - walkFrom_;
  const float headway = lastStep_ > 0.f ? (went.x * way.x + went.y * way.y) / lastStep_ : 0.f;
  const bool blocked = lastStep_ > 1e-4f && headway < kHeadwayShare * lastStep_;
  stuckTime_ = blocked ? stuckTime_ + dt : 0.f;
  if (stuckTime_ >= kStuckSeconds) {
    stuckTime_ = 0.f;
    RandomTarget();
  }
}

void EnemyControl::CheckRandomTarget(Vec3 at) {
  if (fighter::DistanceAtMost(at, tempTarget, kArriveDistance)) RandomTarget();
}

void EnemyControl::UpdateTime(Vec3 at) {
  const float dt = time().deltaTime;
  temptimeSkill1 -= dt;
  temptimeSkill2 -= dt;
  TimeCheckTarget -= dt;
  if (TimeCheckTarget < 0) CheckPosTarget(at);
}

void EnemyControl::CheckPosTarget(Vec3 at) {
  if (!Target) return;
  const bool hidden = ScriptPlayer && ScriptPlayer->isHide;
  if (hidden) return;
  const Vec3 target = Target->position();
  if (fighter::DistanceAtLeast(target, at, kChaseRange)) return;
  tempTarget = target;
  ChangeRotate();
  TimeCheckTarget = kChaseLookSeconds;
  RandomSkill();
}

void EnemyControl::AutoAttack() {
  temptimeAttack -= time().deltaTime;
  if (temptimeAttack < 0 && isRotate) {
    temptimeAttack = static_cast<float>(scene().random.Range(4, 6));
    Attack();
  }
}

void EnemyControl::AutoSkill() {
  timeAutoSkill -= time().deltaTime;
  if (timeAutoSkill < 0) {
    RandomSkill();
    timeAutoSkill = scene().random.Range(1.5f, 3.0f) + 5.0f;
  }
}

void EnemyControl::RandomSkill() {
  if (!(temptimeSkill1 < 0) && !(temptimeSkill2 < 0)) return;
  if (scene().random.Range(1, 3) == 1)
    CheckSkill1();
  else
    CheckSkill2();
}

// The two checks hand over to each other when their own skill is not ready.
// RandomSkill only enters with a counter below zero, so the second check fires.
void EnemyControl::CheckSkill1() {
  if (temptimeSkill1 <= 0) {
    Skill1();
    temptimeSkill1 = timeSkill1;
  } else if (temptimeSkill2 <= 0) {
    Skill2();
    temptimeSkill2 = timeSkill2;
  }
}

void EnemyControl::CheckSkill2() {
  if (temptimeSkill2 <= 0) {
    Skill2();
    temptimeSkill2 = timeSkill2;
  } else if (temptimeSkill1 <= 0) {
    Skill1();
    temptimeSkill1 = timeSkill1;
  }
}

float EnemyControl::CheckMaxSize(float value, float min, float max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

void EnemyControl::RandomTarget() {
  float x = scene().random.Range(MinPos.x, MaxPos.x);
  x = CheckMaxSize(x, MinPos.x, MaxPos.x);
  float y = scene().random.Range(MinPos.y, MaxPos.y);
  y = CheckMaxSize(y, MinPos.y, MaxPos.y);
  tempTarget = {x, y, kDestinationDepth};
  ChangeRotate();
}

void EnemyControl::ChangeRotate() {
  if (!isRotate) return;
  const Vec3 d = (tempTarget - transform().position()).Normalized();
  if (d.x == 0.f) return;
  DorotateTransform(Container ? &Container->transform() : nullptr,
                    {0, 0, fighter::FacingAngle(d.x, d.y)});
}

void EnemyControl::DorotateTransform(Transform* t, Vec3 euler) {
  fighter::TurnTowards(*this, t, euler);
}

void EnemyControl::OnCollisionEnter2D(GameObject& other) {
  // Bumping into a fighter gives up the current destination, even mid-chase.
  if (other.tag == KeyTag::Enemy || other.tag == KeyTag::Player) RandomTarget();
}

void EnemyControl::OnAnimationEvent(std::string_view name) {
  if (name == "AttackDone")
    EventAttackDone();
  else if (name == "SkillDone")
    EventSkillDone();
}

void EnemyControl::SetName(const std::string& text) {
  if (txtName) txtName->text = text;
}

void EnemyControl::Attack() { fighter::StartPunch(*this); }

void EnemyControl::AttackDone() {
  Log::Info("Attack done !");
  Log::Info("Set Anim Run !");
  // Bots are always walking: every clip ends in the run state.
  SetAnimPlayer(3);
  if (punchLeft) punchLeft->isColider = false;
  if (punchRight) punchRight->isColider = false;
  ChangeRotate();
}

void EnemyControl::SetAnimPlayer(int state) {
  Log::Info("Set Animation:" + std::to_string(state));
  if (Anim) Anim->SetInteger("StatusAnim", state);
  OldAnim = state;
}

void EnemyControl::ChangeStatusAnim(bool value) { isChangeAnim = value; }

void EnemyControl::EventAttackDone() {
  isRotate = true;
  AttackDone();
  isAttack = false;
  ChangeRotate();
}

void EnemyControl::EventSkillDone() {
  isRotate = true;
  AttackDone();
  isAttack = false;
}

}  // namespace arena
