// The player's fighter: first-run wiring, walking and facing by the joystick,
// idle/run, alternating punches and the end of a clip. Combat, skills and looks
// are in PlayerCombat.cpp, PlayerSkills.cpp and PlayerLooks.cpp.
#include "fighters/PlayerControlOffline.h"

#include <string>

#include "controls/InputControlOffline.h"
#include "controls/Joystick.h"
#include "fighters/FighterRules.h"
#include "fighters/FistReach.h"
#include "fighters/HealthPlayer.h"
#include "fighters/MatchLink.h"
#include "fighters/PunchPlayerOffline.h"
#include "platform/anim/Animator.h"
#include "platform/anim/Tweens.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"

namespace arena {

namespace {
/// The camera is asked again a moment later, once every first run has happened.
constexpr float kRetargetSeconds = 0.1f;
/// One full spin show of RotateGameobject: twenty turns in three seconds.
constexpr float kSpinDegrees = 7200.f;
constexpr float kSpinSeconds = 3.f;
}  // namespace

const FieldTable& PlayerControlOffline::Fields() const {
  using P = PlayerControlOffline;
  static const FieldTable t =
      FieldTable::Of<P>()
          .Getter("Instance", [](const P&) { return fields::ToJson(Instance); })
          .Field("joy", &P::joy)
          .Field("defaultSpeed", &P::defaultSpeed)
          .Field("Speed", &P::Speed)
          .Field("numAttack", &P::numAttack)
          .Field("Anim", &P::Anim)
          .Field("Container", &P::Container)
          .Field("isRotate", &P::isRotate)
          .Field("isAttack", &P::isAttack)
          .Field("isShield", &P::isShield)
          .Field("isHide", &P::isHide)
          .Field("OldAnim", &P::OldAnim)
          .Field("rib", &P::rib)
          .Field("punchLeft", &P::punchLeft)
          .Field("punchRight", &P::punchRight)
          .Field("HealthControl", &P::HealthControl)
          .Field("EFLevelUp", &P::EFLevelUp)
          .Field("imBody", &P::imBody)
          .Field("imPunchLeft", &P::imPunchLeft)
          .Field("imPunchRight", &P::imPunchRight)
          .Field("ColorEfect", &P::ColorEfect)
          .Field("timeBonuesHealth", &P::timeBonuesHealth)
          .Field("MaxHealth", &P::MaxHealth)
          .Field("Health", &P::Health)
          .Field("Score", &P::Score)
          .Field("Damage", &P::Damage)
          .Field("timeHide", &P::timeHide)
          .Field("hideOpacity", &P::hideOpacity)
          .Field("xviewZoom", &P::xviewZoom);
  return t;
}

void PlayerControlOffline::Awake() {
  Instance = this;
  // Fists hit fighters only: the reach asks about those by name before it asks the physics.
  scene().System<FistReach>().AddFighter(gameObject());
}

PlayerControlOffline::~PlayerControlOffline() {
  if (Instance == this) Instance = nullptr;
  if (auto* reach = scene().FindSystem<FistReach>()) reach->RemoveFighter(gameObject());
}

void PlayerControlOffline::Start() {
  // Every scene starts with the fighter shielded.
  Shield();
  AddEfectSkill("EFSkillShield");
  rib = GetComponent<Rigidbody2D>();
  if (MatchLink::camera) MatchLink::camera->changeTarget(&gameObject());
  Delay(kRetargetSeconds, [this] {
    if (MatchLink::camera) MatchLink::camera->changeTarget(&gameObject());
  });
  SetPlayername();
  if (InputControlOffline::Instance) InputControlOffline::Instance->GetPlayer();
  joy = Joystick::Instance;
  GetSprite();
}

void PlayerControlOffline::Update() { CheckInput(); }

void PlayerControlOffline::OnAnimationEvent(std::string_view name) {
  // Only reached when the animator sits on the fighter's own object; the rig's
  // relay handles the usual layout.
  if (name == "AttackDone")
    EventAttackDone();
  else if (name == "SkillDone")
    EventSkillDone();
}

void PlayerControlOffline::CheckInput() {
  if (!joy) return;
  const float x = joy->xValue, y = joy->yValue;

  // Not normalised: a half-pushed stick walks at half speed.
  const float step = Speed * time().deltaTime;
  if (step != 0.f && (x != 0.f || y != 0.f))
    transform().SetPosition(transform().position() + Vec3{x, y, 0} * step);

  if (x != 0.f && isRotate && Container) {
    const float angle = fighter::FacingAngle(x, y);
    // A held stick keeps its direction: the turn already running lands there, so a
    // new one is only needed when the direction changes.
    if (!hasTurn_ || angle != lastTurnAngle_) {
      DorotateTransform(&Container->transform(), {0, 0, angle});
      hasTurn_ = true;
      lastTurnAngle_ = angle;
    }
  }

  const int wanted = (x == 0.f && y == 0.f) ? 0 : 3;
  if (!isAttack && OldAnim != wanted) SetAnimPlayer(wanted);
}

void PlayerControlOffline::DorotateTransform(Transform* t, Vec3 euler) {
  fighter::TurnTowards(*this, t, euler);
}

void PlayerControlOffline::SetAnimPlayer(int state) {
  Log::Info("Set Animation:" + std::to_string(state));
  if (Anim) Anim->SetInteger("StatusAnim", state);
  OldAnim = state;
}

void PlayerControlOffline::Attack() { fighter::StartPunch(*this); }

void PlayerControlOffline::AttackDone() {
  Log::Info("Attack done !");
  if (!joy) return;
  if (joy->xValue != 0.f || joy->yValue != 0.f) {
    Log::Info("Set Anim Run !");
    SetAnimPlayer(3);
  } else {
    Log::Info("Set Anim Idle !");
    SetAnimPlayer(0);
  }
  if (punchLeft) punchLeft->isColider = false;
  if (punchRight) punchRight->isColider = false;
}

void PlayerControlOffline::EventAttackDone() {
  isRotate = true;
  // The rig stood still during the punch: the next deflected frame turns it anew.
  hasTurn_ = false;
  AttackDone();
  isAttack = false;
}

void PlayerControlOffline::EventSkillDone() { EventAttackDone(); }

void PlayerControlOffline::SetPlayername() {
  if (HealthControl) HealthControl->setName(true, fighter::kPlayerTitle);
}

void PlayerControlOffline::ResetPlayer() {
  Health = MaxHealth;
  TakeDamage(0);
  transform().SetLocalScale({1, 1, 1});
  Score = 0;
  ChangeScore(0);
  CheckScore();
  lostThisMatch_ = false;
  // A new match is a fresh start: a hide from the last one does not carry over.
  EndHide();
}

void PlayerControlOffline::RotateGameobject(GameObject* target) {
  if (target)
    scene().System<Tweens>().RotateBy(target->transform(), {0, 0, kSpinDegrees}, kSpinSeconds);
}

}  // namespace arena
