/*
 * Flash turns the sprites fully white and starts a countdown; Update runs it down and restores
 * them once, on the frame it expires.
 */
#include "fighters/HitFlash.h"

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/Scene.h"
#include "platform/render/SpriteRenderer.h"

namespace arena {

const FieldTable& HitFlash::Fields() const {
  static const FieldTable t =
      FieldTable::Of<HitFlash>()
          .Field("seconds", &HitFlash::seconds)
          .Getter("flashing", [](const HitFlash& f) { return nlohmann::json(f.flashing()); });
  return t;
}

void HitFlash::Flash() {
  // With zero, negative or NaN seconds, Update would return early and never clear the white.
  if (!(seconds > 0.f)) return;
  left_ = seconds;
  Show(1.f);
}

void HitFlash::Update() {
  if (!(left_ > 0.f)) return;
  left_ -= scene().time.unscaledDeltaTime;
  if (!(left_ > 0.f)) Show(0.f);
}

void HitFlash::Show(float amount) {
  for (SpriteRenderer* r : renderers)
    if (r) r->flash = amount;
}

}  // namespace arena
