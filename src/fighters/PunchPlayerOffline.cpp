#include "fighters/PunchPlayerOffline.h"

#include "controls/KeyTag.h"
#include "fighters/EnemyControl.h"
#include "fighters/FighterEffects.h"
#include "fighters/FighterRules.h"
#include "fighters/FistReach.h"
#include "fighters/MatchLink.h"
#include "fighters/PlayerControlOffline.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace arena {

const FieldTable& PunchPlayerOffline::Fields() const {
  static const FieldTable t = FieldTable::Of<PunchPlayerOffline>()
                                  .Field("isColider", &PunchPlayerOffline::isColider)
                                  .Field("parrent", &PunchPlayerOffline::parrent);
  return t;
}

void PunchPlayerOffline::OnTriggerEnter2D(GameObject& other) { Hit(other); }

void PunchPlayerOffline::Hit(GameObject& other) {
  if (!isColider || !parrent || other.tag != KeyTag::Enemy) return;
  // A fist rests on whoever it has hit for most of a punch: nothing more to work out.
  if (core_.HitAlready(other)) return;
  auto* victim = other.GetComponent<EnemyControl>();
  if (!victim || !core_.FirstHit(other)) return;
  const bool wasAlive = !other.destroyed();
  // The push runs from the fighter's body, not from the fist that landed.
  victim->OneHit(
      fighter::PushDirection(parrent->transform().position(), other.transform().position()),
      parrent->Damage);
  // The player's killing blow (fist or attack skill) counts for the quest and the level.
  const bool knockedOut = wasAlive && other.destroyed();
  if (knockedOut) {
    if (MatchLink::board) MatchLink::board->ChangeInforQuest(victim->heroType);
    if (MatchLink::playerKill) MatchLink::playerKill();
  }
  if (knockedOut && MatchLink::killFeed)
    MatchLink::killFeed->Report(fighter::kPlayerTitle, other.name, true, false,
                                other.transform().position());
  // A knock-out lands harder than a plain hit.
  fighter::FeelHit(*this, knockedOut ? 1.f : 0.5f);
  fighter::PlayHitSound();
  parrent->ChangeScore(fighter::kScorePerHit);
}

}  // namespace arena

namespace arena {

PunchPlayerOffline::~PunchPlayerOffline() {
  if (auto* reach = scene().FindSystem<FistReach>()) reach->Remove(*this);
}

void PunchPlayerOffline::Awake() { scene().System<FistReach>().Add(*this); }

void PunchPlayerOffline::Arm() { core_.Arm(isColider); }

void PunchPlayerOffline::HitCovered() {
  // Hit's own refusals, without its effects: only bots not hit yet this punch are hurt.
  if (!isColider || !parrent) return;
  auto mayHit = [this](const GameObject& other) {
    return other.tag == KeyTag::Enemy && !core_.HitAlready(other);
  };
  for (GameObject* other : core_.Covered(*this, mayHit)) Hit(*other);
}

}  // namespace arena
