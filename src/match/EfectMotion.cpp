/*
 * Animates an effect from its age alone. The first run gathers the sprites and texts of the whole
 * subtree with their alphas, then each update advances the age, turns and lifts the object, and
 * recomputes scale and alpha from those stored values, so rounding errors do not build up in them.
 */
#include "match/EfectMotion.h"

#include <algorithm>

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Text.h"

namespace arena {

const FieldTable& EfectMotion::Fields() const {
  static const FieldTable t = FieldTable::Of<EfectMotion>()
                                  .Field("life", &EfectMotion::life)
                                  .Field("startScale", &EfectMotion::startScale)
                                  .Field("endScale", &EfectMotion::endScale)
                                  .Field("growSeconds", &EfectMotion::growSeconds)
                                  .Field("spin", &EfectMotion::spin)
                                  .Field("rise", &EfectMotion::rise)
                                  .Field("fadeFrom", &EfectMotion::fadeFrom);
  return t;
}

namespace {
template <class T>
void Collect(Transform& t, std::vector<T*>& out) {
  if (auto* c = t.gameObject().GetComponent<T>()) out.push_back(c);
  for (Transform* child : t.children()) Collect(*child, out);
}
}  // namespace

void EfectMotion::Start() {
  // The authored alphas are the full ones; the fade scales them down.
  Collect(transform(), sprites_);
  Collect(transform(), texts_);
  for (SpriteRenderer* r : sprites_) spriteAlpha_.push_back(r->color.a);
  for (Text* t : texts_) textAlpha_.push_back(t->color.a);
  // Applied at age 0 so the start scale is set before the first update.
  Apply();
}

void EfectMotion::Update() {
  const float dt = time().deltaTime;
  // A frame with no scaled time changes nothing, which is how a pause holds the effect.
  if (!(dt > 0.f)) return;
  age_ += dt;
  Vec3 turn = transform().localEulerAngles;
  turn.z += spin * dt;
  transform().SetLocalEulerAngles(turn);
  if (rise != 0.f) {
    Vec3 p = transform().position();
    p.y += rise * dt;
    transform().SetPosition(p);
  }
  Apply();
}

// With the default times, age 0.1 gives grow 0.5 and eased 0.75, so a scale going from 1 to 2
// stands at 1.75. The fade starts at 0.3, so age 0.4 keeps half of each alpha. A `fadeFrom` of 1
// or more never fades, and the test also prevents division by zero.
void EfectMotion::Apply() {
  const float grow = growSeconds > 0.f ? std::min(age_ / growSeconds, 1.f) : 1.f;
  // Eased out: fast at first, settling into its full size.
  const float eased = 1.f - (1.f - grow) * (1.f - grow);
  const float s = startScale + (endScale - startScale) * eased;
  transform().SetLocalScale({s, s, s});
  const float fadeStart = fadeFrom * life;
  float keep = 1.f;
  if (life > fadeStart && age_ > fadeStart)
    keep = std::clamp(1.f - (age_ - fadeStart) / (life - fadeStart), 0.f, 1.f);
  for (size_t i = 0; i < sprites_.size(); ++i) sprites_[i]->color.a = spriteAlpha_[i] * keep;
  for (size_t i = 0; i < texts_.size(); ++i) texts_[i]->color.a = textAlpha_[i] * keep;
}

}  // namespace arena
