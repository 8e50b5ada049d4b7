#include "fighters/EFChangeHealth.h"

#include <string>

#include "platform/anim/Tweens.h"
#include "platform/core/FieldTableBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Text.h"

namespace arena {
namespace {
/// World units per second the number rises while it fades.
constexpr float kRiseSpeed = 5.f;
}  // namespace

const FieldTable& EFChangeHealth::Fields() const {
  static const FieldTable t = FieldTable::Of<EFChangeHealth>()
                                  .Field("txtHealthValues", &EFChangeHealth::txtHealthValues)
                                  .Field("ismove", &EFChangeHealth::ismove);
  return t;
}

void EFChangeHealth::Update() {
  if (!ismove) return;
  const Transform::Placement w = transform().placement();
  transform().SetPosition(w.position + w.up() * (kRiseSpeed * time().deltaTime));
}

void EFChangeHealth::SetHealthValues(int value, int colourFlag) {
  if (!txtHealthValues) return;
  txtHealthValues->color = colourFlag != 0 ? Color::Green() : Color::Red();
  txtHealthValues->text = std::to_string(value);
  txtHealthValues->gameObject().SetActive(true);
  ismove = true;
  scene().System<Tweens>().FadeSequence(*txtHealthValues, {{1.f, 0.5f}, {0.f, 1.f}});
}

}  // namespace arena
