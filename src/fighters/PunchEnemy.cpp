#include "fighters/PunchEnemy.h"

#include "controls/KeyTag.h"
#include "fighters/EnemyControl.h"
#include "fighters/FighterRules.h"
#include "fighters/FistReach.h"
#include "fighters/MatchLink.h"
#include "fighters/PlayerControlOffline.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace arena {

const FieldTable& PunchEnemy::Fields() const {
  static const FieldTable t = FieldTable::Of<PunchEnemy>()
                                  .Field("isColider", &PunchEnemy::isColider)
                                  .Field("parrent", &PunchEnemy::parrent);
  return t;
}

void PunchEnemy::OnTriggerEnter2D(GameObject& other) { Hit(other); }

void PunchEnemy::Hit(GameObject& other) {
  if (!isColider || !parrent || !parrent->isAttack) return;
  // A fist rests on whoever it has hit for most of a punch: nothing more to work out.
  if (core_.HitAlready(other)) return;
  auto push = [&] {
    return fighter::PushDirection(parrent->transform().position(), other.transform().position());
  };
  // Bots hurt the player's fighter and each other alike, and score for either; the
  // player's side plays the hit sound.
  if (other.tag == KeyTag::Player) {
    // The match runs on behind the menu, but a player who cannot steer is not fair game.
    if (MatchLink::board && MatchLink::board->MenuShown()) return;
    auto* victim = other.GetComponent<PlayerControlOffline>();
    if (!victim || !core_.FirstHit(other)) return;
    const bool wasUp = victim->Health > 0;
    victim->OneHit(push(), parrent->Damage);
    if (wasUp && victim->Health <= 0 && MatchLink::killFeed)
      MatchLink::killFeed->Report(parrent->gameObject().name, fighter::kPlayerTitle, false, true,
                                  other.transform().position());
  } else if (other.tag == KeyTag::Enemy && &other != &parrent->gameObject()) {
    auto* victim = other.GetComponent<EnemyControl>();
    if (!victim || !core_.FirstHit(other)) return;
    const bool wasAlive = !other.destroyed();
    victim->OneHit(push(), parrent->Damage);
    if (wasAlive && other.destroyed() && MatchLink::killFeed)
      MatchLink::killFeed->Report(parrent->gameObject().name, other.name, false, false,
                                  other.transform().position());
  } else {
    return;
  }
  parrent->ChangeScore(fighter::kScorePerHit);
}

}  // namespace arena

namespace arena {

PunchEnemy::~PunchEnemy() {
  if (auto* reach = scene().FindSystem<FistReach>()) reach->Remove(*this);
}

void PunchEnemy::Awake() { scene().System<FistReach>().Add(*this); }

void PunchEnemy::Arm() { core_.Arm(isColider); }

void PunchEnemy::HitCovered() {
  // Hit's own refusals, without its effects: a fist whose bot is not attacking hurts nobody,
  // and a fighter that is neither kind, the bot itself or one hit already is spared.
  if (!isColider || !parrent || !parrent->isAttack) return;
  const GameObject* self = &parrent->gameObject();
  auto mayHit = [this, self](const GameObject& other) {
    return (other.tag == KeyTag::Player || (other.tag == KeyTag::Enemy && &other != self)) &&
           !core_.HitAlready(other);
  };
  for (GameObject* other : core_.Covered(*this, mayHit)) Hit(*other);
}

}  // namespace arena
