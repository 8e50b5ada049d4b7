/*
 * Shows a fighter's name and health on its label and bar. It stores no health itself, only drawing
 * the fraction it is given, and a missing text, image or bar object is skipped.
 */
#include "fighters/HealthPlayer.h"

#include <algorithm>

#include "platform/core/FieldTableBuilder.h"
#include "platform/core/FloatText.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace arena {

const FieldTable& HealthPlayer::Fields() const {
  static const FieldTable t = FieldTable::Of<HealthPlayer>()
                                  .Field("txtName", &HealthPlayer::txtName)
                                  .Field("imFillHealth", &HealthPlayer::imFillHealth)
                                  .Field("HealthBar", &HealthPlayer::HealthBar);
  return t;
}

void HealthPlayer::setName(bool isShow, const std::string& name) {
  // With isShow false the old text stays; it is neither cleared nor hidden.
  if (isShow && txtName) txtName->text = name;
}

void HealthPlayer::SetHealthBar(float fill) {
  // Health may fall below 0 or a heal overshoot: the bar only shows 0..1.
  fill = std::clamp(fill, 0.f, 1.f);
  // A ratio of -0.16 draws as 0 and 1.2 as 1; the log line shows the clamped value too.
  if (imFillHealth) imFillHealth->fillAmount = fill;
  Log::Info("CHange Health Bar" + FormatFloat(fill));
}

void HealthPlayer::HideCanvast() {
  if (txtName) txtName->gameObject().SetActive(false);
  if (HealthBar) HealthBar->SetActive(false);
}

void HealthPlayer::ShowCanvast() {
  if (txtName) txtName->gameObject().SetActive(true);
  if (HealthBar) HealthBar->SetActive(true);
}

}  // namespace arena
